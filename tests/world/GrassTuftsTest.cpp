/*
 * Checks where grass tufts are planned on a block and how a ball flattens them, without an engine
 * or scene. Plan gets its random draws, its ground ray and its change of coordinates as functions,
 * so each test can script or count them. Whole blocks and split halves take different paths
 * through Plan and are tested apart. Flatten works directly on an array of particles and reports
 * whether it changed any.
 */
#include "world/GrassTufts.h"

#include <gtest/gtest.h>

#include <deque>

#include "foundation/MathHelper.h"

namespace qv {
namespace {

// Draws replayed from lists; Value gives 0 once its list runs out, Range its lower end.
struct ScriptedDraws {
    std::deque<float> Values;
    std::deque<int> Ranges;
    int ValueCalls = 0;
    // Both functions capture `this`, so the ScriptedDraws must outlive the Draws made from it.
    // Calls use up the lists and are counted here, which lets a test look at ValueCalls after Plan
    // has returned.
    GrassTufts::Draws Make() {
        return {[this] {
                    // Counted before the check for an empty list, so draws that fall back to 0
                    // count as well.
                    ++ValueCalls;
                    if (Values.empty()) return 0.0f;
                    const float v = Values.front();
                    Values.pop_front();
                    return v;
                },
                [this](int lo, int) {
                    // The upper end is ignored and scripted numbers are returned as they are, with
                    // no check against the range asked for.
                    if (Ranges.empty()) return lo;
                    const int v = Ranges.front();
                    Ranges.pop_front();
                    return v;
                }};
    }
};

// Hits directly below the origin at height 1, whatever height the ray starts from.
const GrassTufts::GroundRay FLAT_GROUND = [](Vector3 origin) -> std::optional<Vector3> {
    return Vector3(origin.x, 1.0f, origin.z);
};
const GrassTufts::ToSystemSpace SAME_SPACE = [](Vector3 p) { return p; };

// Two rows of three cross at the block's centre (3.5, 4.5): the first varies x, the second z, each
// at 0.17, 0.5 and 0.83 into the block, so tufts 1 and 4 share a position. Height is the ground's
// 1 plus 0.5. The unscripted draws of 0 keep all six candidates at probability 1.
TEST(GrassTuftsTest, WholeBlockGetsSixTuftsFourOfThemReflected) {
    ScriptedDraws draws;
    const std::vector<GrassTuft> tufts =
        GrassTufts::Plan({3, 0, 4}, Quaternion::Identity(), std::nullopt, 1.0f, FLAT_GROUND, SAME_SPACE, draws.Make());
    ASSERT_EQ(tufts.size(), 6u);
    const Vector3 expected[] = {{3.17f, 1.5f, 4.5f}, {3.5f, 1.5f, 4.5f}, {3.83f, 1.5f, 4.5f},
                                {3.5f, 1.5f, 4.17f}, {3.5f, 1.5f, 4.5f}, {3.5f, 1.5f, 4.83f}};
    int reflected = 0;
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(tufts[i].Position.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(tufts[i].Position.y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(tufts[i].Position.z, expected[i].z, 1e-5f) << i;
        EXPECT_EQ(tufts[i].SizeScale, 1.0f);
        // The outer tufts of each row reflect and the middle one does not: indices 0, 2, 3 and 5.
        EXPECT_EQ(tufts[i].Reflective, i % 3 != 1) << i;
        reflected += tufts[i].Reflective ? 1 : 0;
    }
    EXPECT_EQ(reflected, 4);
}

TEST(GrassTuftsTest, TuftRotationsComeFromTheDraws) {
    // The first candidate's v of 0.9 adds a half turn to its yaw, 180 + 85 = 265; the second's 0.1
    // adds nothing, leaving -4. Candidates after these two run on the fallback draws.
    ScriptedDraws draws;
    // Per candidate: keep, v, then pitch and yaw from the ranges.
    draws.Values = {0.0f, 0.9f, 0.0f, 0.1f};
    draws.Ranges = {-7, 85, 3, -4};
    const GrassTufts::Draws d = draws.Make();
    const std::vector<GrassTuft> tufts =
        GrassTufts::Plan({0, 0, 0}, Quaternion::Identity(), std::nullopt, 1.0f, FLAT_GROUND, SAME_SPACE, d);
    ASSERT_GE(tufts.size(), 2u);
    EXPECT_EQ(tufts[0].Rotation, Vector3(-7, 180 + 85, 0));
    EXPECT_EQ(tufts[1].Rotation, Vector3(3, -4 + 0, 0));
}

// The scripted draws are all above 0, so even the lowest, 0.01, must fail against probability 0.
// Rejection has to come before the ray, which saves a cast for tufts that won't be placed.
TEST(GrassTuftsTest, ProbabilityZeroPlacesNothingAndCastsNoRay) {
    ScriptedDraws draws;
    draws.Values = {0.01f, 0.5f, 0.99f, 0.2f, 0.3f, 0.4f};
    int rays = 0;
    const GrassTufts::GroundRay counting = [&rays](Vector3 o) -> std::optional<Vector3> {
        ++rays;
        return o;
    };
    EXPECT_TRUE(GrassTufts::Plan({0, 0, 0}, Quaternion::Identity(), std::nullopt, 0.0f, counting, SAME_SPACE,
                                 draws.Make())
                    .empty());
    EXPECT_EQ(rays, 0);
}

TEST(GrassTuftsTest, CandidateWithoutGroundIsSkipped) {
    ScriptedDraws draws;
    const GrassTufts::GroundRay holes = [](Vector3 o) -> std::optional<Vector3> {
        // The whole second row lies on x = 0.5, as does the middle of the first, so four of the
        // six candidates find no ground.
        if (o.x > 0.4f && o.x < 0.6f) return std::nullopt;  // no ground along the centre line x = 0.5
        return Vector3(o.x, 0.0f, o.z);
    };
    const std::vector<GrassTuft> tufts =
        GrassTufts::Plan({0, 0, 0}, Quaternion::Identity(), std::nullopt, 1.0f, holes, SAME_SPACE, draws.Make());
    EXPECT_EQ(tufts.size(), 2u) << "only the two outer candidates of the first row have ground";
}

// A split half casts a single ray for its three tufts and places all of them from that hit. The
// second is smaller (0.75) and 0.2 lower than the first, and just the first reflects.
TEST(GrassTuftsTest, SplitHalfGrowsAlongItsDiagonal) {
    ScriptedDraws draws;
    std::vector<Vector3> rays;
    const GrassTufts::GroundRay ground = [&rays](Vector3 o) -> std::optional<Vector3> {
        rays.push_back(o);
        return Vector3(o.x, 1.0f, o.z);
    };
    const std::vector<GrassTuft> tufts =
        GrassTufts::Plan({2, 0, 0}, Quaternion::Identity(), 0, 1.0f, ground, SAME_SPACE, draws.Make());
    ASSERT_EQ(rays.size(), 1u);
    // Upper corner 0: a = 45 degrees, the backward vector turned towards corner (0, 0).
    const float s = 0.15f * 0.70710678f;
    // The offset is 0.15 × 0.7071 = 0.1061 on both axes, so the ray starts at about (2.394,
    // 0.394), moved from the cell's centre (2.5, 0.5) towards the corner.
    EXPECT_NEAR(rays[0].x, 2.5f - s, 1e-5f);
    EXPECT_NEAR(rays[0].z, 0.5f - s, 1e-5f);
    EXPECT_NEAR(rays[0].y, 20.0f, 1e-5f);
    ASSERT_EQ(tufts.size(), 3u);
    EXPECT_TRUE(tufts[0].Reflective);
    EXPECT_FALSE(tufts[1].Reflective);
    EXPECT_FALSE(tufts[2].Reflective);
    EXPECT_EQ(tufts[0].SizeScale, 1.0f);
    EXPECT_EQ(tufts[1].SizeScale, 0.75f);
    EXPECT_EQ(tufts[2].Rotation, Vector3(0, 90, 0));
    EXPECT_NEAR(tufts[0].Rotation.y, 45.0f, 1e-5f);
    EXPECT_NEAR(tufts[1].Position.y, tufts[0].Position.y - 0.2f, 1e-5f);
}

// Here the ray comes before the draws, the reverse of a whole block: without ground no random
// value is used up, so ValueCalls stays 0.
TEST(GrassTuftsTest, SplitHalfWithoutGroundGetsNoGrass) {
    ScriptedDraws draws;
    const GrassTufts::GroundRay none = [](Vector3) -> std::optional<Vector3> { return std::nullopt; };
    EXPECT_TRUE(GrassTufts::Plan({0, 0, 0}, Quaternion::Identity(), 2, 1.0f, none, SAME_SPACE, draws.Make()).empty());
    EXPECT_EQ(draws.ValueCalls, 0);
}

TEST(GrassTuftsTest, TuftsAreGivenInTheSystemsSpace) {
    ScriptedDraws draws;
    // The first tuft is at about (50.17, -29.5) in x and z; taking off the system's position (50,
    // 0, -30) leaves (0.17, 0.5). The tolerance is wider than elsewhere because a float near 50
    // keeps fewer digits after the point.
    const GrassTufts::ToSystemSpace shifted = [](Vector3 p) { return p - Vector3(50, 0, -30); };
    const std::vector<GrassTuft> tufts = GrassTufts::Plan({50, 0, -30}, Quaternion::Identity(), std::nullopt, 1.0f,
                                                          FLAT_GROUND, shifted, draws.Make());
    ASSERT_EQ(tufts.size(), 6u);
    EXPECT_NEAR(tufts[0].Position.x, 0.17f, 1e-4f);
    EXPECT_NEAR(tufts[0].Position.z, 0.5f, 1e-4f);
}

// At 0.3 the distance is halfway from 0.1 to 0.5, so the size is halfway from 0.2 to 1.0, which is
// 0.6. Nearer than 0.1 it stays at 0.2, and from 0.5 on nothing changes. Flattening never makes a
// tuft bigger, as the last case shows.
TEST(GrassTuftsTest, BallFlattensGrassByDistance) {
    struct Case {
        float Distance;
        float StartSize;
        float Expected;
        const char* What;
    };
    const Case cases[] = {
        {0.3f, 1.0f, MathHelper::MapValueOntoRange(0.3f, 0.1f, 0.5f, 0.2f, 1.0f), "0.3 away: 0.6 of the start size"},
        {0.05f, 1.0f, 0.2f, "0.05 away: 0.2 of it"},
        {0.5f, 1.0f, 1.0f, "0.5 away: untouched"},
        {0.8f, 1.0f, 1.0f, "beyond: untouched"},
        {0.05f, 0.1f, 0.1f, "already smaller: keeps its size"},
    };
    for (const Case& c : cases) {
        std::vector<Particle> particles(1);
        // The particle is 5 units above the ball's position, yet the results follow Distance
        // alone: height doesn't count.
        particles[0].Position = Vector3(c.Distance, 3.0f, 0.0f);
        particles[0].StartSize = c.StartSize;
        const bool changed = GrassTufts::Flatten(particles, 0, 1, Vector3(0, -2, 0), 1.0f);
        EXPECT_NEAR(particles[0].StartSize, c.Expected, 1e-5f) << c.What;
        // The return value must be true exactly when a size changed, so grass that is out of reach
        // or already small enough gives false.
        EXPECT_EQ(changed, c.Expected != c.StartSize) << c.What;
    }
    // Pins the mapping itself, because the first case takes its expected value from the same
    // helper and would not notice an error in it.
    EXPECT_NEAR(MathHelper::MapValueOntoRange(0.3f, 0.1f, 0.5f, 0.2f, 1.0f), 0.6f, 1e-5f);
}

TEST(GrassTuftsTest, FlatteningTouchesOnlyTheBlocksOwnRange) {
    std::vector<Particle> particles(5);
    for (Particle& p : particles) p.StartSize = 1.0f;
    // The range is half open: 1 to 3 covers particles 1 and 2 and leaves 3 alone.
    EXPECT_TRUE(GrassTufts::Flatten(particles, 1, 3, Vector3::Zero(), 1.0f));
    EXPECT_EQ(particles[0].StartSize, 1.0f);
    EXPECT_EQ(particles[1].StartSize, 0.2f);
    EXPECT_EQ(particles[2].StartSize, 0.2f);
    EXPECT_EQ(particles[3].StartSize, 1.0f);
    // A range past the array's end is cut to it.
    EXPECT_TRUE(GrassTufts::Flatten(particles, 3, 40, Vector3::Zero(), 1.0f));
    EXPECT_EQ(particles[4].StartSize, 0.2f);
}

}  // namespace
}  // namespace qv
