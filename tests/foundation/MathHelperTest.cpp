/*
 * Pins the results of MathHelper's interpolation, rounding, angle, triangle, spline, grid line and
 * blur functions, mostly with tables of inputs and expected values. Many comparisons are exact, so
 * they fix the order of the float operations as well as the formula; tolerances appear where roots
 * or trigonometry round. Edge cases such as empty ranges, NaN, integer overflow and degenerate
 * triangles have fixed expected results that callers can build on. The plain tests share no state.
 * Those that need a Transform use a fixture that resets the engine around each test, and the
 * turning test must begin a frame first, because the turn depends on frame time.
 */
#include "foundation/MathHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace qv {
namespace {

// Golden values marked "f32" come from the formulas with every operation rounded to single
// precision, in Python (round-to-float of a double operation on floats is exact for + - * /):
//
//   import struct
//   def f(x): return struct.unpack('f', struct.pack('f', x))[0]
//   def smoothlerp(a, b, t): s = f(f(t*t) * f(3 - f(2*t))); return f(a + f(f(b - a) * s))
//
// and likewise for the other curves; the double-precision curves (CatmullRom, Hermite) are evaluated in
// Python doubles in the order written in the source and rounded to float once.

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// No tolerance: golden values match to the last bit only if the code rounds in the same places as
// the formulas above. -0 and 0 compare equal, and a NaN component fails.
void ExpectExact(Vector3 actual, Vector3 expected, const std::string& label = "") {
    EXPECT_EQ(actual.x, expected.x) << label;
    EXPECT_EQ(actual.y, expected.y) << label;
    EXPECT_EQ(actual.z, expected.z) << label;
}

// The tolerance is absolute and applies to each component by itself, so it has to suit the size of
// the expected values.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& label = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

TEST(MathHelperTest, ConstantsAreTheSinglePrecisionRoundings) {
    // The expected value is computed in double and rounded to float once; doing the division or
    // product on an already rounded float pi would be a different derivation.
    EXPECT_EQ(MathHelper::PI_OVER_2, static_cast<float>(3.14159265358979323846 / 2.0));
    EXPECT_EQ(MathHelper::TWO_PI, static_cast<float>(2.0 * 3.14159265358979323846));
    EXPECT_EQ(MathHelper::RAD_TO_DEG, 57.29578f);
    EXPECT_EQ(MathHelper::Square(-3.0f), 9.0f);
}

TEST(MathHelperTest, InverseLerpClampsForEitherOrderAndNeverGivesNaN) {
    struct Case {
        float From, To, Value, Expected;
    };
    // The fraction runs from From to To in whichever direction that is: for 10 to 0, the value 7.5
    // gives 2.5 / 10 = 0.25, and 12 lies before the start and clamps to 0.
    const std::vector<Case> cases = {
        {10, 0, 12, 0},  {10, 0, -1, 1},  {0, 10, 5, 0.5f}, {0, 10, -1, 0}, {0, 10, 11, 1},
        {0, 10, 0, 0},   {0, 10, 10, 1},  {10, 0, 10, 0},   {10, 0, 0, 1},  {10, 0, 7.5f, 0.25f},
        {-2, 2, 0, 0.5f},
        // Empty range: below it 1, above it 0 (the ordinary branches), on it 1 (our choice, not 0/0).
        {3, 3, 2, 1},    {3, 3, 4, 0},    {3, 3, 3, 1},     {0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::InverseLerp(c.From, c.To, c.Value), c.Expected)
            << "InverseLerp(" << c.From << ", " << c.To << ", " << c.Value << ")";
    }
}

// Every fraction or mapping taken on an empty range treats it as traversed: fraction 1, far end.
TEST(MathHelperTest, EmptyRangesGiveAFixedValueEverywhere) {
    struct Case {
        const char* Name;
        float Result;
        float Expected;
    };
    // The calls run while the table is built, so a failure can name just the row. Argument order
    // differs: MapValueOntoRange takes the value first, then source and target range, while
    // SuperLerp takes the target range first, then the source range, then the value.
    const std::vector<Case> cases = {
        {"InverseLerp", MathHelper::InverseLerp(3, 3, 3), 1},
        {"InverseLerpUnclamped on", MathHelper::InverseLerpUnclamped(3, 3, 3), 1},
        {"InverseLerpUnclamped off", MathHelper::InverseLerpUnclamped(3, 3, 5), 1},
        {"GetFraction", MathHelper::GetFraction(5, 3, 3), 1},
        {"MapValueOntoRange", MathHelper::MapValueOntoRange(5, 3, 3, 7, 9), 9},
        {"MapValueOntoRange on", MathHelper::MapValueOntoRange(3, 3, 3, 7, 9), 9},
        {"MapValueOntoRangeSmooth", MathHelper::MapValueOntoRangeSmooth(5, 3, 3, 7, 9), 9},
        {"MapValueOntoRangeUnclamped", MathHelper::MapValueOntoRangeUnclamped(5, 3, 3, 7, 9), 9},
        {"SmoothStepUnclamped", MathHelper::SmoothStepUnclamped(3, 3, 5), 1},
        {"SuperLerp", MathHelper::SuperLerp(0, 10, 3, 3, 5), 10},
        {"SuperLerp on", MathHelper::SuperLerp(0, 10, 3, 3, 3), 10},
        {"SuperLerpUnclamped", MathHelper::SuperLerpUnclamped(0, 10, 3, 3, -8), 10},
        // SmoothStep never divides: below or on from gives from.
        {"SmoothStep", MathHelper::SmoothStep(3, 3, 3), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Result, c.Expected) << c.Name;
}

TEST(MathHelperTest, FractionsAndRangeMappings) {
    struct Case {
        const char* Name;
        float Result;
        float Expected;
    };
    // Reversed ranges work on both sides. Mapping 2.5 from 0..10 onto 20..10 gives 20 - 10 * 0.25
    // = 17.5; mapping 12 from 10..0 gives a fraction of -0.2, clamped to 0. SuperLerp with source
    // 20..10 and value 5 has fraction 1.5, clamped to 1, hence 100.
    const std::vector<Case> cases = {
        {"GetFraction mid", MathHelper::GetFraction(5, 0, 10), 0.5f},
        {"GetFraction beyond, unclamped", MathHelper::GetFraction(15, 0, 10), 1.5f},
        {"GetFraction below, unclamped", MathHelper::GetFraction(-5, 0, 10), -0.5f},
        {"Map mid", MathHelper::MapValueOntoRange(5, 0, 10, 0, 100), 50},
        {"Map below", MathHelper::MapValueOntoRange(-1, 0, 10, 0, 100), 0},
        {"Map above", MathHelper::MapValueOntoRange(11, 0, 10, 0, 100), 100},
        {"Map onto reversed", MathHelper::MapValueOntoRange(2.5f, 0, 10, 20, 10), 17.5f},
        {"Map from reversed", MathHelper::MapValueOntoRange(5, 10, 0, 0, 100), 50},
        {"Map from reversed, outside", MathHelper::MapValueOntoRange(12, 10, 0, 0, 100), 0},
        // f32: 10 + 10 * 0.25 * 0.25 * 2.5 and 20 - 10 * 0.75 * 0.75 * 1.5.
        {"Smooth quarter", MathHelper::MapValueOntoRangeSmooth(1, 0, 4, 10, 20), 11.5625f},
        {"Smooth onto reversed", MathHelper::MapValueOntoRangeSmooth(3, 0, 4, 20, 10), 11.5625f},
        {"Smooth at start", MathHelper::MapValueOntoRangeSmooth(0, 0, 4, 10, 20), 10},
        {"Smooth at end", MathHelper::MapValueOntoRangeSmooth(4, 0, 4, 10, 20), 20},
        {"Smooth below", MathHelper::MapValueOntoRangeSmooth(-4, 0, 4, 10, 20), 10},
        {"Unclamped beyond", MathHelper::MapValueOntoRangeUnclamped(15, 0, 10, 0, 100), 150},
        {"Unclamped below", MathHelper::MapValueOntoRangeUnclamped(-5, 0, 10, 10, 20), 5},
        {"InverseLerpUnclamped beyond", MathHelper::InverseLerpUnclamped(0, 10, 15), 1.5f},
        {"SuperLerp mid", MathHelper::SuperLerp(0, 100, 10, 20, 15), 50},
        {"SuperLerp clamped", MathHelper::SuperLerp(0, 100, 10, 20, 25), 100},
        {"SuperLerp reversed source, clamped", MathHelper::SuperLerp(0, 100, 20, 10, 5), 100},
        {"SuperLerpUnclamped beyond", MathHelper::SuperLerpUnclamped(0, 100, 10, 20, 25), 150},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Result, c.Expected) << c.Name;
}

TEST(MathHelperTest, LerpsClampOutsideZeroToOne) {
    EXPECT_EQ(MathHelper::Lerp(2, 4, -1), 2);
    EXPECT_EQ(MathHelper::Lerp(2, 4, 2), 4);
    EXPECT_EQ(MathHelper::Lerp(2, 4, 0.5f), 3);
    EXPECT_EQ(MathHelper::LerpUnclamped(2, 4, 2), 6);
    EXPECT_EQ(MathHelper::LerpUnclamped(2, 4, -0.5f), 1);

    const Vector3 a(0, 2, -4);
    const Vector3 b(8, 2, 4);
    // A t outside the range must return the end point itself, with no overshoot: 1.5 would
    // otherwise give x = 12.
    ExpectExact(MathHelper::Vector3Lerp(a, b, 1.5f), b);
    ExpectExact(MathHelper::Vector3Lerp(a, b, -0.5f), a);
    ExpectExact(MathHelper::Vector3Lerp(a, b, 0.25f), Vector3(2, 2, -2));
    const Vector2 c = MathHelper::Vector2Lerp(Vector2(0, 4), Vector2(4, 0), 0.75f);
    EXPECT_EQ(c.x, 3);
    EXPECT_EQ(c.y, 1);
    // From here on a single component stands for the clamping of the whole value, since the
    // unclamped result would differ in it: 28 instead of 4.
    EXPECT_EQ(MathHelper::Vector2Lerp(Vector2(0, 4), Vector2(4, 0), 7.0f).x, 4);
    const Vector4 d = MathHelper::Vector4Lerp(Vector4(0, 0, 0, 0), Vector4(4, 8, -4, 1), 0.5f);
    EXPECT_EQ(d.x, 2);
    EXPECT_EQ(d.y, 4);
    EXPECT_EQ(d.z, -2);
    EXPECT_EQ(d.w, 0.5f);
    EXPECT_EQ(MathHelper::Vector4Lerp(Vector4(1, 1, 1, 1), Vector4(4, 8, -4, 1), -2.0f).y, 1);
    const Color e = MathHelper::ColorLerp(Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1), 0.5f);
    EXPECT_EQ(e.r, 0.5f);
    EXPECT_EQ(e.g, 0.25f);
    EXPECT_EQ(e.b, 0.125f);
    EXPECT_EQ(e.a, 0.5f);
    EXPECT_EQ(MathHelper::ColorLerp(Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1), 3.0f).g, 0.5f);
    // Clamped to t = 0, the start channel must come back bit for bit, although 0.2 has no exact
    // float form.
    EXPECT_EQ(MathHelper::ColorLerp(Color(0.2f, 0, 0, 0), Color(1, 0.5f, 0.25f, 1), -3.0f).r, 0.2f);
}

TEST(MathHelperTest, SmoothLerpEndsExactlyAndEasesBetween) {
    struct Case {
        float From, To, T, Expected;
    };
    // The clamped t is bent by t * t * (3 - 2t) before the lerp: 0.25 becomes 0.0625 * 2.5 =
    // 0.15625, so 0 to 10 gives 1.5625. Swapping the order of the multiplications can change the
    // last digit of the f32 rows.
    const std::vector<Case> cases = {
        {0, 10, 0.5f, 5},       {0, 10, -1, 0},         {0, 10, 2, 10},
        {0, 10, 0, 0},          {0, 10, 1, 10},
        {0, 10, 0.25f, 1.5625f},                       // f32
        {0, 10, 0.9f, 9.71999931f},                    // f32
        {-3, 5, 0.3f, -1.27199984f},                   // f32
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::SmoothLerp(c.From, c.To, c.T), c.Expected) << c.From << " " << c.To << " " << c.T;
    }
    // One smoothed t for every component.
    ExpectExact(MathHelper::SmoothLerp(Vector3(0, 0, 0), Vector3(10, -10, 4), 0.25f), Vector3(1.5625f, -1.5625f, 0.625f));
    // In float, from + (to - from) can miss the target by a last bit, as with 1 and 0.3. Exact
    // equality at t = 1 is therefore a requirement of its own and not a by-product of the formula.
    ExpectExact(MathHelper::SmoothLerp(Vector3(1, 2, 3), Vector3(0.3f, 0.7f, 0.9f), 1.0f), Vector3(0.3f, 0.7f, 0.9f));
    const Vector2 v = MathHelper::SmoothLerp(Vector2(0, 10), Vector2(10, 0), 0.25f);
    EXPECT_EQ(v.x, 1.5625f);
    // Written as the lerp itself, with 0.15625 as the smoothed t; it comes to 8.4375.
    EXPECT_EQ(v.y, 10.0f + (0.0f - 10.0f) * 0.15625f);
    EXPECT_EQ(MathHelper::SmoothLerp(Vector2(0, 10), Vector2(10, 0), -0.1f).y, 10.0f);
}

TEST(MathHelperTest, SmoothSteps) {
    // SmoothStep returns a value between from and to, whereas SmoothStepUnclamped below returns
    // the curve's fraction alone, so the two are not interchangeable.
    EXPECT_EQ(MathHelper::SmoothStep(2, 6, 3), 2.625f);  // t = 0.25: 2 + 4 * 0.25 * 0.25 * 2.5
    EXPECT_EQ(MathHelper::SmoothStep(-1, 1, 0.5f), 0.6875f);
    EXPECT_EQ(MathHelper::SmoothStep(2, 6, 1), 2);
    EXPECT_EQ(MathHelper::SmoothStep(2, 6, 9), 6);
    // The unclamped form is the bare curve t * t * (3 - 2t), also outside [0, 1].
    EXPECT_EQ(MathHelper::SmoothStepUnclamped(0, 10, 5), 0.5f);
    // t = 2 gives 4 * (3 - 4) = -4, and on the next line t = -0.5 gives 0.25 * 4 = 1. Outside the
    // range the curve turns back, so the result says nothing about which side the value was on.
    EXPECT_EQ(MathHelper::SmoothStepUnclamped(0, 10, 20), -4.0f);
    EXPECT_EQ(MathHelper::SmoothStepUnclamped(0, 10, -5), 1.0f);
    EXPECT_EQ(MathHelper::SmoothStepUnclamped(10, 20, 12.5f), 0.15625f);
}

TEST(MathHelperTest, FloorAndCeilingAreTrueOnWholeNumbers) {
    struct Case {
        float X;
        int Floor;
        int Ceil;
    };
    // Casting a float outside the range of int, or NaN, is undefined in C++. The last rows require
    // a result chosen beforehand: the nearest int limit, and 0 for NaN. Whole numbers must stay
    // put, so the ceiling of 2 is 2 and not 3.
    const std::vector<Case> cases = {
        {-2.5f, -3, -2}, {-2.0f, -2, -2}, {-0.5f, -1, 0}, {0.0f, 0, 0},   {-0.0f, 0, 0},
        {0.5f, 0, 1},    {2.0f, 2, 2},    {2.5f, 2, 3},   {1e6f, 1000000, 1000000},
        {-1e6f, -1000000, -1000000},      {1e10f, INT_MAX, INT_MAX},      {-1e10f, INT_MIN, INT_MIN},
        {NaN, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::FloorToInt(c.X), c.Floor) << c.X;
        EXPECT_EQ(MathHelper::CeilToInt(c.X), c.Ceil) << c.X;
    }
}

TEST(MathHelperTest, RoundingHalvesAwayFromZero) {
    struct Case {
        float Value;
        float Rounded;
    };
    // Two rows defeat the shortcut floor(x + 0.5). At 8388609 floats are 1 apart, so adding 0.5
    // rounds up to 8388610; and 0.49999997 + 0.5 rounds to 1 in float, giving 1 instead of 0.
    const std::vector<Case> cases = {
        {0.5f, 1},  {1.5f, 2},   {2.5f, 3},   {-0.5f, -1}, {-2.5f, -3},
        {2.4f, 2},  {-2.6f, -3}, {0.0f, 0},   {8388609.0f, 8388609.0f},
        {0.49999997f, 0},  // the largest float below one half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::Round(c.Value), c.Rounded) << c.Value;
        EXPECT_EQ(MathHelper::RoundToInt(c.Value), static_cast<int>(c.Rounded)) << c.Value;
    }
    // 3e9 does not fit an int, so the conversion saturates by the same rule as FloorToInt and
    // CeilToInt.
    EXPECT_EQ(MathHelper::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(MathHelper::RoundToInt(-3e9f), INT_MIN);
    EXPECT_EQ(MathHelper::RoundToInt(NaN), 0);

    struct AwayCase {
        float Value, Number, Expected;
    };
    // Above or on Number the value is rounded up, below it down: 1.7 against 1.5 gives 2, 1.2
    // gives 1, and 1.5 itself gives 2. Whole values stay as they are.
    const std::vector<AwayCase> away = {
        {1.2f, 0, 2}, {-1.2f, 0, -2}, {0, 0, 0}, {3, 0, 3}, {-3, 0, -3},
        {1.2f, 1.5f, 1}, {1.7f, 1.5f, 2}, {1.5f, 1.5f, 2}, {-0.5f, -1, 0},
    };
    for (const AwayCase& c : away) {
        EXPECT_EQ(MathHelper::RoundAwayFromNumber(c.Value, c.Number), c.Expected) << c.Value << " from " << c.Number;
        // Rows with Number 0 serve both functions, which must agree there.
        if (c.Number == 0) {
            EXPECT_EQ(MathHelper::RoundAwayFromZero(c.Value), c.Expected) << c.Value;
        }
    }
}

TEST(MathHelperTest, SignsAndSignedMinMax) {
    // Zero counts as positive, and so does -0, so the result can be used as a factor without
    // wiping out the product.
    EXPECT_EQ(MathHelper::Sign(0.0f), 1);
    EXPECT_EQ(MathHelper::Sign(-0.0f), 1);
    EXPECT_EQ(MathHelper::Sign(2.0f), 1);
    EXPECT_EQ(MathHelper::Sign(-3.0f), -1);

    struct MatchCase {
        float A, B;
        bool Match;
    };
    // Unlike Sign, SignsMatch treats zero as a sign of its own: it matches another zero but
    // neither 1 nor -1.
    const std::vector<MatchCase> matches = {
        {0, 0, true}, {0, 1, false}, {1, 0, false}, {2, 3, true}, {-2, -3, true}, {-1, 1, false}, {0, -1, false},
    };
    for (const MatchCase& c : matches) EXPECT_EQ(MathHelper::SignsMatch(c.A, c.B), c.Match) << c.A << " " << c.B;

    struct SignedCase {
        float ValSign, Val2, Min, Max;
    };
    // The sign comes from the first argument, with 0 taken as positive, and the size from
    // comparing its absolute value with the second: MinSigned(-5, 3) is -1 * min(5, 3) = -3. In
    // the last row min(0, -4) gives -4.
    const std::vector<SignedCase> signedCases = {
        {-5, 3, -3, -5},  // MaxSigned: signs differ, so valSign itself
        {5, 3, 3, 5},
        {2, 3, 2, 3},
        {-2, -3, 3, -3},  // MinSigned: val2 is not made absolute, so -1 * min(2, -3)
        {0, 4, 0, 4},
        {0, -4, -4, 0},
    };
    for (const SignedCase& c : signedCases) {
        EXPECT_EQ(MathHelper::MinSigned(c.ValSign, c.Val2), c.Min) << c.ValSign << " " << c.Val2;
        EXPECT_EQ(MathHelper::MaxSigned(c.ValSign, c.Val2), c.Max) << c.ValSign << " " << c.Val2;
    }

    EXPECT_EQ(MathHelper::Abs(-2.5f), 2.5f);
    EXPECT_EQ(MathHelper::Abs(-7), 7);
    // Negating INT_MIN would need INT_MAX + 1, which an int cannot hold.
    EXPECT_EQ(MathHelper::Abs(INT_MIN), INT_MAX) << "saturates instead of overflowing";
    const Vector2 v = MathHelper::Abs(Vector2(-1.5f, 2));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, 2);
}

TEST(MathHelperTest, FloatEqualityUsesTheSmallestPositiveFloat) {
    // With this default tolerance equality is practically exact: even neighbouring floats near 1
    // differ. The checks need subnormal numbers to be kept and not flushed to zero.
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE(MathHelper::FloatEquals(0.0f, tiny));
    EXPECT_FALSE(MathHelper::FloatEquals(0.0f, 2.0f * tiny));
    EXPECT_FALSE(MathHelper::FloatEquals(1.0f, 1.0f + std::numeric_limits<float>::epsilon()));
    EXPECT_TRUE(MathHelper::FloatEquals(0.3f, 0.3f));
    // The tolerance is inclusive: a difference of exactly 0.25 passes. These numbers have exact
    // float forms, so the boundary is hit precisely.
    EXPECT_TRUE(MathHelper::FloatEquals(1.0f, 1.25f, 0.25f));
    EXPECT_FALSE(MathHelper::FloatEquals(1.0f, 1.5f, 0.25f));
    EXPECT_TRUE(MathHelper::FloatEquals(1.0f, 0.75f, 0.25f));
    EXPECT_TRUE(MathHelper::FloatInRange(1, 1, 2));
    EXPECT_TRUE(MathHelper::FloatInRange(2, 1, 2));
    EXPECT_FALSE(MathHelper::FloatInRange(2.5f, 1, 2));
    EXPECT_FALSE(MathHelper::FloatInRange(1.5f, 2, 1)) << "min must come first";
}

TEST(MathHelperTest, DeflectMirrorsWhateverTheNormalsLength) {
    // The part of the vector along the normal is reversed and the rest kept, so y turns from -1 to
    // 1. A normal of length 2 used as it stands would scale that part by 4.
    ExpectExact(MathHelper::Vector3Deflect(Vector3(1, -1, 0), Vector3(0, 2, 0)), Vector3(1, 1, 0));
    ExpectExact(MathHelper::Vector3Deflect(Vector3(3, -4, 5), Vector3(0, 0.1f, 0)), Vector3(3, 4, 5));
    // A normal facing the other way mirrors in the same plane, so its sign does not matter.
    ExpectExact(MathHelper::Vector3Deflect(Vector3(3, -4, 5), Vector3(0, -7, 0)), Vector3(3, 4, 5));
    // This normal has length sqrt(2), which float cannot hold, hence the tolerance.
    ExpectNear(MathHelper::Vector3Deflect(Vector3(1, 0, 0), Vector3(-1, 1, 0)), Vector3(0, 1, 0), 1e-6f);
    // A normal too short to have a direction deflects nothing.
    ExpectExact(MathHelper::Vector3Deflect(Vector3(1, -1, 0), Vector3(0, 1e-6f, 0)), Vector3(1, -1, 0));
}

TEST(MathHelperTest, VectorLengthAndGroundPlaneHelpers) {
    ExpectExact(MathHelper::SetVectorLength(Vector3(3, 0, 4), 10), Vector3(6, 0, 8));
    // A vector too short to have a usable direction yields zero, so a caller cannot rely on the
    // result having the requested length.
    ExpectExact(MathHelper::SetVectorLength(Vector3(1e-6f, 0, 0), 5), Vector3::Zero());
    Vector3 self(1, 2, 3);
    // Changes its first argument in place: x and z are taken over, and the height 2 stays.
    MathHelper::TakeXZ(self, Vector3(7, 8, 9));
    ExpectExact(self, Vector3(7, 2, 9));
    // Computes a.x * b.z - a.z * b.x, so the heights 5 and -5 drop out. The order of the arguments
    // decides the sign, as the next line shows.
    EXPECT_EQ(MathHelper::CrossXZ(Vector3(1, 5, 0), Vector3(0, -5, 1)), 1);
    EXPECT_EQ(MathHelper::CrossXZ(Vector3(0, 0, 1), Vector3(1, 0, 0)), -1);
    // Maps (x, y) to (y, -x), a clockwise quarter turn when y points up, without changing the
    // length.
    const Vector2 perpendicular = MathHelper::Perpendicular(Vector2(1, 2));
    EXPECT_EQ(perpendicular.x, 2);
    EXPECT_EQ(perpendicular.y, -1);
    EXPECT_EQ(MathHelper::SquareDistance(Vector2(1, 1), Vector2(4, 5)), 25);
    EXPECT_EQ(MathHelper::Distance(Vector2(1, 1), Vector2(4, 5)), 5);
}

TEST(MathHelperTest, AreaAndCollinearityInTheGroundPlane) {
    // Twice the signed area; y plays no part.
    EXPECT_EQ(MathHelper::Area(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)), 1);
    // Swapping two corners reverses the winding and with it the sign, so callers who want a size
    // must take the absolute value.
    EXPECT_EQ(MathHelper::Area(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)), -1);
    EXPECT_EQ(MathHelper::Area(Vector3(0, 3, 0), Vector3(2, -1, 0), Vector3(0, 9, 2)), 4);
    EXPECT_TRUE(MathHelper::Collinear(Vector3(0, 0, 0), Vector3(1, 5, 1), Vector3(2, -3, 2)));
    // The tolerance is compared with twice the area, not with a distance: for these points it is 1
    // * 0.001 - 2 * 0 = 0.001, which 0.01 accepts while 0.0001 and the default reject it. Longer
    // spans need a larger tolerance for the same bend.
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(2, 0, 0.001f);
    EXPECT_FALSE(MathHelper::Collinear(a, b, c));
    EXPECT_TRUE(MathHelper::Collinear(a, b, c, 0.01f));
    EXPECT_FALSE(MathHelper::Collinear(a, b, c, 0.0001f));
}

TEST(MathHelperTest, GetAngleTable) {
    struct Case {
        float X, Y, Expected;
    };
    // The angle is measured from +y towards +x. The results do not share one turn: (-1, 0) gives
    // -90, while (-1, -1) gives 225. The origin has no direction and is pinned to -90. Normalise
    // before comparing two results.
    const std::vector<Case> cases = {
        {1, 0, 90}, {-1, 0, -90}, {0, 0, -90}, {0, 1, 0}, {0, -1, 180},
        {1, 1, 45}, {1, -1, 135}, {-1, -1, 225}, {3, 4, 36.8698959f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathHelper::GetAngle(c.X, c.Y), c.Expected) << c.X << " " << c.Y;
}

TEST(MathHelperTest, AngleBetweenPointsCoversAFullTurn) {
    struct Case {
        Vector2 From, To;
        float Expected;
    };
    // Unlike GetAngle, this measures from +x towards +y and depends on To - From: (1, 1) to (2, 0)
    // is the direction (1, -1), so 315.
    const std::vector<Case> cases = {
        {{0, 0}, {1, 0}, 0},   {{0, 0}, {0, 1}, 90},    {{0, 0}, {-1, 0}, 180},
        {{0, 0}, {0, -1}, 270}, {{1, 1}, {2, 0}, 315},  {{1, 1}, {0, 2}, 135},
        {{0, 0}, {1, -1e-30f}, 0},  // a hair below +x stays inside [0, 360)
    };
    for (const Case& c : cases) {
        const float angle = MathHelper::AngleBetweenPoints(c.From, c.To);
        EXPECT_NEAR(angle, c.Expected, 1e-4f) << c.To.x << " " << c.To.y;
        // A tiny negative angle plus 360 rounds to exactly 360 in float, so wrapping has to bring
        // that back to 0.
        EXPECT_LT(angle, 360.0f);
    }
}

TEST(MathHelperTest, ModulateAngleTable) {
    struct Case {
        float Angle, Mod, Expected;
    };
    // The result lies in [Mod - 360, Mod): the upper end is excluded, so 180 with Mod 180 becomes
    // -180. Mod 0 gives [-360, 0), hence 359 to -1; Mod 90 gives [-270, 90), hence 1090 - 3 * 360
    // = 10.
    const std::vector<Case> cases = {
        {370, 180, 10}, {-190, 180, 170}, {180, 180, -180}, {-180, 180, -180}, {720, 360, 0},
        {0, 360, 0},    {359, 0, -1},     {-1, 360, 359},   {1090, 90, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(MathHelper::ModulateAngle(c.Angle, c.Mod), c.Expected) << c.Angle << " " << c.Mod;

    // Values where steps of 360 would never arrive end inside the interval, and non-finite ones come back.
    for (float far : {1e30f, -1e30f, 3.0e9f, -7.7e7f}) {
        // Near 1e30 neighbouring floats lie far more than 360 apart, so subtracting 360 changes
        // nothing and a loop would not end. At such sizes the interval is checked and not a
        // particular angle.
        const float angle = MathHelper::ModulateAngle(far, 180);
        EXPECT_GE(angle, -180.0f) << far;
        EXPECT_LT(angle, 180.0f) << far;
    }
    // Infinity has no remainder, so it is handed back unchanged; callers must expect non-finite
    // output from non-finite input.
    EXPECT_EQ(MathHelper::ModulateAngle(INF, 180), INF);
    EXPECT_TRUE(std::isnan(MathHelper::ModulateAngle(NaN, 180)));
}

TEST(MathHelperTest, AngleBetweenVectorsAtAMiddlePoint) {
    const Vector3 m(1, 1, 1);
    // The first argument is the vertex and the other two are points, not directions, which is why
    // m is added to both. Their distances from m do not matter: the next line uses 1 and 3.
    EXPECT_FLOAT_EQ(MathHelper::AngleDegreesBetweenVectors(m, m + Vector3(1, 0, 0), m + Vector3(0, 1, 0)), 90);
    EXPECT_FLOAT_EQ(MathHelper::AngleDegreesBetweenVectors(m, m + Vector3(1, 0, 0), m + Vector3(-3, 0, 0)), 180);
    EXPECT_NEAR(MathHelper::AngleDegreesBetweenVectors(m, m + Vector3(1, 0, 0), m + Vector3(1, 0, 1)), 45, 1e-4f);
    // Parallel vectors whose rounded cosine lands above 1, and a point on the middle: 0, not NaN.
    for (const Vector3 direction : {Vector3(0.1f, 0.2f, 0.3f), Vector3(0.7f, -1.3f, 2.9f), Vector3(3, 3, 3)}) {
        for (float scale : {1.0f, 3.0f, 7.1f, 0.37f}) {
            const float angle = MathHelper::AngleDegreesBetweenVectors(Vector3::Zero(), direction, direction * scale);
            EXPECT_TRUE(std::isfinite(angle));
            // The arc cosine is steep near 1: a cosine one float step below 1 already gives about
            // 0.02 degrees, so a tighter tolerance would fail on rounding alone.
            EXPECT_NEAR(angle, 0.0f, 0.05f);
        }
    }
    EXPECT_EQ(MathHelper::AngleDegreesBetweenVectors(m, m, m + Vector3(1, 0, 0)), 0);
}

TEST(MathHelperTest, YawDifferencesTakeTheShortWayWithinTheEngineRange) {
    struct Case {
        Vector3 Target, Direction;
        float Expected;
    };
    // The result is the target's yaw minus the direction's yaw, with +z as 0 and +x as 90, wrapped
    // to the short way round. In the second row that is 45 - 180 = -135.
    const std::vector<Case> cases = {
        {{1, 0, 1}, {0, 0, 1}, 45},
        {{1, 0, 1}, {0, 0, -1}, -135},
        {{-1, 0, 0}, {0, 0, 1}, -90},
        {{0, 0, -1}, {0, 0, 1}, 180},
        {{-0.0f, 0, -1}, {0, 0, 1}, 180},  // atan2 gives -180 here; the engine's range is (-180, 180]
        {{0, 5, 1}, {1, 9, 0}, -90},       // height plays no part
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathHelper::AngleFromPointToTargetPos(Vector3::Zero(), c.Target, c.Direction), c.Expected)
            << c.Target.x << " " << c.Target.z;
    }
}

// Resets the engine before and after each test, because the tests create GameObjects without
// destroying them, and one test's objects must not be present in the next.
class MathHelperTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(MathHelperTransformTest, AngleFromSourceToTargetPos) {
    GameObject* source = GameObject::Create("Source");
    source->GetTransform()->SetPosition(Vector3(1, 0, 1));
    struct Case {
        float Yaw, Expected;
    };
    // The offset (1, 6, 1) has yaw 45, and the expected value is 45 - Yaw wrapped into (-180,
    // 180]: 350 gives -305 + 360 = 55, and 225 gives -180, which becomes 180. The facing is the
    // Yaw argument; the source's own rotation is left at its start value.
    for (const Case& c : std::vector<Case>{{0, 45}, {90, -45}, {350, 55}, {225, 180}, {-135, -180 + 360}}) {
        EXPECT_FLOAT_EQ(MathHelper::AngleFromSourceToTargetPos(*source->GetTransform(), c.Yaw, Vector3(2, 7, 2)),
                        c.Expected)
            << c.Yaw;
    }
}

TEST_F(MathHelperTransformTest, RotateTowardsPositionTurnsAtMostSpeedTimesFrameTime) {
    Time::BeginFrame(0.25, 0.25);  // scaled frame time 0.25 s: 40 degrees per second allow 10 degrees
    Transform* t = GameObject::Create("Turner")->GetTransform();
    // The return value is the angle that remained before this turn, not the amount turned: 90
    // comes back while the yaw moves by 10. The second call therefore returns 80.
    EXPECT_NEAR(MathHelper::RotateTowardsPosition(*t, Vector3(10, 0, 0), 40), 90, 1e-4f);
    EXPECT_NEAR(t->EulerAngles().y, 10, 1e-3f);
    EXPECT_NEAR(MathHelper::RotateTowardsPosition(*t, Vector3(10, 0, 0), 40), 80, 1e-3f);
    EXPECT_NEAR(t->EulerAngles().y, 20, 1e-3f);

    Transform* u = GameObject::Create("Small")->GetTransform();
    // The angle is atan2(-1, 20) in degrees, below the limit of 10, so the whole turn is made
    // without overshooting. EulerAngles reports it as 360 minus 2.86.
    const float small = MathHelper::RotateTowardsPosition(*u, Vector3(-1, 3, 20), 40);  // about -2.9 degrees
    EXPECT_NEAR(small, -2.862405f, 1e-3f);
    EXPECT_NEAR(u->EulerAngles().y, 360.0f + small, 1e-3f) << "a turn smaller than the limit is made in full";

    Transform* w = GameObject::Create("Left")->GetTransform();
    // A left turn is limited by size and keeps its sign: -45 becomes a step of -10, which reads
    // back as 350.
    EXPECT_NEAR(MathHelper::RotateTowardsPosition(*w, Vector3(-1, 0, 1), 40), -45, 1e-4f);
    EXPECT_NEAR(w->EulerAngles().y, 350, 1e-3f);
    // The fixture resets the engine alone, so the frame begun above is cleared here. The checks
    // are EXPECT, so a failed one still lets the test reach this line.
    Time::Reset();
}

TEST(MathHelperTest, TrianglesSides) {
    // A right triangle in the ground plane with legs of 4 along x and z. The edge BC is the line x
    // + z = 4.
    const Vector3 A(0, 0, 0), B(4, 0, 0), C(0, 0, 4);
    struct Case {
        Vector3 P;
        bool Inside;
    };
    // Two edges and their shared corner A count as inside, while BC and B do not. With triangles
    // that share an edge, the order of the corners thus decides which of them holds a point on it.
    const std::vector<Case> flat = {
        {{1, 5, 1}, true},      // height ignored
        {{2, 0, 0}, true},      // on AB
        {{0, 0, 2}, true},      // on AC
        {{0, 0, 0}, true},      // at A
        {{2, 0, 2}, false},     // on BC: the far edge is excluded
        {{4, 0, 0}, false},     // at B
        {{-1, 0, 1}, false},
        {{3, 0, 3}, false},
    };
    for (const Case& c : flat) {
        EXPECT_EQ(MathHelper::IsPointInTriangle2D(c.P, A, B, C), c.Inside) << c.P.x << " " << c.P.z;
    }
    // All three corners lie on one line, so the area is 0 and nothing is inside, not even a point
    // between A and B.
    EXPECT_FALSE(MathHelper::IsPointInTriangle2D(Vector3(1, 0, 0), A, B, Vector3(8, 0, 0))) << "degenerate";

    // In 3D the plane test uses the unnormalised cross product (length 16 here): 0.0005 off the plane is
    // 0.008, inside the 0.01 band, 0.001 off is 0.016, outside.
    const Vector3 D(0, 4, 0);
    // Here the point is the last argument, whereas IsPointInTriangle2D takes it first. The far
    // edge counts as well: (2, 2, 0) lies on BD and is inside, unlike the matching point in the
    // flat test.
    const std::vector<Case> spatial = {
        {{1, 1, 0}, true},     {{1, 1, 0.0005f}, true}, {{1, 1, 0.001f}, false},
        {{2, 0, 0}, true},     {{2, 2, 0}, true},       {{3, 3, 0}, false}, {{-1, 1, 0}, false},
    };
    for (const Case& c : spatial) {
        EXPECT_EQ(MathHelper::PointInTriangle(A, B, D, c.P), c.Inside) << c.P.x << " " << c.P.y << " " << c.P.z;
    }
    // The first two arguments are the points compared, the last two define the line. Both points
    // have positive y, so they share a side of the x axis.
    EXPECT_TRUE(MathHelper::SameSide(Vector3(1, 1, 0), Vector3(5, 2, 0), A, B));
    EXPECT_FALSE(MathHelper::SameSide(Vector3(1, 1, 0), Vector3(5, -2, 0), A, B));
    EXPECT_TRUE(MathHelper::SameSide(Vector3(1, 0, 0), Vector3(5, -2, 0), A, B)) << "on the line counts";
}

TEST(MathHelperTest, BarycentricAndSplines) {
    // The two weights belong to the second and third values, and the first takes the rest: 1 + 0.5
    // * (3 - 1) + 0.25 * (5 - 1) = 3.
    EXPECT_EQ(MathHelper::Barycentric(1, 3, 5, 0.5f, 0.25f), 3);
    EXPECT_EQ(MathHelper::Barycentric(1, 3, 5, 0, 0), 1);

    // Both curves use this struct with different meanings. For CatmullRom, P, S, E and N are four
    // successive values and the curve runs from S to E. For Hermite they are start value, start
    // tangent, end value and end tangent. A is the position along the curve.
    struct SplineCase {
        float P, S, E, N, A, Expected;
    };
    // Double precision in the order of the source, rounded to float once.
    const std::vector<SplineCase> catmull = {
        {0, 1, 3, 2, 0, 1},
        {0, 1, 3, 2, 1, 3},
        {0, 1, 3, 2, 0.5f, 2.125f},
        {0, 1, 3, 2, 0.3f, 1.62100005f},
        {-1, 0.5f, 2, 7, 0.75f, 1.37890625f},
    };
    // At the midpoint the weights are -1/16, 9/16, 9/16 and -1/16, so the third row is (9 + 27 -
    // 2) / 16 = 2.125. The outer values shape the curve but are not on this stretch of it.
    for (const SplineCase& c : catmull) {
        EXPECT_EQ(MathHelper::CatmullRom(c.P, c.S, c.E, c.N, c.A), c.Expected) << c.A;
    }
    const Vector3 p(0, 0, 0), s(1, 2, 0), e(3, 2, 1), n(4, 0, 1);
    // The curve passes exactly through the two inner points at its ends. The vector overload
    // rounds its weights to float first, unlike the scalar one, so the two need not agree in the
    // last digit.
    ExpectExact(MathHelper::CatmullRom(p, s, e, n, 0.0f), s);
    ExpectExact(MathHelper::CatmullRom(p, s, e, n, 1.0f), e);
    // f32 weights at 0.3: -0.0735000074, 0.815500021, 0.289499998, -0.0315000005.
    ExpectExact(MathHelper::CatmullRom(p, s, e, n, 0.3f), Vector3(1.55799997f, 2.21000004f, 0.257999986f));

    // With A = 0.5 the weights for the first row are 0.5, 0.125, 0.5 and -0.125, giving 0.125 + 1
    // = 1.125. The rows with tangents of 100 show that tangents have no effect at either end.
    const std::vector<SplineCase> hermite = {
        {0, 1, 2, 0, 0.5f, 1.125f},
        {1, -2, 3, 4, 0.25f, 0.84375f},
        {0, 0, 1, 0, 0.1f, 0.0280000009f},
        {7, 100, -3, 100, 0, 7},
        {7, 100, -3, 100, 1, -3},
    };
    for (const SplineCase& c : hermite) {
        EXPECT_EQ(MathHelper::Hermite(c.P, c.S, c.E, c.N, c.A), c.Expected) << c.P << " " << c.A;
    }
}

TEST(MathHelperTest, ColourMovesTowardsTargetPerChannel) {
    // Every channel moves by at most 0.125 and stops at its target, so alpha halts at 0.0625. The
    // blue channel goes below zero, which shows that results are not clamped to 0..1.
    const Color moved = MathHelper::MoveTowards(Color(0, 0, 0, 0), Color(1, 0.5f, -1, 0.0625f), 0.125f);
    EXPECT_EQ(moved.r, 0.125f);
    EXPECT_EQ(moved.g, 0.125f);
    EXPECT_EQ(moved.b, -0.125f);
    EXPECT_EQ(moved.a, 0.0625f);
}

TEST(MathHelperTest, PointsOnLineTable) {
    struct Case {
        int X0, Y0, X1, Y1;
        std::vector<Vector2Int> Expected;
    };
    // Points come in rising order of the longer axis, whichever end is given first. This also
    // settles ties: from (0, 0) to (4, 2) the line passes y = 0.5 at x = 1 and the lower cell is
    // taken, so both directions yield the same cells. A single point gives a list of one.
    const std::vector<Case> cases = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // from the low end of the long axis
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {2, 3, 2, 3, {{2, 3}}},
        {3, -1, -2, -1, {{-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}},
        {0, 0, -3, 3, {{-3, 3}, {-2, 2}, {-1, 1}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2Int> points = MathHelper::GetPointsOnLine(c.X0, c.Y0, c.X1, c.Y1);
        // ASSERT, because the loop below indexes Expected by the size of the returned list.
        ASSERT_EQ(points.size(), c.Expected.size()) << c.X0 << "," << c.Y0 << " -> " << c.X1 << "," << c.Y1;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i], c.Expected[i]) << "point " << i;
        }
    }
}

TEST(MathHelperTest, PointsOnLineStepOncePerLongAxisUnit) {
    // Covers flat, steep, falling and vertical lines and one that is almost diagonal. The first
    // has dx = 7 and dy = 3, so it must yield 8 points.
    const int ends[][4] = {{0, 0, 7, 3}, {-5, 4, 6, -9}, {10, 10, -3, 12}, {1, -8, 1, 8}, {0, 0, 100, 99}};
    for (const auto& e : ends) {
        const std::vector<Vector2Int> points = MathHelper::GetPointsOnLine(e[0], e[1], e[2], e[3]);
        const int dx = std::abs(e[2] - e[0]);
        const int dy = std::abs(e[3] - e[1]);
        const bool steep = dy > dx;
        ASSERT_EQ(points.size(), static_cast<size_t>(std::max(dx, dy) + 1));
        const Vector2Int a(e[0], e[1]);
        const Vector2Int b(e[2], e[3]);
        // Either order is accepted, since a line given from its high end comes back reversed.
        // Callers who need to walk from the start must compare the first point.
        EXPECT_TRUE((points.front() == a && points.back() == b) || (points.front() == b && points.back() == a));
        for (size_t i = 1; i < points.size(); ++i) {
            // Along the longer axis the step is exactly +1, so there are no gaps or repeats;
            // across it the step is -1, 0 or 1, so successive cells touch at least at a corner.
            const int along = steep ? points[i].y - points[i - 1].y : points[i].x - points[i - 1].x;
            const int across = steep ? points[i].x - points[i - 1].x : points[i].y - points[i - 1].y;
            EXPECT_EQ(along, 1);
            EXPECT_LE(std::abs(across), 1);
        }
    }
}

// The blur, step by step in Python with float rounding (BoxesForGauss: radius 1 gives boxes 1, 1, 3,
// so box radii 0, 0, 1; radius 2 gives 3, 3, 5, radii 1, 1, 2; radius 6 gives 11, 11, 13):
//
//   def line(src, r):
//       at = lambda i: src[min(max(i, 0), len(src) - 1)]
//       sc = f(1.0 / (2*r + 1)); s = f((r + 1) * src[0])
//       for j in range(r): s = f(s + at(j))
//       out = []
//       for i in range(len(src)): s = f(s + f(at(i + r) - at(i - r - 1))); out.append(f(s * sc))
//       return out
//
// each pass copying input to output, blurring rows output -> input, then columns input -> output.
TEST(MathHelperTest, GaussianBlurGoldenGrids) {
    const float ninth = 0.111111119f;
    {
        std::vector<float> source(5 * 4, 0.0f);
        // Cells are stored row by row as x + y * width, so this is x = 2, y = 1. At radius 1 just
        // the last box has any width, which spreads the 1 evenly over the 3 by 3 block around it,
        // a ninth per cell.
        source[2 + 1 * 5] = 1.0f;
        std::vector<float> dest;
        // The source is also working space: the row passes write back into it. Callers who still
        // need the original must keep a copy.
        MathHelper::GuassianBlur(source, dest, 5, 4, 1);
        const std::vector<float> expected = {0, ninth, ninth, ninth, 0, 0, ninth, ninth, ninth, 0,
                                             0, ninth, ninth, ninth, 0, 0, 0,     0,     0,     0};
        EXPECT_EQ(dest, expected);
    }
    {
        std::vector<float> source = {0, 2, 4, 1, 3, 3, 0, 2, 4, 1, 1, 3, 0, 2, 4, 4, 1, 3, 0, 2};
        std::vector<float> dest(3, 99.0f);  // resized to the grid
        MathHelper::GuassianBlur(source, dest, 5, 4, 2);
        const std::vector<float> expected = {
            1.72345698f, 1.85185206f, 2.00000024f, 2.1481483f,  2.25925946f, 1.83209896f, 1.90370393f,
            2.00000024f, 2.09629655f, 2.18024707f, 1.94074094f, 1.9555558f,  2.00000024f, 2.0444448f,
            2.10123444f, 2.04938293f, 2.00740767f, 2.00000024f, 1.99259281f, 2.02222204f};
        // The vectors are compared bit for bit. The running sum collects rounding errors in a
        // fixed order, so reordering passes or summing each window afresh can break this without
        // the blur being mathematically different.
        EXPECT_EQ(dest, expected);
    }
    {
        // A radius far larger than the grid reads the edge values instead of running off the lines.
        std::vector<float> source = {9, 0, 0, 0, 0, 0};
        // The widest box has radius 6 in rows of 3 cells, so most reads fall outside and repeat
        // the edge value. That keeps the total weight at 1 but draws the result towards the edges.
        std::vector<float> dest;
        MathHelper::GuassianBlur(source, dest, 3, 2, 6);
        const std::vector<float> expected = {2.05820513f, 2.04675484f, 2.03530502f,
                                             2.05558991f, 2.04415393f, 2.0327189f};
        EXPECT_EQ(dest, expected);
    }
}

TEST(MathHelperTest, GaussianBlurEdgeCases) {
    const std::vector<float> grid = {1, 2, 3, 4, 5, 6};
    // A copy, because the blur writes into its source and grid is needed intact for the
    // comparison.
    std::vector<float> source = grid;
    std::vector<float> dest;
    MathHelper::GuassianBlur(source, dest, 3, 2, 0);
    EXPECT_EQ(dest, grid) << "radius 0 is three boxes of size 1";

    std::vector<float> wrong = {1, 2, 3};
    // Three values cannot form a 2 by 2 grid. The call must then change nothing: the source is not
    // blurred and the destination is not even resized.
    std::vector<float> untouched = {7};
    MathHelper::GuassianBlur(wrong, untouched, 2, 2, 1);
    EXPECT_EQ(wrong, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(untouched, (std::vector<float>{7}));

    // Averaging equal values must give the same value, edges included, which fails if the weights
    // do not add up to 1. Radius 3 also makes box sizes whose reciprocals are not exact in float,
    // hence the tolerance of EXPECT_FLOAT_EQ.
    std::vector<float> flat(4 * 3, 0.5f);
    MathHelper::GuassianBlur(flat, dest, 4, 3, 3);
    for (float value : dest) EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST(MathHelperTest, SwapExchanges) {
    // Swap works on references, so the callers' own variables change; int and std::string show
    // that it is not tied to numbers.
    int a = 1, b = 2;
    MathHelper::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    std::string s = "left", t = "right";
    MathHelper::Swap(s, t);
    EXPECT_EQ(s, "right");
    EXPECT_EQ(t, "left");
}

}  // namespace
}  // namespace qv
