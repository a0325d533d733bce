#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ballplay/AimMath.h"
#include "ballplay/KeyCurve.h"

namespace qv {
namespace {

constexpr float W = 1920.0f;
constexpr float H = 1080.0f;
// The shipped defaults of the camera.
constexpr float TABLET_MARGIN = 0.45f;
constexpr float PHONE_MARGIN = 0.55f;

struct DragRow {
    const char* What;
    float PullPixels;      // how far below the reference the pointer is
    float PointerShareX;   // pointer x as a share of the width
    float Dpi;
    bool Held;
    float SinceLastSafe;   // seconds since the last frame outside the cancel zone
    bool AllowsRisky;
    float Ratio;           // expected pull ratio
    bool Cancel;
    float Power;
    bool Risky;
    bool Valid;
};

// A 1080-pixel-high screen with the linear pull-back curve the game ships: the pull ratio is twice the
// pulled share of the height, full power from 0.55 of it, the risky band from 0.73, the cancel zone
// from 0.92 (density unknown) or 0.4 inch above the bottom (density known).
const DragRow DRAG_TABLE[] = {
    {"a nudge strikes nothing", 27.0f, 0.5f, 0.0f, true, 0.0f, true, 0.05f, false, 0.05f / 0.55f, false, false},
    {"just above the threshold strikes", 32.4f, 0.5f, 0.0f, true, 0.0f, true, 0.06f, false, 0.06f / 0.55f, false, true},
    {"half strength", 148.5f, 0.5f, 0.0f, true, 0.0f, true, 0.275f, false, 0.5f, false, true},
    {"full strength at 0.55", 297.0f, 0.5f, 0.0f, true, 0.0f, true, 0.55f, false, 1.0f, false, true},
    {"full strength below the band", 324.0f, 0.5f, 0.0f, true, 0.0f, true, 0.6f, false, 1.0f, false, true},
    {"the risky band", 432.0f, 0.5f, 0.0f, true, 0.0f, true, 0.8f, false, 1.0f, true, true},
    {"the band on a surface without risk", 432.0f, 0.5f, 0.0f, true, 0.0f, false, 0.8f, false, 1.0f, false, true},
    {"the cancel zone without density", 500.0f, 0.5f, 0.0f, true, 0.0f, true, 500.0f / 540.0f, true, 1.0f, true, false},
    {"below the zone with density", 515.0f, 0.5f, 96.0f, true, 0.0f, true, 515.0f / 540.0f, false, 1.0f, true, true},
    {"the zone with density", 525.0f, 0.5f, 96.0f, true, 0.0f, true, 525.0f / 540.0f, true, 1.0f, true, false},
    {"past the side edge", 148.5f, 0.96f, 0.0f, true, 0.0f, true, 0.275f, true, 0.5f, false, false},
    {"released in the zone within the grace", 520.0f, 0.5f, 0.0f, false, 0.24f, true, 0.4f, false, 0.4f / 0.55f, false, true},
    {"released in the zone after the grace", 520.0f, 0.5f, 0.0f, false, 0.25f, true, 520.0f / 540.0f, true, 1.0f, true, false},
    {"held in the zone within the grace", 520.0f, 0.5f, 0.0f, true, 0.1f, true, 520.0f / 540.0f, true, 1.0f, true, false},
};

class DragToPower : public ::testing::TestWithParam<DragRow> {};

TEST_P(DragToPower, PullRatioPowerRiskAndCancel) {
    const DragRow& row = GetParam();
    AimMath::PullInput in;
    in.ReferenceY = 800.0f;
    in.PointerY = 800.0f - row.PullPixels;
    in.PointerX = row.PointerShareX * W;
    in.Width = W;
    in.Height = H;
    in.Dpi = AimMath::UsableDpi(row.Dpi, H, in.CancelInches);
    in.PrimaryHeld = row.Held;
    in.Now = 10.0f;
    in.LastTimeOfSafeRatio = 10.0f - row.SinceLastSafe;
    in.LastSafeRatio = 0.4f;
    const AimMath::Pull pull = AimMath::TouchPull(in);
    EXPECT_NEAR(pull.Ratio, row.Ratio, 1e-4f) << row.What;
    EXPECT_EQ(pull.Cancel, row.Cancel) << row.What;

    const float margin = AimMath::EdgeMargin(in.Dpi, H, TABLET_MARGIN, PHONE_MARGIN);
    const KeyCurve pullBack = KeyCurve::Linear(0.0f, 1.0f);
    const AimMath::Power power = AimMath::PowerFromPull(pullBack.Evaluate(std::min(1.0f, pull.Ratio)), margin, true,
                                                        row.AllowsRisky);
    EXPECT_NEAR(power.T, row.Power, 1e-4f) << row.What;
    EXPECT_EQ(power.Risky, row.Risky) << row.What;
    EXPECT_EQ(power.Blend, row.Risky ? 1.0f : 0.0f) << row.What;
    EXPECT_EQ(AimMath::IsValidAim(power.T, pull.Cancel), row.Valid) << row.What;
}

INSTANTIATE_TEST_SUITE_P(AtA1080PixelScreen, DragToPower, ::testing::ValuesIn(DRAG_TABLE));

TEST(AimMathTest, APowerOfExactlyATenthIsNotAValidAim) {
    EXPECT_FALSE(AimMath::IsValidAim(0.1f, false));
    EXPECT_TRUE(AimMath::IsValidAim(0.1001f, false));
    EXPECT_FALSE(AimMath::IsValidAim(1.0f, true));
}

TEST(AimMathTest, TheRiskyBandNeedsTheRiskyTutorialShown) {
    const AimMath::Power power = AimMath::PowerFromPull(0.8f, TABLET_MARGIN, false, true);
    EXPECT_EQ(power.T, 1.0f);
    EXPECT_FALSE(power.Risky);
}

TEST(AimMathTest, PhonesUnderThreeInchesHighUseTheirOwnMargin) {
    EXPECT_EQ(AimMath::EdgeMargin(400.0f, H, TABLET_MARGIN, PHONE_MARGIN), PHONE_MARGIN);   // 2.7 inches
    EXPECT_EQ(AimMath::EdgeMargin(300.0f, H, TABLET_MARGIN, PHONE_MARGIN), TABLET_MARGIN);  // 3.6 inches
    EXPECT_EQ(AimMath::EdgeMargin(0.0f, H, TABLET_MARGIN, PHONE_MARGIN), TABLET_MARGIN);
}

struct GrabRow {
    float Dpi;
    float Distance;  // pixels from the ball's screen point
    bool Near;
};

TEST(AimMathTest, GrabRadiusIsAQuarterInchOrAHundredPixels) {
    const GrabRow rows[] = {
        {400.0f, 0.24f * 400.0f, true}, {400.0f, 0.26f * 400.0f, false},
        {200.0f, 0.24f * 200.0f, true}, {200.0f, 0.26f * 200.0f, false},
        {0.0f, 99.0f, true},            {0.0f, 101.0f, false},
    };
    const Vector2 ball(900.0f, 300.0f);
    for (const GrabRow& row : rows) {
        // Along a diagonal, so both axes count.
        const float d = row.Distance / std::sqrt(2.0f);
        EXPECT_EQ(AimMath::IsNearBall(ball + Vector2(d, -d), ball, row.Dpi), row.Near)
            << "dpi " << row.Dpi << ", " << row.Distance << " px";
    }
}

TEST(AimMathTest, ADensityThatWouldCancelEveryAimCountsAsUnknown) {
    struct Row {
        float Dpi;
        float Usable;
    };
    const Row rows[] = {
        {96.0f, 96.0f},
        {326.0f, 326.0f},
        // 0.4 inch at 1350 dpi is exactly half of a 1080-pixel screen: still leaves half the pull.
        {1350.0f, 1350.0f},
        {2000.0f, 0.0f},
        {-5.0f, 0.0f},
        {0.0f, 0.0f},
        {std::nanf(""), 0.0f},
        {INFINITY, 0.0f},
    };
    for (const Row& row : rows) EXPECT_EQ(AimMath::UsableDpi(row.Dpi, H, 0.4f), row.Usable) << row.Dpi;
}

struct YawRow {
    bool Invert;
    float R;
    float Yaw;
};

TEST(AimMathTest, SidewaysAimTurnsAgainstTheDragUnlessInverted) {
    const KeyCurve linear = KeyCurve::Linear(0.0f, 1.0f);
    // Reference at the centre, start yaw 100, 179 degrees at the edges.
    const YawRow rows[] = {
        {false, 0.75f, 100.0f - 0.5f * 179.0f}, {false, 0.25f, 100.0f + 0.5f * 179.0f},
        {true, 0.75f, 100.0f + 0.5f * 179.0f},  {true, 0.25f, 100.0f - 0.5f * 179.0f},
        {false, 1.2f, 100.0f - 179.0f},          {true, -0.3f, 100.0f - 179.0f},
        {false, 0.5f, 100.0f},                   {true, 0.5f, 100.0f},
    };
    for (const YawRow& row : rows) {
        EXPECT_NEAR(AimMath::SidewaysYaw(100.0f, row.R, 0.5f, row.Invert, linear, 179.0f), row.Yaw, 1e-3f)
            << "invert " << row.Invert << ", r " << row.R;
    }
}

TEST(AimMathTest, TheAimCurveShapesTheSidewaysResponse) {
    const KeyCurve eased({{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}});
    EXPECT_NEAR(AimMath::SidewaysYaw(0.0f, 0.75f, 0.5f, false, eased, 179.0f), -0.2f * 179.0f, 1e-3f);
}

TEST(AimMathTest, PerfectWindowFollowsTheWobbleCurve) {
    // Steady, then a dip to 0 in the middle of a 4 s cycle starting at 10 s.
    const KeyCurve wobble({{0.0f, 1.0f}, {0.4f, 1.0f}, {0.5f, 0.0f}, {0.6f, 1.0f}, {1.0f, 1.0f}});
    struct Row {
        float Now;
        bool Perfect;
    };
    const Row rows[] = {
        {9.0f, false},    // before the cycle starts the wobble is full
        {11.0f, false},   // phase 0.25
        {11.955f, false}, // phase 0.489: just above 0.1
        {11.98f, true},   // 0.495
        {12.0f, true},    // the calm moment
        {12.02f, true},   // 0.505
        {12.05f, false},  // 0.5125
        {16.0f, true},    // the next cycle
    };
    for (const Row& row : rows) {
        const float phase = AimMath::WobblePhase(row.Now, 10.0f, 4.0f);
        const float w = phase < 0.0f ? 1.0f : wobble.Evaluate(phase);
        EXPECT_EQ(AimMath::IsPerfect(true, w), row.Perfect) << row.Now << " (w " << w << ")";
        EXPECT_FALSE(AimMath::IsPerfect(false, w)) << "a stroke that is not risky is never perfect";
    }
}

TEST(AimMathTest, RiskyScatterNeverTurnsTheStrengthFactorNegative) {
    struct Row {
        float Wobble;
        float Scatter;
        float Noise;
        float Factor;
    };
    const Row rows[] = {
        {1.0f, 0.0f, 0.5f, 1.01f},
        {0.0f, 0.0f, 0.5f, 1.05f},
        {1.0f, 1.0f, 0.0f, 1.01f - 0.02f},
        {1.0f, 1.0f, 1.0f, 1.01f + 0.06f},
        // Large inaccuracy multipliers: the factor stops at a small positive value.
        {1.0f, 54.0f, 0.0f, AimMath::MIN_RISKY_STRENGTH_FACTOR},
        {1.0f, 500.0f, 0.1f, AimMath::MIN_RISKY_STRENGTH_FACTOR},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(AimMath::RiskyStrengthFactor(row.Wobble, row.Scatter, row.Noise), row.Factor, 1e-5f)
            << row.Scatter << " " << row.Noise;
    }
}

}  // namespace
}  // namespace qv
