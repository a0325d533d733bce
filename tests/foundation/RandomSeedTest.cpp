#include "foundation/RandomSeed.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace qv {
namespace {

// Expected values come from the step rounded to single precision after every operation, in Python:
//
//   import struct, math
//   def f(x): return struct.unpack('f', struct.pack('f', x))[0]
//   def step(seed):
//       t = f(f(seed * 9301.0) + 49297.0)
//       seed = math.fmod(t, 233280.0)
//       return seed, f(seed / 233280.0)
//
// (Python's double operations rounded to float give the single-precision results exactly for
// +, *, / and fmod.) The second step from seed 0 already differs from double arithmetic: exact
// integers would give 165494, single precision gives 165504.

struct Step {
    float Seed;
    float Draw;
};

struct SequenceCase {
    float Start;
    std::vector<Step> Steps;
};

TEST(RandomSeedTest, SequencesMatchTheSinglePrecisionStep) {
    const std::vector<SequenceCase> cases = {
        {0.0f,
         {{49297.0f, 0.21132116f},
          {165504.0f, 0.709465027f},
          {220544.0f, 0.945404649f},
          {97984.0f, 0.420027435f},
          {206784.0f, 0.886419773f}}},
        {1.0f,
         {{58598.0f, 0.251191705f},
          {127168.0f, 0.545130312f},
          {109312.0f, 0.468587101f},
          {125952.0f, 0.539917707f},
          {229952.0f, 0.985733867f}}},
        {42.0f,
         {{206659.0f, 0.885883927f},
          {190656.0f, 0.817283928f},
          {179520.0f, 0.769547343f},
          {179776.0f, 0.770644724f},
          {228032.0f, 0.977503419f}}},
        {12345.0f,
         {{96384.0f, 0.413168728f},
          {21824.0f, 0.0935528129f},
          {80720.0f, 0.34602195f},
          {130944.0f, 0.561316848f},
          {4544.0f, 0.0194787383f}}},
        {0.5f,
         {{53947.5f, 0.231256425f},
          {29728.0f, 0.127434835f},
          {112640.0f, 0.482853234f},
          {53440.0f, 0.22908093f},
          {208352.0f, 0.89314127f}}},
        // The remainder keeps the sign of t: negative seeds give negative draws.
        {-7.0f,
         {{-15810.0f, -0.0677726343f},
          {-33120.0f, -0.141975313f},
          {-70208.0f, -0.300960213f},
          {-4608.0f, -0.0197530873f},
          {-119472.0f, -0.512139916f}}},
        {-100.0f,
         {{-180963.0f, -0.775733054f},
          {-205696.0f, -0.881755829f},
          {-233216.0f, -0.99972564f},
          {-55168.0f, -0.236488342f},
          {-85536.0f, -0.366666675f}}},
    };
    for (const SequenceCase& c : cases) {
        RandomSeed generator(c.Start);
        EXPECT_EQ(generator.Seed(), c.Start);
        for (size_t i = 0; i < c.Steps.size(); ++i) {
            const float draw = generator.getRandom();
            EXPECT_EQ(generator.Seed(), c.Steps[i].Seed) << "start " << c.Start << ", step " << i;
            EXPECT_EQ(draw, c.Steps[i].Draw) << "start " << c.Start << ", step " << i;
        }
    }
}

TEST(RandomSeedTest, SeedZeroFirstStep) {
    RandomSeed generator(0.0f);
    EXPECT_EQ(generator.getRandom(), 49297.0f / 233280.0f);
    EXPECT_EQ(generator.Seed(), 49297.0f);
}

// The draws follow the sequence above; the ranges map them as
// f(f(float(top - bottom) * r) + bottom), floored for integers.
TEST(RandomSeedTest, IntegerRangesFollowTheSequence) {
    struct Case {
        float Start;
        int Bottom;
        int Top;
        std::vector<int> Expected;
    };
    const std::vector<Case> cases = {
        {0.0f, 0, 10, {2, 7, 9, 4, 8, 8, 3, 8}},
        {1.0f, 0, 10, {2, 5, 4, 5, 9, 5, 5, 6}},
        {42.0f, -5, 5, {3, 3, 2, 2, 4, 4, 2, 2}},
        {12345.0f, 3, 4, {3, 3, 3, 3, 3, 3, 3, 3}},
        // A reversed range walks down from bottom towards top.
        {0.0f, 10, 0, {7, 2, 0, 5, 1, 1, 6, 1}},
        // Negative seeds: the draw is taken one period up (r + 1), so indices stay in the range.
        {-7.0f, 0, 10, {9, 8, 6, 9, 4, 7, 5, 1}},
        {-100.0f, 0, 6, {1, 0, 0, 4, 3, 5, 5, 1}},
    };
    for (const Case& c : cases) {
        RandomSeed generator(c.Start);
        std::vector<int> drawn;
        for (size_t i = 0; i < c.Expected.size(); ++i) drawn.push_back(generator.getIntInRange(c.Bottom, c.Top));
        EXPECT_EQ(drawn, c.Expected) << "start " << c.Start << ", range " << c.Bottom << ".." << c.Top;
    }
}

TEST(RandomSeedTest, FloatRangesAndBoolsFollowTheSequence) {
    RandomSeed generator(0.0f);
    // Draws 0.21132116, 0.709465027, 0.945404649, 0.420027435.
    EXPECT_EQ(generator.getNumInRange(2.0f, 4.0f), 2.0f * 0.21132116f + 2.0f);
    EXPECT_EQ(generator.getNumInRange(-1.0f, 1.0f), 2.0f * 0.709465027f + -1.0f);
    EXPECT_FALSE(generator.getBool());  // 0.945
    EXPECT_TRUE(generator.getBool());   // 0.420
    EXPECT_EQ(generator.Seed(), 97984.0f) << "four calls, four steps";

    // A negative seed's draws can fall below bottom; only integer draws are folded back.
    RandomSeed negative(-7.0f);
    EXPECT_EQ(negative.getNumInRange(10.0f, 20.0f), 10.0f * -0.0677726343f + 10.0f);
    EXPECT_LT(RandomSeed(-7.0f).getNumInRange(10.0f, 20.0f), 10.0f);
    EXPECT_TRUE(RandomSeed(-7.0f).getBool());
}

TEST(RandomSeedTest, EveryCallAdvancesExactlyOneStep) {
    RandomSeed plain(321.0f);
    std::vector<float> seeds;
    for (int i = 0; i < 8; ++i) {
        plain.getRandom();
        seeds.push_back(plain.Seed());
    }
    RandomSeed mixed(321.0f);
    std::vector<float> mixedSeeds;
    for (int i = 0; i < 2; ++i) {
        mixed.getRandom();
        mixedSeeds.push_back(mixed.Seed());
        mixed.getNumInRange(-3.0f, 8.0f);
        mixedSeeds.push_back(mixed.Seed());
        mixed.getIntInRange(0, 100);
        mixedSeeds.push_back(mixed.Seed());
        mixed.getBool();
        mixedSeeds.push_back(mixed.Seed());
    }
    EXPECT_EQ(mixedSeeds, seeds);
}

TEST(RandomSeedTest, SameSeedSameSequence) {
    for (float start : {0.0f, 17.0f, 98765.0f, -3.5f}) {
        RandomSeed a(start);
        RandomSeed b(start);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(a.getIntInRange(0, 50), b.getIntInRange(0, 50)) << start;
            ASSERT_EQ(a.getNumInRange(-1.0f, 1.0f), b.getNumInRange(-1.0f, 1.0f)) << start;
            ASSERT_EQ(a.getBool(), b.getBool()) << start;
        }
    }
}

TEST(RandomSeedTest, IntegerDrawsNeverReachTopAndNeverFallBelowBottom) {
    for (float start : {0.0f, 1.0f, 42.0f, 0.25f, -1.0f, -7.0f, -12345.5f, 1e9f, -1e9f}) {
        RandomSeed generator(start);
        for (int i = 0; i < 2000; ++i) {
            const int index = generator.getIntInRange(0, 10);
            ASSERT_GE(index, 0) << "start " << start << ", draw " << i;
            ASSERT_LT(index, 10) << "start " << start << ", draw " << i;
        }
    }
}

// Single precision makes the sequence short: from seed 0 the state comes back to 0 after 36 steps
// (the same step iterated in the Python above). Double arithmetic would not repeat this soon.
TEST(RandomSeedTest, SeedZeroRepeatsAfterThirtySixSteps) {
    RandomSeed generator(0.0f);
    for (int i = 1; i <= 36; ++i) {
        generator.getRandom();
        if (i < 36) {
            ASSERT_NE(generator.Seed(), 0.0f) << "step " << i;
        }
    }
    EXPECT_EQ(generator.Seed(), 0.0f);
}

TEST(RandomSeedTest, NegativeDrawThatRoundsUpToOneStillStaysBelowTop) {
    // -5.3001833 * 9301 rounds to -49297.00390625, so t = seed = -1/256 and r = -1.67e-8; r + 1 rounds to
    // exactly 1 in single precision, which unguarded would give top itself.
    RandomSeed generator(-5.30018330f);
    EXPECT_EQ(generator.getIntInRange(0, 10), 9);
    EXPECT_EQ(generator.Seed(), -0.00390625f);
}

TEST(RandomSeedTest, DegenerateAndExtremeIntegerRanges) {
    struct Case {
        float Start;
        int Bottom;
        int Top;
        int Low;
        int High;
    };
    const std::vector<Case> cases = {
        {0.0f, 5, 5, 5, 5},
        {0.0f, 5, 6, 5, 5},
        {0.0f, 3, -3, -3, 3},
        {42.0f, INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {-7.0f, INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {42.0f, INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {std::numeric_limits<float>::quiet_NaN(), 0, 10, 0, 0},
        {std::numeric_limits<float>::infinity(), 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        RandomSeed generator(c.Start);
        for (int i = 0; i < 50; ++i) {
            const int value = generator.getIntInRange(c.Bottom, c.Top);
            ASSERT_GE(value, c.Low) << c.Start << " " << c.Bottom << ".." << c.Top;
            ASSERT_LE(value, c.High) << c.Start << " " << c.Bottom << ".." << c.Top;
        }
    }
}

}  // namespace
}  // namespace qv
