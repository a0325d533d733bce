/*
 * Checks the float vectors and their integer counterparts against values that can be worked out by
 * hand, with the 2D, 4D and integer versions covered beside the 3D ones. Particular weight lies on
 * vectors too short to have a direction, on parallel and opposite pairs, and on steps that must
 * stop at their target. A tolerance of 0 marks results that have to match without rounding error,
 * while larger ones allow for roots and trigonometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathExpect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"
#include "platform/math/Vector4.h"

namespace qv {
namespace {

TEST(Vector3, NormalizingATinyVectorGivesZeroNotNaN) {
    // A length of 1e-5 still gives zero, while 2e-5 below is normalised, so the cut-off lies
    // between them. The entry with three parts of 5e-6 has a length of about 8.7e-6 and falls
    // under it as well.
    const std::vector<Vector3> tiny = {
        {0, 0, 0}, {1e-6f, 0, 0}, {1e-5f, 0, 0}, {5e-6f, 5e-6f, 5e-6f}, {0, -1e-30f, 0}, {Mathf::Epsilon, 0, 0},
    };
    for (Vector3 v : tiny) {
        // Normalized returns a new vector and leaves v alone, so the same v can then be passed
        // through the in-place version.
        Vector3 n = v.Normalized();
        EXPECT_EQ(n.x, 0.0f);
        EXPECT_EQ(n.y, 0.0f);
        EXPECT_EQ(n.z, 0.0f);
        v.Normalize();
        EXPECT_EQ(v.SqrMagnitude(), 0.0f);
    }
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).Normalized(), Vector3::Right(), 1e-6f));
    EXPECT_NEAR(Vector3(3, -4, 12).Normalized().Magnitude(), 1.0f, 1e-6f);

    EXPECT_EQ(Vector2(1e-6f, 1e-6f).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_TRUE(Near(Vector2(0, -3).Normalized(), Vector2::Down(), 1e-6f));
    EXPECT_EQ(Vector4(1e-6f, 0, 0, 1e-6f).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vector4(1, 2, 3, 4).Normalized().Magnitude(), 1.0f, 1e-6f);
}

// The first three products run round one cycle of the axes. Swapping the operands negates the
// result, which the last line shows.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Up()), Vector3::Left());
}

// The unnamed namespace keeps this apart from the struct of the same name in MathfTest.cpp, which
// has other fields.
struct AngleCase {
    Vector3 from, to;
    float degrees;
};

TEST(Vector3, AngleIsInDegreesAndZeroForVectorsWithoutDirection) {
    // For (2, 0, 0) and (-1, 1.732, 0) the cosine is -2 / (2 * 2) = -0.5, so the angle is 120. A
    // length of 1e-20 counts as no direction and gives 0, but 1e-4 must still give a true angle.
    const std::vector<AngleCase> cases = {
        {Vector3::Forward(), Vector3::Right(), 90},    {Vector3::Forward(), Vector3::Back(), 180},
        {Vector3::Forward(), {0, 0, 5}, 0},            {{1, 1, 0}, {1, 0, 0}, 45},
        {{2, 0, 0}, {-1, 1.7320508f, 0}, 120},         {Vector3::Zero(), Vector3::Forward(), 0},
        {{1e-20f, 0, 0}, Vector3::Up(), 0},            {{1e-4f, 0, 0}, {0, 1e-4f, 0}, 90},
        {{1, 2, 3}, {1.0000001f, 2, 3}, 0},
    };
    for (const AngleCase& c : cases) {
        const float a = Vector3::Angle(c.from, c.to);
        // For nearly equal vectors the computed cosine can round to just above 1, where std::acos
        // returns NaN.
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.degrees, 2e-2f) << ::testing::PrintToString(c.from) << " " << ::testing::PrintToString(c.to);
    }
}

TEST(Vector3, SignedAngleTakesTheSignOfTheTurnAboutTheAxis) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    // Looking along the opposite axis reverses the sense of the same turn, so only the sign
    // changes.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90.0f, 1e-4f);
    // In 2D no axis is needed: a turn from +x towards +y is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f, 0.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    // The second vector need not be a unit: 6 / 4 = 1.5 times (2, 0, 0) gives (3, 0, 0).
    // Projecting on zero gives zero, not 0 / 0.
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 0}, {2, 0, 0}), {3, 0, 0}, 1e-6f));
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 0}, Vector3::Zero()), Vector3::Zero(), 0.0f));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 7, 0}), {3, 0, 5}, 1e-6f));
    // The dot product is -1, so twice the normal is added: (1, -1, 0) becomes (1, 1, 0).
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}, 1e-6f));
    // The normal points along with or against the incoming vector to the same effect, since its
    // sign cancels out.
    EXPECT_TRUE(Near(Vector3::Reflect({0, 0, 2}, Vector3::Back()), {0, 0, -2}, 1e-6f));
    EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::Up()), {1, 1}, 1e-6f));
}

TEST(Vector3, LerpClampsAndSlerpTurnsWhileBlendingLength) {
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), {10, 20, 30}, 0.0f));
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1.0f), {0, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {1, 2, 3}, 2.0f), {2, 4, 6}, 1e-6f));
    EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {4, 8}, 0.25f), {1, 2}, 1e-6f));

    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 0.5f), {h, 0, h}, 1e-5f));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 7.0f), Vector3::Right(), 1e-5f));
    // Direction and length are blended separately: half-way between lengths 2 and 4 is 3. A
    // straight blend would cut the corner and give about 2.24.
    EXPECT_NEAR(Vector3::Slerp(Vector3::Forward() * 2, Vector3::Right() * 4, 0.5f).Magnitude(), 3.0f, 1e-5f);
    // Unclamped, 1.5 times the 90 degrees between the vectors is 135.
    EXPECT_NEAR(Vector3::Angle(Vector3::SlerpUnclamped(Vector3::Forward(), Vector3::Right(), 1.5f), Vector3::Forward()),
                135.0f, 1e-3f);
    // Opposite directions still give a unit vector at right angles half-way.
    const Vector3 mid = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    // A straight blend of opposite vectors would pass through zero here. The plane of the turn is
    // left open, so only length and angle are tested.
    EXPECT_NEAR(mid.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(mid, Vector3::Forward()), 0.0f, 1e-5f);
    // Without a direction it falls back to a straight blend.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Zero(), {0, 4, 0}, 0.25f), {0, 1, 0}, 1e-6f));
}

TEST(Vector3, MoveAndRotateTowardsStopAtTheTarget) {
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0}, 1e-6f));
    EXPECT_TRUE(Near(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3.0f), {10, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4.0f), {0, 4}, 1e-6f));

    // The turn limit is in radians here, unlike the degrees of Quaternion::RotateTowards. The
    // length has its own limit: from 1 towards 3 by at most 0.5 gives 1.5.
    const Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 3, Mathf::PI / 4, 0.5f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(turned.Magnitude(), 1.5f, 1e-5f);
    // With both limits larger than needed, direction and length arrive together without passing
    // the target.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 3, 10.0f, 10.0f),
                     Vector3::Right() * 3, 1e-5f));
}

TEST(Vector3, ClampMagnitudeKeepsDirection) {
    // The length is 50, so the vector is scaled by 5 / 50 = 0.1. The next one is already short
    // enough and must come back unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 30, 40}, 5), {0, 3, 4}, 1e-5f));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 0}, 5), {0, 3, 0}, 0.0f));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({30, 40}, 5), {3, 4}, 1e-5f));
}

TEST(Vector3, SmoothDampArrivesWithoutOvershootAndObeysMaxSpeed) {
    Vector3 p(0, 0, 0);
    Vector3 velocity;
    const Vector3 target(3, -4, 12);
    for (int step = 0; step < 600; ++step) {
        p = Vector3::SmoothDamp(p, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // The start is the origin, so target is also the direction of travel. The dot product
        // stays negative before the target and turns positive once p has passed it.
        ASSERT_LE(Vector3::Dot(p - target, target), 1e-4f) << step;  // never past the target
    }
    EXPECT_TRUE(Near(p, target, 1e-3f));

    p = Vector3::Zero();
    // Cleared because velocity carries over from call to call, and the second run must start at
    // rest.
    velocity = Vector3::Zero();
    for (int step = 0; step < 60; ++step) p = Vector3::SmoothDamp(p, {0, 0, 100}, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(p.Magnitude(), 2.05f);

    velocity = {1, 2, 3};
    // A zero time step must leave both the position and the stored velocity as they were.
    EXPECT_TRUE(Near(Vector3::SmoothDamp({1, 1, 1}, {5, 5, 5}, velocity, 0.2f, Mathf::Infinity, 0.0f), {1, 1, 1}, 0.0f));
    EXPECT_TRUE(Near(velocity, {1, 2, 3}, 0.0f));

    Vector2 v2;
    Vector2 q(0, 0);
    for (int step = 0; step < 600; ++step) q = Vector2::SmoothDamp(q, {8, -6}, v2, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(Near(q, {8, -6}, 1e-3f));
}

TEST(Vector3, OrthoNormalizeGivesAUnitPerpendicularPair) {
    struct Case {
        Vector3 normal, tangent;
    };
    // Apart from the first, these pairs are parallel, opposite or contain a zero vector, so a
    // missing direction has to be made up. Only unit length and a right angle are required of it.
    const std::vector<Case> cases = {
        {{0, 2, 0}, {1, 1, 0}}, {{0, 0, 3}, {0, 0, 1}}, {{1, 1, 1}, {-1, -1, -1}}, {{0, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 0}},
    };
    // Copied on purpose: OrthoNormalize writes its results into its arguments, and the table is
    // const.
    for (Case c : cases) {
        Vector3::OrthoNormalize(c.normal, c.tangent);
        EXPECT_NEAR(c.normal.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(c.tangent.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(c.normal, c.tangent), 0.0f, 1e-5f);
    }
    Vector3 n(0, 2, 0), t(1, 1, 0), b(0.3f, 0.2f, -5);
    // The order matters: n keeps its direction, t loses its part along n, (1, 1, 0) to (1, 0, 0),
    // and b loses its parts along both, leaving (0, 0, -5), which becomes Back.
    Vector3::OrthoNormalize(n, t, b);
    EXPECT_TRUE(Near(n, Vector3::Up(), 1e-6f));
    EXPECT_TRUE(Near(t, Vector3::Right(), 1e-6f));
    EXPECT_TRUE(Near(b, Vector3::Back(), 1e-6f));
}

TEST(Vector3, EqualityIsApproximateAndIndexingMatchesFields) {
    // A gap of about 1e-6 counts as equal and one of 1e-4 does not, so == cannot be used to prove
    // an exact result.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.001f));

    Vector3 v(4, 5, 6);
    // Indexing returns a reference, so writing to v[1] changes v.y.
    v[1] = 9;
    EXPECT_EQ(v[0], 4.0f);
    EXPECT_EQ(v.y, 9.0f);
    EXPECT_EQ(v[2], 6.0f);
    Vector4 w(1, 2, 3, 4);
    EXPECT_EQ(w[3], 4.0f);
    EXPECT_TRUE(Near(w.XYZ(), {1, 2, 3}, 0.0f));
    EXPECT_TRUE(Near(Vector3::FromXY({7, 8}), {7, 8, 0}, 0.0f));
    EXPECT_TRUE(Near(Vector3(7, 8, 9).XY(), {7, 8}, 0.0f));
}

TEST(Vector3, ArithmeticAndComponentHelpers) {
    // The first component is 1 + 8 - 0.5 = 8.5. Halves and small whole numbers are exact in
    // floats, which is why the tolerance can be 0.
    EXPECT_TRUE(Near(Vector3(1, 2, 3) + Vector3(4, 5, 6) * 2.0f - Vector3(1, 1, 1) / 2.0f, {8.5f, 11.5f, 14.5f}, 0.0f));
    EXPECT_TRUE(Near(-Vector3(1, -2, 3), {-1, 2, -3}, 0.0f));
    EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18}, 0.0f));
    EXPECT_TRUE(Near(Vector3::Min({1, 5, 3}, {4, 2, 6}), {1, 2, 3}, 0.0f));
    EXPECT_TRUE(Near(Vector3::Max({1, 5, 3}, {4, 2, 6}), {4, 5, 6}, 0.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_TRUE(Near(Vector2(2, 3) * Vector2(4, 5), {8, 15}, 0.0f));
    // The perpendicular is a quarter turn from +x towards +y, the same sense in which the 2D
    // signed angle is positive.
    EXPECT_TRUE(Near(Vector2::Perpendicular({1, 0}), {0, 1}, 0.0f));
}

TEST(VectorInt, ExactArithmeticAndRoundingFromFloats) {
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4) * 2, Vector2Int(7, 10));
    EXPECT_EQ(Vector3Int(1, 2, 3) - Vector3Int(1, 1, 1), Vector3Int(0, 1, 2));
    EXPECT_NE(Vector3Int(1, 2, 3), Vector3Int(1, 2, 4));
    // Halves go to the even neighbour, so 2.5 gives 2 and -2.5 gives -2.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -2.5f}), Vector2Int(2, -2));
    // Floor goes down for negative values, -0.5 to -1, where a plain cast to int would give 0.
    // Whole numbers stay as they are.
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 0.5f, 1.0f}), Vector3Int(-1, 0, 1));
    EXPECT_EQ(Vector3Int::CeilToInt({-0.5f, 0.5f, 1.0f}), Vector3Int(0, 1, 1));
    // Each component is limited by its own pair of bounds: -5 rises to 0, 5 stays and 50 drops to
    // 10.
    EXPECT_EQ(Vector3Int::Clamp({-5, 5, 50}, {0, 0, 0}, {10, 10, 10}), Vector3Int(0, 5, 10));
    EXPECT_FLOAT_EQ(Vector2Int::Distance({0, 0}, {3, 4}), 5.0f);
    // The sum 4 + 9 + 16 stays an integer, so it is compared exactly, while the distance above
    // needs a root and is a float.
    EXPECT_EQ(Vector3Int(2, 3, 4).SqrMagnitude(), 29);
    EXPECT_TRUE(Near(Vector3Int(1, -2, 3).ToVector3(), {1, -2, 3}, 0.0f));
}

}  // namespace
}  // namespace qv
