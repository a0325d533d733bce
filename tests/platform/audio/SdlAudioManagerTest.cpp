/*
 * Runs the SDL audio manager on SDL's dummy driver, with real WAV files and real time, and checks
 * which manager the setup function picks. Each test sets the driver name before it opens a
 * manager, because the name is read when audio starts. Sounds end as the device plays them, so the
 * tests poll up to a time limit rather than count frames. Fades are different: they are moved on
 * by engine frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSetup.h"
#include "platform/audio/NullAudioManager.h"
#include "platform/audio/SdlAudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace qv::audiotest {
namespace {

// SDL reads the driver name when its audio starts, so each test sets it first and puts it back after.
class SdlAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        const char* before = std::getenv("SDL_AUDIODRIVER");
        _hadDriver = before != nullptr;
        // The value is copied because the pointer from getenv may no longer hold once setenv has
        // run. The flag keeps an unset variable apart from one set to empty text.
        if (_hadDriver) _driver = before;
    }
    void TearDown() override {
        if (_hadDriver)
            setenv("SDL_AUDIODRIVER", _driver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        Engine::Reset();
    }

    // Steps the manager until the sound ends or the wait runs out; returns whether it ended.
    static bool WaitForEnd(GroupAudioManager& audio, SoundHandle sound, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            // The end is noticed in a step, so each round updates before it asks; the sleep below
            // lets playback go on meanwhile.
            audio.Update();
            if (!audio.IsPlaying(sound)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    bool _hadDriver = false;
    std::string _driver;
};

TEST_F(SdlAudioManagerTest, PlaysOnTheDummyDriverAndReportsTheEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = TempDir("sdl");
    ASSERT_TRUE(WriteWav(dir + "/Short.wav", 0.08f, 22050, 1));
    ASSERT_TRUE(WriteWav(dir + "/Long.wav", 0.3f, 44100, 2));
    std::string error;
    std::unique_ptr<SdlAudioManager> audio = SdlAudioManager::Open(error);
    ASSERT_NE(audio, nullptr) << error;
    EXPECT_EQ(audio->DriverName(), "dummy");
    SoundTable table;
    // The WAV files must exist before this, since a variation given as a bare name takes its
    // length from the file. Missing gives its own length, so the group loads and the absent file
    // only shows when it is played.
    ASSERT_TRUE(table.LoadText(R"({"groups": {
        "Short": {"variations": ["Short.wav"]},
        "Pitched": {"pitch": [1.5, 1.8], "variations": ["Short.wav"]},
        "Long": {"bus": "Ambient", "loop": true, "variations": ["Long.wav"]},
        "Missing": {"variations": [{"file": "Missing.wav", "length": 1}]}
      }})",
                               "test", dir));
    audio->SetTable(std::move(table));

    int finished = 0;
    auto alive = std::make_shared<const bool>(true);
    const SoundHandle shortSound = audio->PlaySoundAt("Short", Vector3(4, 0, 0));
    ASSERT_TRUE(shortSound);
    audio->OnFinished(shortSound, [&] { ++finished; }, alive);
    const SoundHandle pitched = audio->Play("Pitched", {});
    ASSERT_TRUE(pitched);
    const SoundHandle loop = audio->Play("Long", {});
    ASSERT_TRUE(loop);
    EXPECT_TRUE(audio->IsPlaying(shortSound));
    EXPECT_EQ(audio->PlayingOnBus("Ambient").size(), 1u);

    EXPECT_TRUE(WaitForEnd(*audio, shortSound, 3.0));
    EXPECT_TRUE(WaitForEnd(*audio, pitched, 3.0));
    // One more step, so that a notice still waiting after the end was seen is delivered before the
    // count is checked.
    audio->Update();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(audio->IsPlaying(loop)) << "a loop does not end by itself";
    audio->FadeOutSound("Long", 0.05f);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The 0.05 s fade needs about three of these 0.02 s frames; the clock only bounds the wait if
    // the loop never stops.
    while (audio->IsPlaying(loop) && std::chrono::steady_clock::now() < until) {
        RunFrames(1, 0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(audio->IsPlaying(loop));

    LogCapture log;
    EXPECT_FALSE(audio->PlaySound("Missing"));
    EXPECT_FALSE(audio->PlaySound("Missing"));
    EXPECT_EQ(log.Count("Missing.wav"), 1u) << "a clip that does not load is logged once";
}

// Looping sounds keep their channels, so of MIXING_CHANNELS + 5 plays exactly the last five are
// refused, with one log line between them. After the stop and a step the channels can be used
// again, which the final play proves.
TEST_F(SdlAudioManagerTest, ManyAtOnceFillTheChannelsAndTheRestAreRefused) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = TempDir("sdl-many");
    ASSERT_TRUE(WriteWav(dir + "/Loop.wav", 0.1f));
    std::string error;
    std::unique_ptr<SdlAudioManager> audio = SdlAudioManager::Open(error);
    ASSERT_NE(audio, nullptr) << error;
    SoundTable table;
    ASSERT_TRUE(table.LoadText(R"({"groups": {"Loop": {"loop": true, "variations": ["Loop.wav"]}}})", "test", dir));
    audio->SetTable(std::move(table));
    LogCapture log;
    int started = 0;
    for (int i = 0; i < SdlAudioManager::MIXING_CHANNELS + 5; ++i) started += audio->PlaySound("Loop") ? 1 : 0;
    EXPECT_EQ(started, SdlAudioManager::MIXING_CHANNELS);
    EXPECT_EQ(log.Count("no free mixing channel"), 1u);
    audio->StopSound("Loop");
    audio->Update();
    EXPECT_EQ(audio->PlayingCount(), 0u);
    EXPECT_TRUE(audio->PlaySound("Loop")) << "stopped channels are free again";
}

// Opening reports failure through a null pointer and an error text, while the setup function still
// returns a usable manager. Both managers come back as the base type, so a cast tells them apart.
// The earlier failure must not block the later opening in the same process.
TEST_F(SdlAudioManagerTest, NoDeviceFailsCleanlyAndTheSetupFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudioManager::Open(error), nullptr);
    EXPECT_FALSE(error.empty());

    LogCapture log;
    std::unique_ptr<GroupAudioManager> audio = CreateAudioManager(false, TempDir("sdl-none") + "/SoundGroups.json");
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioManager*>(audio.get()), nullptr);
    EXPECT_TRUE(log.Contains("the game runs without sound", LogLevel::Warning));

    // And a device opens again once a driver is there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<GroupAudioManager> windowed = CreateAudioManager(false, TempDir("sdl-none") + "/SoundGroups.json");
    EXPECT_NE(dynamic_cast<SdlAudioManager*>(windowed.get()), nullptr);
}

// The dummy driver would open here, so the silent manager is the result of the headless argument
// and not of a failed device.
TEST_F(SdlAudioManagerTest, HeadlessRunsGetTheSilentBackEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<GroupAudioManager> audio = CreateAudioManager(true, TempDir("sdl-headless") + "/SoundGroups.json");
    EXPECT_NE(dynamic_cast<NullAudioManager*>(audio.get()), nullptr);
}

}  // namespace
}  // namespace qv::audiotest
