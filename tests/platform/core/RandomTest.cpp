/*
 * Exercises the shared random generator by seeding it and drawing: equal seeds must replay equal
 * sequences, and each kind of draw must keep to its bounds. The calls are static and share one
 * state, so a test that relies on the sequence seeds it first.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace qv {
namespace {

// Every kind of draw once, as raw numbers.
std::vector<float> DrawAll() {
    std::vector<float> out;
    out.push_back(Random::Value());
    out.push_back(Random::Range(-2.0f, 3.0f));
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    const Vector2 c = Random::InsideUnitCircle();
    const Vector3 s = Random::InsideUnitSphere();
    const Vector3 o = Random::OnUnitSphere();
    const Quaternion q = Random::RotationUniform();
    out.insert(out.end(), {c.x, c.y, s.x, s.y, s.z, o.x, o.y, o.z, q.x, q.y, q.z, q.w});
    return out;
}

TEST(Random, SameSeedSameDraws) {
    for (int seed : {0, 1, -1, 42, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        const std::vector<float> first = DrawAll();
        // Continues the sequence without seeding again, so the replay below is compared over two
        // batches in a row and not just over the first draws.
        const std::vector<float> second = DrawAll();
        Random::InitState(seed);
        EXPECT_EQ(DrawAll(), first);
        EXPECT_EQ(DrawAll(), second);
        EXPECT_NE(first, second);
    }
    Random::InitState(1);
    const std::vector<float> one = DrawAll();
    Random::InitState(2);
    EXPECT_NE(DrawAll(), one);
}

TEST(Random, IntRangeExcludesMax) {
    struct Case {
        int Min;
        int Max;
    };
    for (const Case c : {Case{0, 10}, Case{-3, 3}, Case{7, 8}, Case{INT_MIN, INT_MAX}, Case{-5, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max);
        Random::InitState(c.Min);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.Min, c.Max);
            ASSERT_GE(v, c.Min);
            ASSERT_LT(v, c.Max);
            seen.insert(v);
        }
        // Widened before subtracting: INT_MAX - INT_MIN is 4294967295, which overflows an int.
        const long long span = static_cast<long long>(c.Max) - c.Min;
        // Only spans 10, 6 and 1 get here; for -3..3 the set must hold the six values -3 to 2.
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value turns up";
        }
    }
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
    const int cases[][2] = {{5, 5}, {5, 3}, {0, INT_MIN}};
    for (const auto& c : cases) {
        EXPECT_EQ(Random::Range(c[0], c[1]), c[0]);
    }
}

TEST(Random, FloatDrawsStayInsideTheirBounds) {
    Random::InitState(7);
    // Each starts at the opposite end, so the first draw replaces both.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
    // Of 20000 even draws about 20 fall below 0.001, so both ends should be reached.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, GeometricDraws) {
    Random::InitState(99);
    Vector3 sphereMean;
    Vector3 rotatedMean;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const Vector2 c = Random::InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        const Vector3 s = Random::InsideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
        const Vector3 o = Random::OnUnitSphere();
        ASSERT_NEAR(o.Magnitude(), 1.0f, 1e-5f);
        sphereMean = sphereMean + o / static_cast<float>(n);
        const Quaternion q = Random::RotationUniform();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        // Uniform rotations send one fixed vector to uniform directions, so this mean must shrink
        // as well. For 4000 unit vectors its typical length is 1/sqrt(4000), about 0.016, well
        // under the limit of 0.06.
        rotatedMean = rotatedMean + (q * Vector3::Forward()) / static_cast<float>(n);
    }
    // Uniform directions average out near the centre.
    EXPECT_LT(sphereMean.Magnitude(), 0.06f);
    EXPECT_LT(rotatedMean.Magnitude(), 0.06f);
}

}  // namespace
}  // namespace qv
