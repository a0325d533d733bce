/*
 * Checks the direction of turns, the order in which Euler angles apply, and the conversions to and
 * from angles, axes and view directions. Since q and -q are the same rotation, and different Euler
 * triples can be too, results are mostly judged by what they do to vectors, through SameRotation
 * and Near, and not by their components. Inputs without a usable direction or length are expected
 * to act as the identity instead of spreading NaN.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "MathExpect.h"

namespace qv {
namespace {

// One turn applied to one vector; what is the text shown when that row fails.
struct TurnCase {
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
    const char* what;
};

TEST(Quaternion, PositiveAnglesTurnTheLeftHandedWay) {
    // The sine and cosine of 45 degrees, about 0.7071.
    const float h = std::sqrt(0.5f);
    const std::vector<TurnCase> cases = {
        {Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right(), "yaw turns forward right"},
        {Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(), Vector3::Down(), "pitch tips forward down"},
        {Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Up(), Vector3::Left(), "roll tips up left"},
        {Quaternion::AngleAxis(45, {0, 5, 0}), Vector3::Forward(), {h, 0, h}, "the axis is normalised"},
        {Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right(), "Euler y is yaw"},
        {Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down(), "Euler x is pitch"},
        {Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up(), "Euler z is roll"},
        // z first, then x, then y: roll takes right to up, which the yaw then leaves alone.
        {Quaternion::Euler(0, 90, 90), Vector3::Right(), Vector3::Up(), "roll before yaw"},
        // pitch 30 tips forward down, then yaw 90 swings it to the right.
        {Quaternion::Euler(30, 90, 0), Vector3::Forward(), {0.8660254f, -0.5f, 0}, "pitch before yaw"},
        // roll 90 takes up to left, then pitch about x leaves left alone.
        {Quaternion::Euler(90, 0, 90), Vector3::Up(), Vector3::Left(), "roll before pitch"},
        {Quaternion::AngleAxis(30, Vector3::Zero()), {1, 2, 3}, {1, 2, 3}, "no axis, no turn"},
    };
    // In the pitch before yaw row, 30 degrees take (0, 0, 1) to (0, -0.5, 0.866), and the yaw then
    // moves the z part to x, giving (0.866, -0.5, 0). In the opposite order the pitch would leave
    // the yawed vector lying on its own axis.
    for (const TurnCase& c : cases) EXPECT_TRUE(Near(c.rotation * c.input, c.expected, 1e-5f)) << c.what;
}

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(-75, 140, 300), Vector3(90, 45, 45)}) {
        // In a product the right factor acts first, so roll comes before pitch and yaw comes last.
        // The third triple has a pitch of 90, where reading angles back is ambiguous but composing
        // them is not.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) * Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-5f));
    }
}

struct EulerCase {
    Vector3 input;
    Vector3 expected;  // as EulerAngles() reads it back
};

// In the 100 degree row the pitch reads as 180 - 100 = 80, with yaw and roll half a turn away.
// Straight down, 30 and 40 fold into a yaw of 30 - 40 = -10, read as 350; straight up they add to
// 70.
TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{80, 200, 350}, {80, 200, 350}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 720.5f, -0.5f}, {0, 0.5f, 359.5f}},
        {{100, 0, 0}, {80, 180, 180}},  // past the vertical the same rotation reads with yaw and roll flipped
        {{89, 45, 30}, {89, 45, 30}},
        {{-89.5f, 10, 20}, {270.5f, 10, 20}},
        // At +-90 pitch roll and yaw share an axis: the roll is folded into the yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const EulerCase& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Compared around the circle, so that a reading just below 360 counts as close to an
            // expected 0.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f)
                << "axis " << i << " of " << ::testing::PrintToString(c.input) << " read "
                << ::testing::PrintToString(e);
        }
        // Turning the read-back angles into a rotation again also tests the three together,
        // whichever equivalent triple was chosen.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f)) << ::testing::PrintToString(c.input);
    }
}

TEST(Quaternion, EulerAnglesIsAnExactInverseEvenNearTheVertical) {
    // The fixed seed makes each run with the same standard library draw the same angles, so a
    // failure can be repeated.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    // The listed pitches sit on or beside the vertical, where yaw and roll nearly share an axis
    // and a small rounding error can shift both by a lot. That is why the rotation is compared
    // below, not the angles.
    std::vector<float> pitches = {90, -90, 89.999f, 90.001f, 89.99f, -89.9999f, 269.9995f, 0, 180};
    for (int i = 0; i < 400; ++i) pitches.push_back(angle(random));
    for (float pitch : pitches) {
        for (int k = 0; k < 5; ++k) {
            const Quaternion q = Quaternion::Euler(pitch, angle(random), angle(random));
            const Vector3 e = q.EulerAngles();
            for (int axis = 0; axis < 3; ++axis) {
                // ASSERT stops at the first bad sample, which keeps one error from being reported
                // for thousands of rotations.
                ASSERT_GE(e[axis], 0.0f);
                ASSERT_LT(e[axis], 360.0f);
            }
            ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-5f)) << pitch;
        }
    }
}

// Floats just below 360 are about 3e-5 apart, so -1e-6 + 360 rounds to exactly 360, which the
// half-open range forbids.
TEST(Quaternion, EulerAnglesOfTinyNegativeAnglesIsZeroNot360) {
    const Vector3 e = Quaternion::Euler(-1e-6f, -1e-6f, -1e-6f).EulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(e[i], 360.0f);
        EXPECT_NEAR(Mathf::DeltaAngle(e[i], 0.0f), 0.0f, 1e-4f);
    }
}

// Up is a wish and expectedUp is what remains of it once it is made perpendicular to forward.
struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedForward;
    Vector3 expectedUp;
};

// For forward +z and up (0, 1, 1), the part of up along forward is dropped, which leaves (0, 1,
// 0). When up is zero or parallel to forward nothing useful remains, yet the result must still be
// a proper rotation.
TEST(Quaternion, LookRotationPointsZAlongForwardAndYTowardsUp) {
    const std::vector<LookCase> cases = {
        {Vector3::Forward(), Vector3::Up(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up(), Vector3::Right(), Vector3::Up()},
        {Vector3::Back(), Vector3::Up(), Vector3::Back(), Vector3::Up()},
        {Vector3::Left(), Vector3::Up(), Vector3::Left(), Vector3::Up()},
        {{0, 0, 5}, Vector3::Up(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), {0, 1, 1}, Vector3::Forward(), Vector3::Up()},  // up is only a hint
        {Vector3::Up(), Vector3::Back(), Vector3::Up(), Vector3::Back()},
        {Vector3::Down(), Vector3::Forward(), Vector3::Down(), Vector3::Forward()},
        // Up along forward: the shortest turn from +z, whatever up said.
        {Vector3::Up(), Vector3::Up(), Vector3::Up(), Vector3::Back()},
        {Vector3::Down(), Vector3::Up(), Vector3::Down(), Vector3::Forward()},
        {Vector3::Right(), Vector3::Zero(), Vector3::Right(), Vector3::Up()},
    };
    for (const LookCase& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The vector checks do not look at the quaternion's own length, so that is tested
        // directly.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.expectedForward, 1e-5f)) << ::testing::PrintToString(c.forward);
        EXPECT_TRUE(Near(q * Vector3::Up(), c.expectedUp, 1e-5f)) << ::testing::PrintToString(c.forward);
    }
    // Leaving out the second argument must act as world up: facing right is then a plain yaw of
    // 90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0), 1e-6f));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity(), 0.0f));
    // A forward of length 1e-7 is too short to give a direction and is treated like zero.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1e-7f, 0, 0}), Quaternion::Identity(), 0.0f));
}

TEST(Quaternion, LookRotationOfAnEulerForwardGivesThatRotationBack) {
    // The roll is 0 in each triple because a forward vector says nothing about roll, so a rolled
    // rotation could not be recovered from it.
    for (Vector3 e : {Vector3(30, 60, 0), Vector3(-45, 200, 0), Vector3(10, 350, 0)}) {
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(q * Vector3::Forward()), q, 1e-5f));
    }
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    for (Case c : std::vector<Case>{{Vector3::Forward(), Vector3::Right()},
                                    {{1, 2, 3}, {-3, 0.5f, 2}},
                                    {Vector3::Forward(), Vector3::Back()},
                                    {Vector3::Up(), {0, -2, 0}},
                                    {{0, 0, 3}, Vector3::Forward()}}) {
        // For opposite vectors many axes give a valid half turn, so the test fixes where the
        // vector lands and how far it turned, but not the axis.
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-5f)) << ::testing::PrintToString(c.to);
        // An extra twist about the target would still land in the right place but turn further,
        // which this comparison catches.
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Identity()), Vector3::Angle(c.from, c.to), 2e-2f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity(), 0.0f));
}

TEST(Quaternion, SlerpClampsAndTakesTheShortWay) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, 2.0f), yaw90));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, -1.0f), Quaternion::Identity()));
    // Without the clamp t = 2 carries on past the end, doubling the 90 degrees to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), yaw90, 2.0f), Quaternion::Euler(0, 180, 0)));
    // 10 and 350 degrees are 20 apart the short way: half-way is 0, not 180.
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()));
    // The same rotation written with the opposite sign changes nothing.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and b is 0.985 in size, the cosine of half the 20 degrees between them,
    // and negating b flips its sign. Testing both forms covers the positive and the negative case.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Identity()));
    // Equal inputs have no angle between them, and the usual slerp weights would divide by the
    // sine of 0.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, a, 0.3f), a, 1e-6f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5.0f), b));
}

// The step is in degrees: 30 of the 90 are taken, while 200 stops at the target. With nothing left
// to turn the result must stay finite.
TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 200), target));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(target, target, 5), target));
}

TEST(Quaternion, InverseUndoesAndCompositionAppliesRightFirst) {
    const Quaternion a = Quaternion::Euler(25, -40, 70);
    const Quaternion b = Quaternion::AngleAxis(33, {1, -2, 0.5f});
    const Vector3 v(0.3f, -2, 5);
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::Identity(), 1e-6f));
    // Turning by b and then by a must equal turning once by a * b.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
    const Quaternion scaled(a.x * 2, a.y * 2, a.z * 2, a.w * 2);
    // The inverse has to allow for a length of 2, so that the product still turns nothing.
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(scaled) * scaled, Quaternion::Identity(), 1e-5f));
    const Quaternion none = Quaternion::Inverse(Quaternion(0, 0, 0, 0));
    // SameRotation sees only the turned axes, so w is looked at on its own.
    EXPECT_TRUE(std::isfinite(none.w));
    EXPECT_TRUE(SameRotation(none, Quaternion::Identity(), 0.0f));
}

// The angle between two rotations is the short one: headings 10 and 350 are 20 apart, not 340.
TEST(Quaternion, AngleDotAndEqualityTreatQAndMinusQAsOneRotation) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    const Quaternion minus(-q.x, -q.y, -q.z, -q.w);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    // Exactly 0, so the sign must be dropped before the angle is taken; otherwise q and -q would
    // look a full turn apart.
    EXPECT_EQ(Quaternion::Angle(q, minus), 0.0f);
    EXPECT_TRUE(q == minus);
    // One degree apart the dot product is cos 0.5 degrees, about 0.99996, and that must already
    // count as different.
    EXPECT_TRUE(q != Quaternion::Euler(0, 91, 0));
    EXPECT_TRUE(Quaternion() == Quaternion::Identity());
}

TEST(Quaternion, ToAngleAxisRecoversAngleAxis) {
    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(60, {0, 3, 4}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 60.0f, 1e-3f);
    // The axis comes back with unit length: (0, 3, 4) has length 5, giving (0, 0.6, 0.8).
    EXPECT_TRUE(Near(axis, {0, 0.6f, 0.8f}, 1e-5f));
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    // A zero turn has no axis of its own. Callers still get a unit vector, but its direction is
    // not fixed here.
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-6f);
}

TEST(Quaternion, NormalizedHasUnitLengthAndZeroGivesIdentity) {
    const Quaternion q = Quaternion(1, 2, 3, 4).Normalized();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    // Zero length has no direction to keep, so the identity is returned instead of a division by
    // zero.
    const Quaternion zero = Quaternion(0, 0, 0, 0).Normalized();
    EXPECT_EQ(zero.w, 1.0f);
    EXPECT_EQ(zero.x, 0.0f);
}

}  // namespace
}  // namespace qv
