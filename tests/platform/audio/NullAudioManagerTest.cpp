/*
 * Drives the silent audio manager through engine frames and checks what it reports: which sounds
 * are playing, their gain and pan, and the calls it recorded. The fixture resets the engine, then
 * gives a new manager a small in-memory table. Time moves only through RunFrames, so a sound runs
 * out or sends its finished notice only after a test has run frames. A handle addresses one sound,
 * while group names and buses can address several. Listeners are tied to an object or a shared
 * flag, which decides whether a notice still reaches them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/NullAudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace qv::audiotest {
namespace {

// Each variation gives its length, so the tests need no WAV files. A play lasts its length over
// its pitch: Knock is 1 s long at a fixed pitch of 2 and ends after 0.5 s, like Hit. Wobble names
// no bus and lands on the default, SFX, which the repeat test relies on when it lists that bus.
constexpr const char* TABLE = R"({"groups": {
    "Hit": {"bus": "SFX", "variations": [{"file": "Hit_1.wav", "length": 0.5}, {"file": "Hit_2.wav", "length": 0.5}]},
    "Knock": {"bus": "SFX", "pitch": [2, 2], "variations": [{"file": "Knock.wav", "length": 1}]},
    "Click": {"bus": "UI", "volume": 0.5, "variations": [{"file": "Click.wav", "length": 0.1}]},
    "Rain": {"bus": "Ambient", "loop": true, "variations": [{"file": "Rain.wav", "length": 0.2}]},
    "Wobble": {"pitch": [0.5, 1.5], "variations": [{"file": "W1.wav", "length": 1}, {"file": "W2.wav", "length": 1}, {"file": "W3.wav", "length": 1}]}
  }})";

class NullAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        _audio = std::make_unique<NullAudioManager>();
        SoundTable table;
        ASSERT_TRUE(table.LoadText(TABLE, "test", ""));
        _audio->SetTable(std::move(table));
    }
    void TearDown() override {
        _audio.reset();
        Engine::Reset();
    }

    // Frames of exactly 0.1 s, so clip lengths fall on known frames.
    static void Seconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / 0.1f)), 0.1); }

    std::unique_ptr<NullAudioManager> _audio;
};

// A refused play returns a false value and starts nothing. Three rounds show that logging is tied
// to the name: three tries of "Nope" leave one line, as do three of "Other", and the empty name
// has its own message.
TEST_F(NullAudioManagerTest, EmptyAndUnknownNamesPlayNothingAndAreLoggedOncePerName) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(_audio->PlaySound("Nope"));
        EXPECT_FALSE(_audio->PlaySound(""));
        EXPECT_FALSE(_audio->PlaySoundAt("Other", Vector3(1, 2, 3)));
    }
    EXPECT_EQ(log.Count("\"Nope\""), 1u);
    EXPECT_EQ(log.Count("\"Other\""), 1u);
    EXPECT_EQ(log.Count("empty sound-group name"), 1u);
    EXPECT_EQ(_audio->PlayingCount(), 0u);
    EXPECT_FALSE(_audio->IsPlaying(SoundHandle{}));
}

// Checks both sides of the end. Hit is still playing after four frames of 0.1 s, and the fifth
// ends it with one notice. Click has a Playing time of 0, so no frame runs before its first check
// and a single frame ends it.
TEST_F(NullAudioManagerTest, ASoundPlaysForItsLengthOverPitchAndThenFinishes) {
    struct Case {
        const char* Group;
        float Playing;  // still playing after this long
        float Over;     // finished after this long
    };
    for (const Case& c : {Case{"Hit", 0.4f, 0.5f}, Case{"Knock", 0.4f, 0.5f}, Case{"Click", 0.0f, 0.1f}}) {
        int finished = 0;
        auto alive = std::make_shared<const bool>(true);
        const SoundHandle sound = _audio->Play(c.Group, {});
        ASSERT_TRUE(sound) << c.Group;
        EXPECT_NE(_audio->OnFinished(sound, [&] { ++finished; }, alive), 0u);
        EXPECT_TRUE(_audio->IsPlaying(sound));
        Seconds(c.Playing);
        EXPECT_TRUE(_audio->IsPlaying(sound)) << c.Group;
        EXPECT_EQ(finished, 0) << c.Group;
        // In float, 0.5f - 0.4f comes out slightly under 0.1, which truncation would turn into no
        // frame at all; the rounding in Seconds makes it one.
        Seconds(c.Over - c.Playing);
        EXPECT_FALSE(_audio->IsPlaying(sound)) << c.Group;
        EXPECT_EQ(finished, 1) << c.Group;
        Seconds(1.0f);
        EXPECT_EQ(finished, 1) << c.Group;
        EXPECT_EQ(_audio->OnFinished(sound, [&] { ++finished; }, alive), 0u) << "a finished sound takes no listener";
    }
}

// Covers both ways to register: bound to an object, or to a shared flag. Hit lasts 0.5 s, the
// listener goes after 0.2 s, and another 0.5 s carries the sound past its end. Only the untouched
// case counts a notice, and afterwards no id is left to remove in any case.
TEST_F(NullAudioManagerTest, AFinishedNoticeNeverReachesAGoneListener) {
    enum class Gone { No, ObjectDestroyed, FlagDropped, FlagFalse, Removed };
    for (Gone gone : {Gone::No, Gone::ObjectDestroyed, Gone::FlagDropped, Gone::FlagFalse, Gone::Removed}) {
        int finished = 0;
        GameObject* listener = GameObject::Create("Listener");
        auto flag = std::make_shared<bool>(true);
        const SoundHandle sound = _audio->Play("Hit", {});
        AudioManager::FinishedId id = 0;
        if (gone == Gone::ObjectDestroyed || gone == Gone::No) {
            id = _audio->OnFinished(sound, *listener, [&] { ++finished; });
        } else {
            id = _audio->OnFinished(sound, [&] { ++finished; }, std::shared_ptr<const bool>(flag));
        }
        Seconds(0.2f);
        if (gone == Gone::ObjectDestroyed) Object::DestroyImmediate(listener);
        // This drops the test's only reference to the flag. The notice stays away only if the
        // manager holds the flag weakly; a strong copy would keep it alive and true.
        if (gone == Gone::FlagDropped) flag.reset();
        if (gone == Gone::FlagFalse) *flag = false;
        if (gone == Gone::Removed) {
            EXPECT_TRUE(_audio->RemoveFinished(id));
        }
        Seconds(0.5f);
        EXPECT_EQ(finished, gone == Gone::No ? 1 : 0) << static_cast<int>(gone);
        EXPECT_FALSE(_audio->RemoveFinished(id));
        if (gone != Gone::ObjectDestroyed) Object::DestroyImmediate(listener);
    }
}

// A stop shows in IsPlaying at once, but the listener waits for the next frame. The three frames
// add up to 0.03 s, less than Click's 0.1 s, so the count of 2 comes from the two Hits alone.
TEST_F(NullAudioManagerTest, StoppingEndsTheSoundAndTheNoticeComesInTheNextStep) {
    auto alive = std::make_shared<const bool>(true);
    int finished = 0;
    const SoundHandle a = _audio->Play("Hit", {});
    const SoundHandle b = _audio->Play("Hit", {});
    const SoundHandle c = _audio->Play("Click", {});
    for (SoundHandle s : {a, b, c}) _audio->OnFinished(s, [&] { ++finished; }, alive);
    _audio->Stop(a);
    EXPECT_FALSE(_audio->IsPlaying(a));
    EXPECT_TRUE(_audio->IsPlaying(b));
    EXPECT_EQ(finished, 0) << "never from inside the call";
    RunFrames(1, 0.01);
    EXPECT_EQ(finished, 1);
    _audio->StopSound("Hit");
    EXPECT_FALSE(_audio->IsPlaying(b));
    EXPECT_TRUE(_audio->IsPlaying(c));
    RunFrames(1, 0.01);
    EXPECT_EQ(finished, 2);
    _audio->Stop(a);  // again, and on a gone sound: nothing
    _audio->Stop(SoundHandle{});
    RunFrames(1, 0.01);
    EXPECT_EQ(finished, 2);
}

// Three seconds is 15 times Rain's clip and 6 times Hit's, so either would have ended without
// looping.
TEST_F(NullAudioManagerTest, LoopsPlayUntilStopped) {
    const SoundHandle rain = _audio->Play("Rain", {});  // looped by its group
    PlayOptions loop;
    loop.Loop = true;
    const SoundHandle hit = _audio->Play("Hit", loop);  // looped by the call
    Seconds(3.0f);
    EXPECT_TRUE(_audio->IsPlaying(rain));
    EXPECT_TRUE(_audio->IsPlaying(hit));
    _audio->Stop(rain);
    _audio->StopSound("Hit");
    RunFrames(1);
    EXPECT_EQ(_audio->PlayingCount(), 0u);
}

// The gain falls linearly with frame time: 0.1 s frames in a 0.5 s fade give 0.8, 0.6, 0.4 and
// 0.2, and the fifth frame stops the sound. The last fade has zero length and must end the sound
// without running a frame.
TEST_F(NullAudioManagerTest, FadeOutLowersTheGainToSilenceThenStops) {
    const SoundHandle rain = _audio->PlayLoop("Rain");
    const SoundHandle other = _audio->PlayLoop("Hit");
    RunFrames(1, 0.1);
    _audio->FadeOutSound("Rain", 0.5f);
    std::vector<float> gains;
    for (int i = 0; i < 4; ++i) {
        RunFrames(1, 0.1);
        float gain = 0, pan = 0;
        ASSERT_TRUE(_audio->LastMix(rain, gain, pan)) << i;
        gains.push_back(gain);
    }
    for (size_t i = 0; i < gains.size(); ++i) EXPECT_NEAR(gains[i], 1.0f - 0.2f * static_cast<float>(i + 1), 1e-3) << i;
    RunFrames(1, 0.1);
    EXPECT_FALSE(_audio->IsPlaying(rain));
    EXPECT_TRUE(_audio->IsPlaying(other)) << "a fade by name touches only that group";
    // A fade of nothing, or of zero length, ends at once.
    _audio->FadeOutSound("Rain", 0.5f);
    _audio->FadeOutSound("Hit", 0.0f);
    EXPECT_FALSE(_audio->IsPlaying(other));
}

// The list follows the order of starting, so Hit comes before Knock although Click began between
// them on another bus. Which Hit file plays is drawn, so either is accepted.
TEST_F(NullAudioManagerTest, BusesListAndStopTheirVariations) {
    const SoundHandle hit1 = _audio->Play("Hit", {});
    const SoundHandle click = _audio->Play("Click", {});
    const SoundHandle hit2 = _audio->Play("Knock", {});
    const SoundHandle rain = _audio->PlayLoop("Rain");
    const std::vector<PlayingVariation> sfx = _audio->PlayingOnBus("SFX");
    ASSERT_EQ(sfx.size(), 2u);
    EXPECT_EQ(sfx[0].Sound, hit1);
    EXPECT_EQ(sfx[0].Group, "Hit");
    EXPECT_TRUE(sfx[0].File == "Hit_1.wav" || sfx[0].File == "Hit_2.wav");
    EXPECT_EQ(sfx[1].Sound, hit2);
    EXPECT_EQ(sfx[1].File, "Knock.wav");
    EXPECT_EQ(_audio->PlayingOnBus("UI").size(), 1u);
    EXPECT_TRUE(_audio->PlayingOnBus("Music").empty());

    _audio->StopBus("SFX");
    EXPECT_TRUE(_audio->PlayingOnBus("SFX").empty());
    EXPECT_TRUE(_audio->IsPlaying(click));
    EXPECT_TRUE(_audio->IsPlaying(rain));
    Seconds(0.2f);
    EXPECT_TRUE(_audio->PlayingOnBus("UI").empty()) << "a finished variation leaves its bus";
    EXPECT_EQ(_audio->PlayingOnBus("Ambient").size(), 1u);
}

// Gain is full near the listener; farther out it is MIN_DISTANCE over the distance, times a linear
// factor that reaches zero at MAX_DISTANCE. Pan is the sideways share of the direction: at (3, 0,
// 3) that is 3 / sqrt(18), or sqrt(0.5). At the listener itself there is no direction, and pan is
// 0.
TEST_F(NullAudioManagerTest, PositionalSoundsAreAttenuatedAndPannedFromTheListener) {
    GameObject* ear = GameObject::Create("Ear");
    _audio->SetListener(ear->GetTransform());
    struct Case {
        Vector3 At;
        float Gain;
        float Pan;
    };
    const float m = GroupAudioManager::MIN_DISTANCE;
    const float far = GroupAudioManager::MAX_DISTANCE;
    const Case cases[] = {
        {Vector3(0, 0, 2), 1.0f, 0.0f},
        {Vector3(0, 0, 0), 1.0f, 0.0f},
        {Vector3(10, 0, 0), m / 10.0f * (far - 10.0f) / (far - m), 1.0f},
        {Vector3(-6, 0, 0), m / 6.0f * (far - 6.0f) / (far - m), -1.0f},
        {Vector3(3, 0, 3), m / std::sqrt(18.0f) * (far - std::sqrt(18.0f)) / (far - m), std::sqrt(0.5f)},
        {Vector3(0, 0, -80), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const SoundHandle s = _audio->PlaySoundAt("Knock", c.At);
        // Neither start value is a possible result, so an output that LastMix left unset would
        // fail. No frame runs first: the mix is known as soon as the play starts.
        float gain = -1, pan = -2;
        ASSERT_TRUE(_audio->LastMix(s, gain, pan));
        EXPECT_NEAR(gain, c.Gain, 1e-4) << c.At.x << " " << c.At.z;
        EXPECT_NEAR(pan, c.Pan, 1e-4) << c.At.x << " " << c.At.z;
    }
    // Turned half round, right is left.
    ear->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));
    const SoundHandle s = _audio->PlaySoundAt("Knock", Vector3(10, 0, 0));
    float gain = 0, pan = 0;
    ASSERT_TRUE(_audio->LastMix(s, gain, pan));
    EXPECT_NEAR(pan, -1.0f, 1e-4);
}

// The sound lies 2 units to the camera's right and is heard in full; measured from the origin it
// would be 102 units away.
TEST_F(NullAudioManagerTest, TheDefaultListenerIsTheMainCamera) {
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition(Vector3(100, 0, 0));
    const SoundHandle s = _audio->PlaySoundAt("Knock", Vector3(102, 0, 0));
    float gain = 0, pan = 0;
    ASSERT_TRUE(_audio->LastMix(s, gain, pan));
    EXPECT_FLOAT_EQ(gain, 1.0f);
    EXPECT_FLOAT_EQ(pan, 1.0f);
    // Without any listener a positional sound is heard plainly.
    Object::DestroyImmediate(camera);
    const SoundHandle t = _audio->PlaySoundAt("Knock", Vector3(50, 0, 0));
    ASSERT_TRUE(_audio->LastMix(t, gain, pan));
    EXPECT_FLOAT_EQ(gain, 1.0f);
    EXPECT_FLOAT_EQ(pan, 0.0f);
}

// The position is read again in each frame, so a move needs RunFrames before LastMix shows it.
// Once the object is destroyed the loop keeps playing, with the gain and pan of the last position
// seen.
TEST_F(NullAudioManagerTest, AFollowingSoundMovesWithItsObjectAndStaysWhereItWasLastSeen) {
    GameObject* ear = GameObject::Create("Ear");
    _audio->SetListener(ear->GetTransform());
    GameObject* mill = GameObject::Create("Mill");
    const SoundHandle s = _audio->PlayLoopFollowing("Rain", mill->GetTransform());
    EXPECT_EQ(_audio->Calls().back(), "loop Rain following Mill");
    float gain = 0, pan = 0;
    RunFrames(1);
    ASSERT_TRUE(_audio->LastMix(s, gain, pan));
    EXPECT_FLOAT_EQ(gain, 1.0f);
    mill->GetTransform()->SetPosition(Vector3(-10, 0, 0));
    RunFrames(1);
    ASSERT_TRUE(_audio->LastMix(s, gain, pan));
    EXPECT_FLOAT_EQ(pan, -1.0f);
    const float atTen = gain;
    EXPECT_LT(atTen, 1.0f);
    Object::DestroyImmediate(mill);
    RunFrames(2);
    ASSERT_TRUE(_audio->LastMix(s, gain, pan));
    EXPECT_FLOAT_EQ(gain, atTen);
    EXPECT_FLOAT_EQ(pan, -1.0f);
}

TEST_F(NullAudioManagerTest, MasterVolumeAndPlayVolumeScaleTheGain) {
    _audio->SetMasterVolume(0.5f);
    PlayOptions options;
    options.Volume = 0.5f;
    const SoundHandle s = _audio->Play("Click", options);
    float gain = 0, pan = 0;
    ASSERT_TRUE(_audio->LastMix(s, gain, pan));
    EXPECT_FLOAT_EQ(gain, 0.5f * 0.5f * 0.5f);  // group, play, master
    _audio->SetMasterVolume(0.0f);
    RunFrames(1, 0.01);
    ASSERT_TRUE(_audio->LastMix(s, gain, pan));
    EXPECT_FLOAT_EQ(gain, 0.0f);
    // Values out of range, and NaN, must leave a volume within 0 to 1. A stored NaN would fail
    // both comparisons.
    for (float v : {-1.0f, 2.0f, std::nanf("")}) {
        _audio->SetMasterVolume(v);
        EXPECT_GE(_audio->MasterVolume(), 0.0f);
        EXPECT_LE(_audio->MasterVolume(), 1.0f);
    }
    _audio->ClearCalls();
    _audio->SetMasterVolume(0.5f);
    EXPECT_EQ(_audio->Calls(), std::vector<std::string>{"volume 0.5"});
}

TEST_F(NullAudioManagerTest, CallsAreRecordedAsLines) {
    GameObject* ball = GameObject::Create("Ball");
    _audio->PlaySound("Hit");
    _audio->PlaySound("Click", 0.25f);
    _audio->PlaySoundAt("Knock", Vector3(1, 2, 3));
    _audio->PlaySoundFollowing("Knock", ball->GetTransform());
    _audio->PlayLoop("Rain");
    _audio->StopSound("Hit");
    _audio->FadeOutSound("Rain", 0.5f);
    _audio->StopBus("SFX");
    const std::vector<std::string> expected = {
        "play Hit", "play Click volume 0.25", "play Knock at (1, 2, 3)", "play Knock following Ball", "loop Rain",
        "stop Hit", "fade Rain 0.5", "stop bus SFX"};
    EXPECT_EQ(_audio->Calls(), expected);
}

// The result joins the files drawn with the number of sounds left after each frame. At pitch 1.5 a
// Wobble lasts about 0.67 s and ends in the 14th frame; at 0.5 it lasts 2 s, the whole span of 40
// frames. A different draw of file or pitch can therefore change the string.
TEST_F(NullAudioManagerTest, VariationsAndPitchesRepeatFromRunToRun) {
    auto run = [](NullAudioManager& audio) {
        std::vector<std::string> ends;
        for (int i = 0; i < 12; ++i) {
            audio.Play("Wobble", {});
            audio.Play("Hit", {});
        }
        std::vector<std::string> files;
        for (const PlayingVariation& v : audio.PlayingOnBus("SFX")) files.push_back(v.File);
        // The end times carry the pitch draws.
        std::vector<int> endFrames;
        for (int frame = 0; frame < 40 && audio.PlayingCount() > 0; ++frame) {
            RunFrames(1, 0.05);
            endFrames.push_back(static_cast<int>(audio.PlayingCount()));
        }
        std::string out;
        for (const std::string& f : files) out += f + ",";
        for (int n : endFrames) out += std::to_string(n) + ",";
        return out;
    };
    const std::string first = run(*_audio);
    Engine::Reset();
    auto again = std::make_unique<NullAudioManager>();
    SoundTable table;
    ASSERT_TRUE(table.LoadText(TABLE, "test", ""));
    again->SetTable(std::move(table));
    EXPECT_EQ(run(*again), first);
    EXPECT_NE(first.find("W1.wav"), std::string::npos);
    EXPECT_NE(first.find("W3.wav"), std::string::npos);
    EXPECT_NE(first.find("Hit_2.wav"), std::string::npos);
}

// The manager outlives the reset here. Its table still serves the new play, but the looping Rain
// and its listener are gone, and the old handle must not match the new sound. The 0.6 s then show
// that frames still reach the manager.
TEST_F(NullAudioManagerTest, AnEngineResetDropsTheOldRunsSounds) {
    int finished = 0;
    auto alive = std::make_shared<const bool>(true);
    const SoundHandle s = _audio->PlayLoop("Rain");
    _audio->OnFinished(s, [&] { ++finished; }, alive);
    Engine::Reset();
    const SoundHandle t = _audio->Play("Hit", {});
    EXPECT_TRUE(t);
    EXPECT_FALSE(_audio->IsPlaying(s));
    EXPECT_EQ(_audio->PlayingCount(), 1u);
    Seconds(0.6f);
    EXPECT_FALSE(_audio->IsPlaying(t)) << "the hook is back after the reset";
    EXPECT_EQ(finished, 0);
}

// The notice stops one sound and starts another while the manager is in the middle of its own
// step, so the list of sounds changes under it. The new Click must not be ended by the frame that
// started it, which leaves exactly one sound playing.
TEST_F(NullAudioManagerTest, AListenerMayPlayAndStopFromItsNotice) {
    auto alive = std::make_shared<const bool>(true);
    SoundHandle next;
    const SoundHandle first = _audio->Play("Click", {});
    _audio->OnFinished(first, [&] {
        _audio->StopSound("Rain");
        next = _audio->Play("Click", {});
    }, alive);
    _audio->PlayLoop("Rain");
    Seconds(0.1f);
    EXPECT_TRUE(_audio->IsPlaying(next));
    EXPECT_EQ(_audio->PlayingCount(), 1u);
}

}  // namespace
}  // namespace qv::audiotest
