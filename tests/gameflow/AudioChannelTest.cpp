/*
 * Checks the arithmetic and timing of an AudioChannel: the weighted choice of an entry, the total
 * weight it rests on, and the random wait between sounds. The weight tests build their channels
 * through WithWeights and hand Pick fixed values of r, so chance plays no part in them. The wait
 * tests depend on process-wide state, the random seed and the TimeHelper clocks, which they set
 * themselves because these are plain tests without a fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/TimeHelper.h"
#include "gameflow/AudioChannel.h"
#include "platform/core/Random.h"

namespace qv::gameflowtest {
namespace {

std::unique_ptr<AudioChannel> WithWeights(const std::vector<int>& weights) {
    auto channel = std::make_unique<AudioChannel>(1.0f);
    for (int w : weights) {
        BackgroundAudioData::AudioDataEntry entry;
        entry.Audio = std::make_shared<AudioData>();
        entry.Weighting = w;
        channel->Data.push_back(entry);
    }
    // Data was filled directly, so the total has to be summed here before Pick or TotalWeighting
    // is used.
    channel->SumWeights();
    return channel;
}

TEST(AudioChannelTest, TheWeightedPickTable) {
    struct Case {
        std::vector<int> Weights;
        int R;
        int Entry;
    };
    // The expected entry is the first whose running sum of weights is greater than r. For 1, 1, 2
    // the sums are 1, 2, 4, so r = 1 gives entry 1 and r = 3 gives entry 2. For 2, -1, 1 they are
    // 2, 1, 2, so r = 2 passes none and falls back to entry 0.
    const Case cases[] = {
        // Three entries weighted 1, 1, 2: r = 4 falls through to entry 0.
        {{1, 1, 2}, 1, 1},
        {{1, 1, 2}, 2, 2},
        {{1, 1, 2}, 3, 2},
        {{1, 1, 2}, 4, 0},
        // A single entry is chosen whatever r is.
        {{3}, 1, 0},
        {{3}, 2, 0},
        {{3}, 3, 0},
        // A weight of 0 is never the first to pass r, except through the fall-through.
        {{0, 2}, 1, 1},
        {{0, 2}, 2, 0},
        {{2, 0, 1}, 1, 0},
        {{2, 0, 1}, 2, 2},
        {{2, 0, 1}, 3, 0},
        {{1, 1, 1, 1}, 1, 1},
        {{1, 1, 1, 1}, 3, 3},
        {{1, 1, 1, 1}, 4, 0},
        // A negative weight among positive ones still adds up as written.
        {{2, -1, 1}, 1, 0},
        {{2, -1, 1}, 2, 0},
    };
    for (const Case& c : cases) {
        const auto channel = WithWeights(c.Weights);
        EXPECT_EQ(channel->Pick(c.R), c.Entry) << "r = " << c.R << ", " << c.Weights.size() << " entries";
    }
}

TEST(AudioChannelTest, NoPositiveTotalWeightPicksNothing) {
    // The total decides, not the single weights: 2 and -5 sum to -3, so even the positive entry
    // cannot be picked.
    const std::vector<std::vector<int>> cases = {{}, {0}, {0, 0}, {-1, 1}, {-3}, {2, -5}};
    for (const std::vector<int>& weights : cases) {
        const auto channel = WithWeights(weights);
        EXPECT_LE(channel->TotalWeighting, 0);
        for (int r : {0, 1, 2}) EXPECT_EQ(channel->Pick(r), -1) << weights.size() << " entries, r = " << r;
    }
}

TEST(AudioChannelTest, TotalsFollowTheEntries) {
    EXPECT_EQ(WithWeights({1, 1, 2})->TotalWeighting, 4);
    EXPECT_EQ(WithWeights({5})->TotalWeighting, 5);
    EXPECT_EQ(WithWeights({})->TotalWeighting, 0);
}

TEST(AudioChannelTest, DelaysAreNeverShorterThanATimerCanRun) {
    // A fixed seed makes the random delays below the same on every run.
    Random::InitState(7);
    struct Case {
        float Min;
        float Max;
    };
    for (const Case& c : {Case{0, 0}, Case{-5, -1}, Case{0, 0.005f}}) {
        for (int i = 0; i < 20; ++i) EXPECT_GE(AudioChannel::RandomDelay(c.Min, c.Max), AudioChannel::MIN_DELAY);
    }
    for (int i = 0; i < 200; ++i) {
        const float d = AudioChannel::RandomDelay(1.0f, 5.0f);
        EXPECT_GE(d, 1.0f);
        EXPECT_LE(d, 5.0f);
    }
}

TEST(AudioChannelTest, AFinishedSoundStartsANewWaitFromItsOwnDelays) {
    TimeHelper::ResetClocks();
    AudioChannel channel(0.01f);
    channel.CanPlay = false;
    channel.CurrentAudio = std::make_shared<AudioData>();
    channel.CurrentAudio->MinDelay = 2.0f;
    channel.CurrentAudio->MaxDelay = 2.0f;
    channel.OnFinished();
    EXPECT_TRUE(channel.CanPlay);
    // Steps the clock to 49 * 0.04 = 1.96 s, just short of the wait. The later steps to 2.0 and
    // 2.04 carry it past the end, so the result does not hang on rounding at exactly 2 s.
    for (int i = 0; i < 49; ++i) TimeHelper::Step(0.04f * static_cast<float>(i + 1), 0.04f, 0.04f);
    EXPECT_FALSE(channel.Timer.Expired()) << "1.96 s of a 2 s wait";
    TimeHelper::Step(2.0f, 0.04f, 0.04f);
    TimeHelper::Step(2.04f, 0.04f, 0.04f);
    EXPECT_TRUE(channel.Timer.Expired());

    // Delays of 0 still give a timer that runs out.
    channel.CurrentAudio->MinDelay = 0.0f;
    channel.CurrentAudio->MaxDelay = 0.0f;
    channel.OnFinished();
    TimeHelper::Step(2.08f, 0.04f, 0.04f);
    EXPECT_TRUE(channel.Timer.Expired());

    // Without a last sound nothing is waited for anew.
    AudioChannel fresh(0.5f);
    fresh.CanPlay = false;
    fresh.OnFinished();
    EXPECT_TRUE(fresh.CanPlay);
    EXPECT_TRUE(fresh.Timer.Running());
    // The clocks outlive this test, so they are put back for whatever runs next in the process.
    TimeHelper::ResetClocks();
}

}  // namespace
}  // namespace qv::gameflowtest
