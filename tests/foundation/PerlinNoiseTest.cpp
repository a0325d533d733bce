/*
 * Pins down PerlinNoise through static calls, with no setup and no state shared between the tests.
 * GetNoise is checked first against exact values, then for range, smoothness and non-finite input.
 * The last tests cover the parts of simplex noise on their own: fastfloor, the permutation and
 * gradient tables, dot and the skew constants.
 */
#include "foundation/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace qv {

namespace {

// Expected values from a separate Python transcription of the reference simplex noise (same tables,
// same double operations in the same order), its four-corner sum rounded to float and mapped as
// f(f(f(32 * f(sum)) + 1) * 0.5) with f() the round-to-float of struct.pack('f', ...).
TEST(PerlinNoiseTest, GoldenValues) {
    struct Case {
        double X, Y, Z;
        float Expected;
    };
    // A corner sum of zero maps to (32 * 0 + 1) * 0.5 = 0.5, so the lattice points in the first
    // rows give exactly the middle.
    const std::vector<Case> cases = {
        {0, 0, 0, 0.5f},
        {1, 2, 3, 0.5f},
        {-1, -2, -3, 0.5f},
        {0.5, 0.5, 0.5, 0.5f},  // on the skewed lattice as well
        {0.1, 0.2, 0.3, 0.817945182f},
        {1.7, -2.3, 4.1, 0.247273564f},
        {-0.3, 0.8, 12.0, 0.653334737f},
        {10.25, 3.5, 7.0, 0.270895064f},
        {123.456, -78.9, 0.001, 0.59914422f},
        {0.25, 0.0, 42.0, 0.813008666f},
        {300.7, 511.2, -1000.5, 0.451875925f},
    };
    for (const Case& c : cases) {
        // Compared without a tolerance, so even a reordered or differently rounded float operation
        // can fail here.
        EXPECT_EQ(PerlinNoise::GetNoise(c.X, c.Y, c.Z), c.Expected) << c.X << ", " << c.Y << ", " << c.Z;
    }
}

TEST(PerlinNoiseTest, StaysInsideZeroToOneAndVaries) {
    float low = 1.0f;
    float high = 0.0f;
    for (int a = 0; a < 40; ++a) {
        for (int b = 0; b < 40; ++b) {
            for (int c = 0; c < 6; ++c) {
                const float value = PerlinNoise::GetNoise(a * 0.37 - 5.0, b * 0.29 - 3.0, c * 1.3 + 0.11);
                ASSERT_GE(value, 0.0f);
                ASSERT_LE(value, 1.0f);
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    }
    // A constant 0.5 would pass the bounds in the loop; these two limits require the samples to
    // spread over most of the range.
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.9f);
}

TEST(PerlinNoiseTest, IsContinuous) {
    // Small steps give small changes (the noise is smooth between lattice points).
    for (double x = -3.0; x < 3.0; x += 0.173) {
        const float a = PerlinNoise::GetNoise(x, 0.4, 17.0);
        const float b = PerlinNoise::GetNoise(x + 1e-4, 0.4, 17.0);
        // A step of 1e-4 may change the value by at most 5e-3, a slope of 50 per unit.
        EXPECT_NEAR(a, b, 5e-3f) << x;
    }
}

TEST(PerlinNoiseTest, NonFiniteInputGivesTheMiddle) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PerlinNoise::GetNoise(std::nan(""), 0, 0), 0.5f);
    EXPECT_EQ(PerlinNoise::GetNoise(0, inf, 0), 0.5f);
    EXPECT_EQ(PerlinNoise::GetNoise(0, 0, -inf), 0.5f);
    const float far = PerlinNoise::GetNoise(1e12, -3e11, 5e15);  // cells beyond the int range: no overflow
    // Comparisons with NaN are false, so these bounds also rule out a NaN result.
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

TEST(PerlinNoiseTest, FastFloorStepsDownAtZeroAndNegativeWholeNumbers) {
    struct Case {
        double X;
        int Expected;
    };
    // Positive input truncates; zero and below truncates and then loses one, so -0.5 gives 0 - 1 =
    // -1 and -1.0 gives -2. Values outside int clamp to its limits, and NaN gives 0.
    const std::vector<Case> cases = {
        {1.5, 1},   {1.0, 1},   {0.25, 0},  {0.0, -1},       {-0.5, -1},       {-1.0, -2},
        {-1.5, -2}, {-2.0, -3}, {7.999, 7}, {3e9, INT_MAX}, {-3e9, INT_MIN}, {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PerlinNoise::fastfloor(c.X), c.Expected) << c.X;
}

TEST(PerlinNoiseTest, TablesAndDot) {
    std::vector<int> sorted(PerlinNoise::p.begin(), PerlinNoise::p.end());
    std::sort(sorted.begin(), sorted.end());
    // A duplicate shifts the sorted order: with two 7s and no 8, sorted[8] would be 7.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i) << "p is a permutation of 0..255";
    EXPECT_EQ(PerlinNoise::p[0], 151);
    EXPECT_EQ(PerlinNoise::p[1], 160);
    EXPECT_EQ(PerlinNoise::p[255], 180);
    // The table is p twice over, so an index up to 511 needs no wrapping: perm[256] is p[0], 151.
    for (int i = 0; i < 512; ++i) ASSERT_EQ(PerlinNoise::perm[i], PerlinNoise::p[i & 255]) << i;

    for (const PerlinNoise::Gradient& g : PerlinNoise::grad3) {
        EXPECT_EQ(std::abs(g[0]) + std::abs(g[1]) + std::abs(g[2]), 2) << "cube edge directions";
    }
    EXPECT_EQ(PerlinNoise::dot(PerlinNoise::grad3[2], 2.0, 3.0, 4.0), -1.0);
    // Different factors per axis expose swapped components: (0, -1, -1) gives -3 - 4 = -7.
    EXPECT_EQ(PerlinNoise::dot(PerlinNoise::grad3[11], 2.0, 3.0, 4.0), -7.0);
    EXPECT_EQ(PerlinNoise::F3, 1.0 / 3.0);
    EXPECT_EQ(PerlinNoise::G3, 1.0 / 6.0);
}

}  // namespace
}  // namespace qv
