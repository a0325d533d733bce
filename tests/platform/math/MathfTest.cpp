/*
 * Checks the scalar helpers on ordinary values and at their edges: ties, signed zero, NaN,
 * infinity, empty ranges and integer limits. Tables of cases run through one loop, which in most
 * tests streams the inputs so that a failure names its row. The damping tests instead feed each
 * result and the velocity back into the next call, as a frame loop would, and judge the path as
 * well as the end.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qv {
namespace {

// Halving the smallest subnormal is a tie between it and zero, and ties go to even, so the result
// is exactly 0. The smallest normal float would fail here, since its half is still a subnormal.
TEST(Mathf, EpsilonIsTheSmallestPositiveFloat) {
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_LT(Mathf::Epsilon, 1e-44f);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive even though its sign bit is
    // set.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(7.0f), 1.0f);
}

struct RoundCase {
    float value;
    float rounded;
};

TEST(Mathf, RoundAndRoundToIntSendHalvesToEven) {
    // 2.4999998f and 2.5000002f are the floats next to 2.5, so they show that only the exact half
    // is a tie. 8388609 is 2^23 + 1, where floats are 1 apart: adding 0.5 and flooring would turn
    // it into 8388610.
    const std::vector<RoundCase> cases = {
        {0.5f, 0.0f},   {1.5f, 2.0f},          {2.5f, 2.0f},         {3.5f, 4.0f},       {-0.5f, 0.0f},
        {-1.5f, -2.0f}, {-2.5f, -2.0f},        {2.4999998f, 2.0f},   {2.5000002f, 3.0f}, {-2.5000002f, -3.0f},
        {0.0f, 0.0f},   {8388609.0f, 8388609.0f}, {-7.25f, -7.0f},   {7.75f, 8.0f},
    };
    for (const RoundCase& c : cases) {
        // Rounding -0.5 may give -0.0, which EXPECT_EQ accepts as equal to 0.0.
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
}

// Casting a NaN or an out-of-range float to int is undefined in C++, so the expected results are
// fixed values: 0 for NaN and the nearest int limit for the rest.
TEST(Mathf, ToIntConversionsNeverOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // The positive counterpart of the smallest int does not fit in an int, so the result stops at
    // the largest one.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
}

struct LerpCase {
    float a, b, t;
    float expected;
};

TEST(Mathf, LerpClampsT) {
    const std::vector<LerpCase> cases = {
        {0, 10, -1, 0}, {0, 10, 2, 10}, {0, 10, 0.25f, 2.5f}, {10, 0, 0.25f, 7.5f}, {-4, 4, 1, 4},
    };
    for (const LerpCase& c : cases) EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected) << c.t;
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, -1), -10.0f);
}

TEST(Mathf, InverseLerpClampsEitherOrderAndEmptyRangeGivesZero) {
    const std::vector<LerpCase> cases = {
        // a, b, value, expected
        {0, 10, 5, 0.5f}, {10, 0, 12, 0}, {10, 0, -1, 1}, {10, 0, 7.5f, 0.25f},
        {0, 10, 11, 1},   {0, 10, -3, 0}, {3, 3, 3, 0},   {3, 3, 7, 0},
    };
    // The t field holds the value to locate here. With a = 10 and b = 0, the value 7.5 gives -2.5
    // / -10 = 0.25, and 12 gives -0.2, clamped to 0. An empty range gives 0 even for a value
    // beyond it, such as 7 in 3..3.
    for (const LerpCase& c : cases) {
        const float r = Mathf::InverseLerp(c.a, c.b, c.t);
        EXPECT_FALSE(std::isnan(r));
        EXPECT_FLOAT_EQ(r, c.expected) << c.a << " " << c.b << " " << c.t;
    }
}

struct AngleCase {
    float current, target;
    float delta;
};

// The range is open at -180 and closed at 180, so a half turn reads as +180 from either side. For
// example 10 to 350 is 340, less a full turn, which is -20, and 0 to -190 becomes 170.
TEST(Mathf, DeltaAngleIsTheShortestTurnInHalfOpenRange) {
    const std::vector<AngleCase> cases = {
        {0, 180, 180},  {0, -180, 180},  {0, 540, 180},   {180, 0, 180},   {0, -540, 180}, {10, 350, -20},
        {350, 10, 20},  {0, 360, 0},     {0, -190, 170},  {0, 190, -170},  {720, 45, 45},  {-90, 90, 180},
    };
    for (const AngleCase& c : cases) {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.delta, 1e-4f) << c.current << " -> " << c.target;
        // The tolerance above would accept 180.00005, so the range is checked separately.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, AngleHelpersGoTheShortWay) {
    // Results are not wrapped: half-way from 350 along a turn of +20 is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 3.0f), -10.0f);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The remaining 20 degrees are less than the step of 30, so the target comes back as it was
    // given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(Mathf, RepeatAndPingPongWrap) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1.0f);
    // Negative input wraps upwards, -1 + 3 = 2, where std::fmod would give -1. A length of 0 gives
    // 0 instead of NaN.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
    // The period is twice the length: 5 wraps to 1 in a period of 4 and is still on the way up. An
    // input of 3 is on the way down, 4 - 3 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2, 2), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1, 0), 0.0f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The eased t is 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
}

struct ApproxCase {
    float a, b;
    bool equal;
};

// The tolerance grows with the operands: at 1e6 a gap of 0.5 is equal and 2 is not. Near zero a
// relative tolerance would shrink to nothing, so the smallest subnormal must still equal 0, while
// 1e-40 must not.
TEST(Mathf, ApproximatelyIsRelativeWithAFloorNearZero) {
    const std::vector<ApproxCase> cases = {
        {1.0f, 1.0000001f, true}, {1.0f, 1.00001f, false},  {0.0f, 1e-45f, true},    {0.0f, 1e-40f, false},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false}, {-3.0f, -3.0f, true}, {0.0f, -0.0f, true},
    };
    for (const ApproxCase& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(Mathf, SmoothDampFollowsTheCriticallyDampedSpringWithoutOvershoot) {
    const float smoothTime = 0.3f;
    const float dt = 1.0f / 60.0f;
    float x = 0.0f;
    float velocity = 0.0f;
    float previous = x;
    // The velocity is passed by reference and carries the motion from call to call, so it must be
    // kept between steps. 600 steps of 1/60 make 10 seconds, long enough to settle.
    for (int step = 1; step <= 600; ++step) {
        x = Mathf::SmoothDamp(x, 10.0f, velocity, smoothTime, Mathf::Infinity, dt);
        ASSERT_LE(x, 10.0f) << step;
        ASSERT_GE(x, previous) << step;
        previous = x;
        // 18 steps of 1/60 are 0.3 seconds, exactly smoothTime, where the formula gives about
        // 5.94.
        if (step == 18) {
            // x(t) = target - c (1 + w t) e^(-w t), w = 2 / smoothTime, after t = smoothTime: 10 - 30 / e^2.
            EXPECT_NEAR(x, 10.0f - 30.0f * std::exp(-2.0f), 0.05f);
        }
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndZeroTime) {
    float x = 0.0f;
    float velocity = 0.0f;
    // One second at a top speed of 2 covers at most about 2 units. The lower bound leaves room for
    // getting up to speed.
    for (int step = 0; step < 60; ++step) x = Mathf::SmoothDamp(x, 100.0f, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(x, 2.05f);
    EXPECT_GT(x, 1.5f);

    velocity = 4.0f;
    // With no time passed, the position and the velocity must come back untouched; dividing by the
    // time step would give NaN.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 9.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 4.0f);

    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.2f, Mathf::Infinity, 0.02f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
    float velocity = 0.0f;
    float a = 350.0f;
    for (int step = 0; step < 300; ++step) a = Mathf::SmoothDampAngle(a, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    // The angle runs on through 360 to 370, the same direction as 10, because the result is not
    // wrapped and the short way from 350 leads upwards.
    EXPECT_NEAR(a, 370.0f, 1e-2f);
}

TEST(Mathf, PerlinNoiseIsHalfOnTheLatticeAndBoundedBetween) {
    // Whole numbers are lattice points. The negative, 256 and 100000 entries cover cell lookup
    // away from the first few cells.
    for (float x : {0.0f, 1.0f, -1.0f, 17.0f, -255.0f, 256.0f, 100000.0f}) {
        for (float y : {0.0f, 3.0f, -42.0f}) EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, y), 0.5f) << x << "," << y;
    }
    double sum = 0.0;
    double sumSquares = 0.0;
    int count = 0;
    // The steps 0.173 and 0.291 spread 40,000 samples over varied positions within the cells, on
    // both sides of zero.
    for (int i = -200; i < 200; ++i) {
        for (int j = -50; j < 50; ++j) {
            const float x = i * 0.173f;
            const float y = j * 0.291f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Continuous: a tiny step moves it a tiny amount, also across cell borders.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 1e-2f);
            sum += n;
            sumSquares += double(n) * n;
            ++count;
        }
    }
    const double mean = sum / count;
    // The variance is the mean of the squares less the square of the mean. A function stuck at 0.5
    // would pass the other checks, so some spread is required as well.
    const double deviation = std::sqrt(sumSquares / count - mean * mean);
    EXPECT_NEAR(mean, 0.5, 0.05);
    EXPECT_GT(deviation, 0.05);
}

TEST(Mathf, PerlinNoiseOfNonFiniteInputIsHalf) {
    EXPECT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.5f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(0.5f, Mathf::Infinity), 0.5f);
}

}  // namespace
}  // namespace qv
