/*
 * Runs AmbientSoundPlayer frame by frame through engine frame hooks and checks when sounds start,
 * fade and end. A set of weighted sounds goes in through StartSoundsForHole and is spread over
 * channels by ChannelId; a channel picks an entry by weight, plays it, and after the end notice
 * waits out a delay before it picks again. The tests read the outcome from the calls that
 * NullAudioManager records as text and from the player's channel map. Player, clocks and random
 * state are static, so the fixture puts them in a known state before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFlowTest.h"
#include "foundation/TimeHelper.h"
#include "gameflow/AmbientSoundPlayer.h"
#include "gameflow/GameFlowHooks.h"
#include "gameflow/GameScene.h"
#include "platform/audio/NullAudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/LoadDataAsset.h"

namespace qv::gameflowtest {
namespace {

// The lengths decide when the end notices come: birds last 1 s, wind 2 s and sea 3 s, and the
// timings in the tests rest on that. A, B and C last 0.05 s, three frames at 60 a second, so
// hundreds of plays fit into one simulated minute.
constexpr const char* TABLE = R"({"groups": {
    "AMB_Birds": {"bus": "Ambient", "variations": [{"file": "b.wav", "length": 1.0}]},
    "AMB_Wind": {"bus": "Ambient", "variations": [{"file": "w.wav", "length": 2.0}]},
    "AMB_Sea": {"bus": "Ambient", "variations": [{"file": "s.wav", "length": 3.0}]},
    "A": {"bus": "Ambient", "variations": [{"file": "a.wav", "length": 0.05}]},
    "B": {"bus": "Ambient", "variations": [{"file": "b.wav", "length": 0.05}]},
    "C": {"bus": "Ambient", "variations": [{"file": "c.wav", "length": 0.05}]}
  }})";

std::shared_ptr<AudioData> Sound(const std::string& name, int channel, float minDelay, float maxDelay, bool immediately) {
    auto audio = std::make_shared<AudioData>();
    audio->Sound = name;
    audio->ChannelId = channel;
    audio->MinDelay = minDelay;
    audio->MaxDelay = maxDelay;
    audio->StartImmediately = immediately;
    return audio;
}

// The weight belongs to the entry and not to the sound, so one AudioData can stand in two sets
// with different weights. A null sound is passed on unchanged, which a later test relies on.
std::shared_ptr<BackgroundAudioData> Set(const std::vector<std::pair<std::shared_ptr<AudioData>, int>>& entries) {
    auto set = std::make_shared<BackgroundAudioData>();
    for (const auto& [audio, weight] : entries) {
        BackgroundAudioData::AudioDataEntry entry;
        entry.Audio = audio;
        entry.Weighting = weight;
        set->Entries.push_back(entry);
    }
    return set;
}

// The player as the kept game-flow object runs it: the game's clocks step at the start of each
// frame, the ambient step runs before Update, the audio manager steps after LateUpdate.
class AmbientSoundPlayerTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        AmbientSoundPlayer::Reset();
        TimeHelper::ResetClocks();
        // A fixed seed makes the drawn delays and weighted picks the same on each run.
        Random::InitState(1234);
        auto audio = std::make_unique<NullAudioManager>();
        SoundTable table;
        ASSERT_TRUE(table.LoadText(TABLE, "test", ""));
        audio->SetTable(std::move(table));
        // The plain pointer is taken before ownership moves away in the next call; it is good for
        // as long as this manager stays installed.
        _audio = audio.get();
        SetAudioManager(std::move(audio));
        Engine::AddFrameHook(FrameStage::FrameStart, [] {
            TimeHelper::StepForFrame(Time::FrameCount(), Time::RealtimeSinceStartup(), Time::UnscaledDeltaTime(),
                                     Time::DeltaTime());
        });
        Engine::AddFrameHook(FrameStage::BeforeUpdate, [] { AmbientSoundPlayer::Step(); });
    }
    void TearDown() override {
        // Channels live in static state and would otherwise reach the next test; they go before
        // the base fixture is taken down.
        AmbientSoundPlayer::Reset();
        TimeHelper::ResetClocks();
        GameFlowTest::TearDown();
    }

    // Rests on 60 frames a second and rounds to the nearest frame: 0.45 s is 27 frames.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Compares whole lines, so counting "play A" does not pick up "play AMB_Birds".
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(_audio->Calls().begin(), _audio->Calls().end(), line));
    }
    // Gives null when no channel has the number. The channel belongs to the player's map, so the
    // pointer must not be used after a switch of sets has removed that channel.
    AudioChannel* Channel(int number) const {
        const auto& channels = AmbientSoundPlayer::Channels();
        const auto it = channels.find(number);
        return it == channels.end() ? nullptr : it->second.get();
    }
    std::vector<int> ChannelNumbers() const {
        std::vector<int> numbers;
        for (const auto& [number, channel] : AmbientSoundPlayer::Channels()) numbers.push_back(number);
        return numbers;
    }

    NullAudioManager* _audio = nullptr;
};

TEST_F(AmbientSoundPlayerTest, ChannelsStartAtOnceOrAfterTheirFirstWait) {
    const auto set = Set({{Sound("AMB_Birds", 0, 1.0f, 1.0f, true), 1}, {Sound("AMB_Wind", 1, 1.0f, 1.0f, false), 1}});
    AmbientSoundPlayer::StartSoundsForHole(set.get());
    EXPECT_EQ(AmbientSoundPlayer::CurrentSet(), set.get());
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{0, 1}));
    RunFrames(1);
    EXPECT_EQ(Count("play AMB_Birds"), 1u);
    // CanPlay is down while a sound is out and comes back when the channel is due again.
    EXPECT_FALSE(Channel(0)->CanPlay);
    EXPECT_EQ(Channel(0)->CurrentAudio, set->Entries[0].Audio);
    // That makes 55 frames, short of the wind's first wait of 1 s; the 12 frames after it bring
    // the total to 67, past the 60 needed.
    RunSeconds(0.9f);
    EXPECT_EQ(Count("play AMB_Wind"), 0u);
    RunSeconds(0.2f);
    EXPECT_EQ(Count("play AMB_Wind"), 1u);
}

TEST_F(AmbientSoundPlayerTest, AChannelPlaysWaitsAfterTheEndAndPlaysAgain) {
    const auto set = Set({{Sound("AMB_Birds", 0, 0.5f, 0.5f, true), 1}});
    AmbientSoundPlayer::StartSoundsForHole(set.get());
    // Frame by frame: one play at the start, its end after 1 s, then 0.5 s of wait.
    std::vector<int> playsAt;
    // Running single frames and comparing the count around each gives the exact frame of a play,
    // which one long run would hide.
    for (int frame = 1; frame <= 200; ++frame) {
        const size_t before = Count("play AMB_Birds");
        RunFrames(1);
        if (Count("play AMB_Birds") > before) playsAt.push_back(frame);
    }
    ASSERT_GE(playsAt.size(), 2u);
    EXPECT_EQ(playsAt[0], 1);
    // 1 s of sound and 0.5 s of wait at 60 frames a second, give or take the frame the notice lands in.
    EXPECT_GE(playsAt[1] - playsAt[0], 90);
    EXPECT_LE(playsAt[1] - playsAt[0], 93);
    // With a cycle of 90 to 93 frames the third play falls at about frame 181 to 187, and a fourth
    // would come after frame 270.
    EXPECT_EQ(playsAt.size(), 3u) << "three plays in 200 frames";
}

TEST_F(AmbientSoundPlayerTest, WeightsShareThePlaysOut) {
    const auto a = Sound("A", 0, 0.0f, 0.0f, true);
    const auto b = Sound("B", 0, 0.0f, 0.0f, true);
    const auto c = Sound("C", 0, 0.0f, 0.0f, true);
    const auto set = Set({{a, 1}, {b, 1}, {c, 2}});
    AmbientSoundPlayer::StartSoundsForHole(set.get());
    // 1 + 1 + 2, so the expected shares further down are 1/4, 1/4 and 2/4.
    EXPECT_EQ(Channel(0)->TotalWeighting, 4);
    RunSeconds(60.0f);
    const double na = static_cast<double>(Count("play A"));
    const double nb = static_cast<double>(Count("play B"));
    const double nc = static_cast<double>(Count("play C"));
    const double total = na + nb + nc;
    // Keeps the shares meaningful: at 400 plays the standard deviation of a share of 0.5 is 0.025,
    // so the tolerance of 0.05 is two of them. In 3600 frames it allows a cycle of up to 9 frames.
    ASSERT_GT(total, 400.0);
    EXPECT_NEAR(na / total, 0.25, 0.05);
    EXPECT_NEAR(nb / total, 0.25, 0.05);
    EXPECT_NEAR(nc / total, 0.5, 0.05);
}

TEST_F(AmbientSoundPlayerTest, SwitchingSetsFadesWhatGoesAndKeepsWhatStays) {
    const auto birds = Sound("AMB_Birds", 0, 5.0f, 5.0f, true);
    const auto wind = Sound("AMB_Wind", 1, 5.0f, 5.0f, true);
    const auto sea = Sound("AMB_Sea", 2, 5.0f, 5.0f, true);
    const auto first = Set({{birds, 1}, {wind, 1}});
    // The birds are in both sets with another weight, the wind drops out and the sea is new, so
    // one switch covers a channel that stays, one that goes and one that comes.
    const auto second = Set({{birds, 5}, {sea, 3}});
    AmbientSoundPlayer::StartSoundsForHole(first.get());
    RunFrames(2);
    ASSERT_EQ(Count("play AMB_Birds"), 1u);
    ASSERT_EQ(Count("play AMB_Wind"), 1u);
    AudioChannel* kept = Channel(0);

    // From here on the counts cover just what happens after the switch, so a count of 0 for the
    // birds means they were not started again.
    _audio->ClearCalls();
    AmbientSoundPlayer::StartSoundsForHole(second.get());
    EXPECT_EQ(_audio->Calls(), std::vector<std::string>{"fade AMB_Wind 0.5"});
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{0, 2}));
    EXPECT_EQ(Channel(0), kept) << "the channel whose sound is in the new set stays";
    EXPECT_FALSE(kept->CanPlay) << "and its sound plays on";
    ASSERT_EQ(kept->Data.size(), 1u) << "its entries come from the new set alone";
    EXPECT_EQ(kept->Data[0].Weighting, 5);
    EXPECT_EQ(kept->TotalWeighting, 5);
    EXPECT_EQ(Channel(2)->TotalWeighting, 3);

    // The wind dies away over half a second; the birds were never cut.
    RunSeconds(0.45f);
    // 27 frames are 0.45 s, inside the fade of 0.5 s; the next 6 bring it to 0.55 s, past its end.
    EXPECT_EQ(Count("end AMB_Wind"), 0u);
    RunSeconds(0.1f);
    EXPECT_EQ(Count("end AMB_Wind"), 1u);
    EXPECT_EQ(Count("end AMB_Birds"), 0u);
    EXPECT_EQ(Count("play AMB_Birds"), 0u);
    EXPECT_EQ(Count("play AMB_Sea"), 1u);
    // The birds have now had 2 + 27 + 6 + 30 = 65 frames since the first set went in, just over
    // their clip of 1 s. Their wait of 5 s keeps them from playing again here.
    RunSeconds(0.5f);
    EXPECT_EQ(Count("end AMB_Birds"), 1u) << "at the end of its own clip";
}

TEST_F(AmbientSoundPlayerTest, SwitchingBackAndForthNeverPilesUpEntries) {
    const auto birds = Sound("AMB_Birds", 0, 5.0f, 5.0f, true);
    const auto first = Set({{birds, 2}});
    const auto second = Set({{birds, 3}, {Sound("AMB_Sea", 0, 1.0f, 1.0f, false), 1}});
    AmbientSoundPlayer::StartSoundsForHole(first.get());
    RunFrames(2);
    for (int i = 0; i < 4; ++i) {
        AmbientSoundPlayer::StartSoundsForHole(second.get());
        // The kept channel must have its entries replaced: if the new set were added to the old
        // one, the first switch would already leave 3 entries with a total of 6 instead of 2 with
        // a total of 4.
        ASSERT_EQ(Channel(0)->Data.size(), 2u);
        EXPECT_EQ(Channel(0)->TotalWeighting, 4);
        AmbientSoundPlayer::StartSoundsForHole(first.get());
        ASSERT_EQ(Channel(0)->Data.size(), 1u);
        EXPECT_EQ(Channel(0)->TotalWeighting, 2);
    }
}

TEST_F(AmbientSoundPlayerTest, NoSetFadesEveryChannelAndRemovesThem) {
    const auto set = Set({{Sound("AMB_Birds", 0, 1.0f, 1.0f, true), 1},
                          {Sound("AMB_Wind", 1, 1.0f, 1.0f, true), 1},
                          {Sound("AMB_Sea", 2, 9.0f, 9.0f, false), 1}});
    AmbientSoundPlayer::StartSoundsForHole(set.get());
    RunFrames(2);
    _audio->ClearCalls();
    AmbientSoundPlayer::StartSoundsForHole(nullptr);
    // The sea never played, so it has nothing to fade.
    EXPECT_EQ(_audio->Calls(), (std::vector<std::string>{"fade AMB_Birds 0.5", "fade AMB_Wind 0.5"}));
    EXPECT_TRUE(AmbientSoundPlayer::Channels().empty());
    EXPECT_EQ(AmbientSoundPlayer::CurrentSet(), nullptr);
    // 12 s reach past the sea's first wait of 9 s, so a channel that had lived on unseen would
    // show up as a play.
    RunSeconds(12.0f);
    EXPECT_EQ(Count("play AMB_Birds") + Count("play AMB_Wind") + Count("play AMB_Sea"), 0u);
}

TEST_F(AmbientSoundPlayerTest, TheSameSetAgainChangesNothing) {
    const auto set = Set({{Sound("AMB_Birds", 0, 1.0f, 1.0f, true), 1}});
    AmbientSoundPlayer::StartSoundsForHole(set.get());
    RunFrames(1);
    AudioChannel* before = Channel(0);
    _audio->ClearCalls();
    AmbientSoundPlayer::StartSoundsForHole(set.get());
    EXPECT_TRUE(_audio->Calls().empty());
    // The same address shows that the channel was left in place and not rebuilt with equal
    // contents.
    EXPECT_EQ(Channel(0), before);
    EXPECT_EQ(before->Data.size(), 1u);
    AmbientSoundPlayer::StartSoundsForHole(nullptr);
    _audio->ClearCalls();
    // Null after null counts as the same set too, so this second call has nothing to fade.
    AmbientSoundPlayer::StartSoundsForHole(nullptr);
    EXPECT_TRUE(_audio->Calls().empty());
}

TEST_F(AmbientSoundPlayerTest, ARemovedChannelsNoticeIsIgnored) {
    // Wind and sea share channel number 1 on purpose: a notice matched by number alone would reach
    // the wrong channel.
    const auto wind = Sound("AMB_Wind", 1, 0.1f, 0.1f, true);
    const auto sea = Sound("AMB_Sea", 1, 0.1f, 0.1f, true);
    AmbientSoundPlayer::StartSoundsForHole(Set({{wind, 1}}).get());
    RunFrames(1);
    ASSERT_EQ(Count("play AMB_Wind"), 1u);
    AmbientSoundPlayer::StartSoundsForHole(nullptr);
    const auto next = Set({{sea, 1}});
    AmbientSoundPlayer::StartSoundsForHole(next.get());
    RunFrames(1);
    ASSERT_EQ(Count("play AMB_Sea"), 1u);
    AudioChannel* channel = Channel(1);
    ASSERT_FALSE(channel->CanPlay);
    // The wind's fade ends and its notice goes out; the new channel of the same number must not take it.
    RunSeconds(1.0f);
    ASSERT_EQ(Count("end AMB_Wind"), 1u);
    EXPECT_FALSE(channel->CanPlay) << "the sea is still playing";
    EXPECT_EQ(Count("play AMB_Sea"), 1u);
    // The sea has now had 211 frames, about 3.5 s: enough for its clip of 3 s and the wait of 0.1
    // s, but far from a third play at about 6.2 s.
    RunSeconds(2.5f);
    EXPECT_EQ(Count("play AMB_Sea"), 2u) << "its own end still counts";
}

TEST_F(AmbientSoundPlayerTest, WithSoundOffTimersRunAndEveryDueChannelStartsWhenItComesBack) {
    GameData::SetAudioOn(false);
    AmbientSoundPlayer::StartSoundsForHole(Set({{Sound("AMB_Birds", 0, 1.0f, 1.0f, true), 1},
                                                {Sound("AMB_Wind", 1, 1.0f, 1.0f, false), 1}})
                                               .get());
    // The wind's first wait of 1 s runs out while the sound is off. If waits stood still
    // meanwhile, the wind could not start in the single frame that follows the switch back on.
    RunSeconds(1.5f);
    EXPECT_EQ(Count("play AMB_Birds") + Count("play AMB_Wind"), 0u);
    GameData::SetAudioOn(true);
    RunFrames(1);
    EXPECT_EQ(Count("play AMB_Birds"), 1u);
    EXPECT_EQ(Count("play AMB_Wind"), 1u);
}

TEST_F(AmbientSoundPlayerTest, NothingNewStartsWhileASceneFadesOut) {
    GameScene::IsFadingOutScene = true;
    AmbientSoundPlayer::StartSoundsForHole(Set({{Sound("AMB_Birds", 0, 1.0f, 1.0f, true), 1}}).get());
    RunSeconds(1.0f);
    EXPECT_EQ(Count("play AMB_Birds"), 0u);
    GameScene::IsFadingOutScene = false;
    // The fade held the play back without using it up: the channel stayed due, so one frame is
    // enough.
    RunFrames(1);
    EXPECT_EQ(Count("play AMB_Birds"), 1u);
}

TEST_F(AmbientSoundPlayerTest, WeightsThatAddUpToNothingChooseNothing) {
    // The weights add up to 0 and to -2, and neither leaves a range to draw from. The channel
    // stays ready to play instead of being marked as busy.
    for (int weight : {0, -2}) {
        AmbientSoundPlayer::Reset();
        const auto set = Set({{Sound("AMB_Birds", 0, 0.0f, 0.0f, true), weight}, {Sound("AMB_Wind", 0, 0.0f, 0.0f, true), 0}});
        AmbientSoundPlayer::StartSoundsForHole(set.get());
        RunSeconds(1.0f);
        EXPECT_EQ(Count("play AMB_Birds") + Count("play AMB_Wind"), 0u) << weight;
        EXPECT_TRUE(Channel(0)->CanPlay);
    }
}

TEST_F(AmbientSoundPlayerTest, DelaysOfZeroStillCycle) {
    AmbientSoundPlayer::StartSoundsForHole(Set({{Sound("AMB_Birds", 0, 0.0f, 0.0f, false), 1}}).get());
    // The plays fall at about 0, 1, 2 and 3 s, and a fifth could not come before 4 s. The half
    // second at the end absorbs the few frames lost between one clip and the next.
    RunSeconds(3.5f);
    EXPECT_EQ(Count("play AMB_Birds"), 4u) << "at the start, then after each 1 s clip";
}

TEST_F(AmbientSoundPlayerTest, AnUnknownSoundIsTriedAgainEachFrameAndLoggedOnce) {
    LogCapture log;
    AmbientSoundPlayer::StartSoundsForHole(Set({{Sound("AMB_Nothing", 0, 1.0f, 1.0f, true), 1}}).get());
    RunFrames(3);
    // Three frames with the same three calls each: a play that fails, a stop, and a second play
    // that fails as well. The channel stays ready with no current sound, so the next frame tries
    // again, yet the six failures leave one line in the log.
    EXPECT_EQ(_audio->Calls(), (std::vector<std::string>{"play AMB_Nothing", "stop AMB_Nothing", "play AMB_Nothing",
                                                         "play AMB_Nothing", "stop AMB_Nothing", "play AMB_Nothing",
                                                         "play AMB_Nothing", "stop AMB_Nothing", "play AMB_Nothing"}));
    EXPECT_TRUE(Channel(0)->CanPlay);
    EXPECT_EQ(Channel(0)->CurrentAudio, nullptr);
    EXPECT_EQ(log.Count("AMB_Nothing"), 1u);
}

TEST_F(AmbientSoundPlayerTest, EntriesWithoutASoundAreLeftOut) {
    LogCapture log;
    const auto set = Set({{nullptr, 1}, {Sound("AMB_Birds", 3, 1.0f, 1.0f, true), 1}});
    AmbientSoundPlayer::StartSoundsForHole(set.get());
    // The null entry has no ChannelId to file it under, so it makes no channel 0 and leaves just a
    // warning.
    EXPECT_EQ(ChannelNumbers(), std::vector<int>{3});
    EXPECT_EQ(Channel(3)->Data.size(), 1u);
    EXPECT_TRUE(log.Contains("has no sound", LogLevel::Warning));
}

TEST_F(AmbientSoundPlayerTest, TheGameFlowReachesThePlayerThroughItsHooks) {
    AmbientSoundPlayer::Install();
    ASSERT_TRUE(GameFlowHooks::StartSoundsForHole);
    ASSERT_TRUE(GameFlowHooks::AmbientSoundStep);
    const auto set = Set({{Sound("AMB_Birds", 0, 1.0f, 1.0f, true), 1}});
    GameFlowHooks::StartSoundsForHole(set.get());
    EXPECT_EQ(AmbientSoundPlayer::CurrentSet(), set.get());
    // No engine frames run in this test, so the clocks are stepped by hand before the hook is
    // called, in the same order the frame hooks keep.
    TimeHelper::Step(0.05f, 0.05f, 0.05f);
    GameFlowHooks::AmbientSoundStep();
    EXPECT_EQ(Count("play AMB_Birds"), 1u);
}

TEST_F(AmbientSoundPlayerTest, HeadlessRunsRepeatExactly) {
    auto run = [&] {
        // Player, clocks, seed and call log all go back to the same state; anything carried over
        // from the first run could shift the second trace.
        AmbientSoundPlayer::Reset();
        TimeHelper::ResetClocks();
        Random::InitState(99);
        _audio->ClearCalls();
        const auto set = Set({{Sound("AMB_Birds", 0, 0.2f, 1.5f, true), 1},
                              {Sound("AMB_Wind", 0, 0.5f, 2.0f, false), 3},
                              {Sound("AMB_Sea", 1, 0.1f, 3.0f, false), 1}});
        AmbientSoundPlayer::StartSoundsForHole(set.get());
        std::string trace;
        for (int frame = 0; frame < 900; ++frame) {
            const size_t before = _audio->Calls().size();
            RunFrames(1);
            // The frame number is part of the trace, so the same calls one frame later would count
            // as a difference.
            for (size_t i = before; i < _audio->Calls().size(); ++i) trace += std::to_string(frame) + ":" + _audio->Calls()[i] + ";";
        }
        AmbientSoundPlayer::StartSoundsForHole(nullptr);
        // One second outlasts the fade of 0.5 s, so the sounds of this run have ended before the
        // next run begins.
        RunSeconds(1.0f);
        return trace;
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
    // Guards against two empty traces passing as equal: the sea waits 3 s at most, well inside the
    // 900 frames, which are 15 s.
    EXPECT_NE(first.find("play AMB_Sea"), std::string::npos);
}

// The three ambient sets shipped with the game: meadow, coast and rocky courses.
TEST_F(AmbientSoundPlayerTest, TheShippedSetsNameSoundGroupsOfTheTable) {
    Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/assets/audio/SoundGroups.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    LogCapture log;
    for (const char* path : {"audio/ambient/Meadow.json", "audio/ambient/Coast.json", "audio/ambient/Rocky.json"}) {
        const std::shared_ptr<BackgroundAudioData> set = LoadDataAsset<BackgroundAudioData>(path);
        ASSERT_NE(set, nullptr) << path;
        ASSERT_FALSE(set->Entries.empty()) << path;
        bool startsAtOnce = false;
        for (const BackgroundAudioData::AudioDataEntry& entry : set->Entries) {
            ASSERT_NE(entry.Audio, nullptr) << path;
            // Checked against the shipped table read above, since the fixture's audio manager
            // knows just the few groups in TABLE.
            EXPECT_TRUE(table["groups"].contains(entry.Audio->Sound)) << path << ": " << entry.Audio->Sound;
            // An entry with weight 0 would add nothing to its channel's total.
            EXPECT_GE(entry.Weighting, 1) << path;
            EXPECT_LE(entry.Audio->MinDelay, entry.Audio->MaxDelay) << path;
            startsAtOnce = startsAtOnce || entry.Audio->StartImmediately;
        }
        EXPECT_TRUE(startsAtOnce) << path << ": a place should be heard as soon as one arrives";
        // No frames run afterwards, so this checks that the set builds channels without playing
        // anything. From the second path on it is also a switch from the set before.
        AmbientSoundPlayer::StartSoundsForHole(set.get());
        EXPECT_FALSE(AmbientSoundPlayer::Channels().empty()) << path;
    }
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

}  // namespace
}  // namespace qv::gameflowtest
