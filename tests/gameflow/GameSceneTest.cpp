/*
 * Runs the GameScene component through real scene loads and checks what it does at start-up, on
 * each scene change, on strokes, restarts and every frame. The fixture's scene source builds
 * scenes from their names, Load switches to one and runs a frame, and the tests watch through
 * static events, GameFlowHooks and captured log lines. One GameScene object is kept across loads,
 * while the current hole, score and players are static, so the order of loads within a test
 * matters. A scene change announces itself before the stroke count is zeroed, and several tests
 * rely on handlers seeing the older value or the newly resolved hole.
 */
#include "GameFlowTest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "gameflow/EventLog.h"
#include "gameflow/GA.h"
#include "gameflow/GameFlowHooks.h"
#include "gameflow/GameScene.h"
#include "gameflow/PlayerData.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/NullAudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Localisation.h"

namespace qv::gameflowtest {
namespace {

// Scenes: "Splash" and "Selector" (no course), "Map" (course 0's map), "Map_1" and "Map_2" (its
// holes, each with a ball), "Other_1" (course 1's hole). Every scene holds one game-flow object.
class GameSceneTest : public GameFlowTest {
protected:
    // Replaces the loading of scene files with a function that builds any requested scene in
    // memory. The names agree with those MakeCourse gives: "Map" is a course scene and "Map_2" its
    // second hole.
    void SetUp() override {
        GameFlowTest::SetUp();
        LoadSmallTable();
        Data = std::make_shared<GameData>();
        Data->Courses = {MakeCourse({{.Par = 3}, {.Par = 4}}, "Map"), MakeCourse({{.Par = 2}}, "Other")};
        SceneManager::SetSceneSource([this](const std::string& name, Scene&) {
            GameObject* flow = GameObject::Create("GameFlow");
            // Data is read when a scene is built, so a test may replace it, even with null, before
            // its first Load. It is assigned after AddComponent returns, so start-up work done
            // inside that call would find no catalogue.
            flow->AddComponent<GameScene>()->GameData = Data;
            // An underscore marks a hole scene, and only those get a ball. Whether there is a ball
            // decides if a load counts as a hole attempt.
            if (name.find('_') != std::string::npos) {
                GameObject* ball = GameObject::Create("Ball");
                // Away from the origin, so that the restart test can tell a restored position from
                // a zeroed one.
                ball->GetTransform()->SetPosition(Vector3(1, 2, 3));
            }
            return true;
        });
        GameFlowHooks::FindBall = [] { return GameObject::Find("Ball"); };
    }

    // The frame is part of loading: the tests check the results of a scene change straight after
    // this returns.
    void Load(const std::string& name) {
        SceneManager::LoadScene(name);
        RunFrames(1);
    }

    // Each hook notes its call in the log, so that a LogCapture sees hooks and debug lines in order.
    static void LogHooks() {
        GameFlowHooks::CloudLogin = [] { Log::Info("hook cloud-login"); };
        GameFlowHooks::InitSocial = [](GameData&) { Log::Info("hook social"); };
        GameFlowHooks::InitMultiplayer = [] { Log::Info("hook multiplayer"); };
        GameScene::OnSceneChanged.Add([] { Log::Info("event scene-changed " + SceneManager::ActiveScene().Name()); });
    }

    // Shared with the GameScene component, so tests see the progress and statistics it writes and
    // can alter courses before a load.
    std::shared_ptr<GameData> Data;
};

TEST_F(GameSceneTest, StartUpRunsInOrderAndResolvesTheFirstSceneOnce) {
    // Fixes the processor count, so that nothing start-up derives from it varies with the machine
    // running the test.
    SystemInfo::SetProcessorCountOverride(2);
    // Holes are separated by a bar, with the best score first, so the second hole starts with a
    // best of 5.
    Settings().SetString("course_0", "score:0;time:0;holes:3,0|5,0");
    LogHooks();
    int scoreEvents = 0;
    GameScene::OnScoreChanged.Add([&](int) { ++scoreEvents; });
    std::vector<int> bestsSeenAtSceneChange;
    // Reads the score inside the event. Checking after Load could not show whether the record was
    // read before or after the scene was announced.
    GameScene::OnSceneChanged.Add([&] { bestsSeenAtSceneChange.push_back(Data->Courses[0]->Holes[1]->BestScore); });
    LogCapture log;
    Load("Splash");

    const std::vector<std::string> expected = {"hook cloud-login", "awake", "hook social", "hook multiplayer",
                                               "event scene-changed Splash"};
    std::vector<std::string> seen;
    // Other lines may be logged during start-up, so only the hook and event notes and the exact
    // text "awake" are kept for the comparison of order.
    for (const auto& line : log.Lines())
        if (line.Text.rfind("hook ", 0) == 0 || line.Text.rfind("event ", 0) == 0 || line.Text == "awake")
            seen.push_back(line.Text);
    EXPECT_EQ(seen, expected);
    // The saved progress was in place when the first scene was announced.
    EXPECT_EQ(bestsSeenAtSceneChange, std::vector<int>{5});
    // Start-up sets the stroke count without raising the score event.
    EXPECT_EQ(scoreEvents, 0);

    ASSERT_NE(GameScene::Instance(), nullptr);
    EXPECT_EQ(GameScene::Players.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GameScene::Players[static_cast<size_t>(i)].Index, i);
        EXPECT_EQ(GameScene::Players[static_cast<size_t>(i)].PlayerName, "Player " + std::to_string(i + 1));
    }
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    // Casting to a reference throws if another kind of audio manager is installed, which fails the
    // test at this point.
    auto& audio = dynamic_cast<NullAudioManager&>(Audio());
    // The full list of calls is compared, so the volume has to be set exactly once.
    EXPECT_EQ(audio.Calls(), std::vector<std::string>{"volume 1"});
    // The object is moved out of the scene that created it; otherwise it would go away with that
    // scene on the next load.
    EXPECT_EQ(&GameScene::Instance()->GetGameObject()->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(GameScene::CurrentCourse, nullptr);
    EXPECT_EQ(GameScene::CurrentHole, nullptr);
}

TEST_F(GameSceneTest, LaterScenesDestroyTheirCopyAndReResolveOnTheKeptObject) {
    Load("Splash");
    GameScene* kept = GameScene::Instance();
    // The hooks are attached after the first start-up, so anything they log comes from a start-up
    // that ran a second time.
    LogHooks();
    LogCapture log;
    int changes = 0;
    GameScene::OnSceneChanged.Add([&] { ++changes; });

    Load("Map_2");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GameScene::Instance(), kept);
    // The new scene brought its own GameScene, which has to be gone by the end of the frame that
    // Load runs.
    EXPECT_EQ(FindObjectsOfType<GameScene>().size(), 1u);
    EXPECT_EQ(GameScene::CurrentCourse, Data->Courses[0]);
    EXPECT_EQ(GameScene::CurrentHole, Data->Courses[0]->Holes[1]);
    EXPECT_EQ(GameScene::HoleIndex, 1);
    EXPECT_EQ(GameScene::CourseIndex, 0);
    // Splash has no ball and counted nothing, so this 1 comes from Map_2. Other_1 then makes it 2,
    // and the course map, again without a ball, leaves it there.
    EXPECT_EQ(Data->Stats.HoleAttempts, 1);
    // Start-up ran only once: no second sign-in, no second "awake".
    EXPECT_FALSE(log.Contains("awake"));
    EXPECT_FALSE(log.Contains("hook social"));

    Load("Other_1");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(GameScene::CourseIndex, 1);
    EXPECT_EQ(GameScene::HoleIndex, 0);
    Load("Map");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(GameScene::CurrentCourse, Data->Courses[0]);
    EXPECT_EQ(GameScene::CurrentHole, nullptr);
    EXPECT_EQ(Data->Stats.HoleAttempts, 2);
}

TEST_F(GameSceneTest, StrokesCountAndAreZeroedAfterTheSceneEvent) {
    Load("Map_1");
    std::vector<int> scores;
    GameScene::OnScoreChanged.Add([&](int score) { scores.push_back(score); });
    // Each launch of the ball is one stroke and raises the score event with the new count.
    for (int i = 0; i < 3; ++i) GameFlowHooks::BallLaunched.Invoke();
    EXPECT_EQ(GameScene::CurrentScore(), 3);
    EXPECT_EQ(scores, (std::vector<int>{1, 2, 3}));

    // Starts at -1, so the 3 proves both that the handler ran and that it ran before the count was
    // zeroed. A handler can therefore still read the strokes of the hole being left.
    int scoreAtSceneChange = -1;
    GameScene::OnSceneChanged.Add([&] { scoreAtSceneChange = GameScene::CurrentScore(); });
    Load("Map_2");
    EXPECT_EQ(scoreAtSceneChange, 3);
    EXPECT_EQ(GameScene::CurrentScore(), 0);
    // A scene change sets the count without an event.
    EXPECT_EQ(scores.size(), 3u);

    // Setting the count directly is silent, so whoever shows the score must not rely on the event
    // for it.
    GameScene::SetCurrentScore(7);
    EXPECT_EQ(GameScene::CurrentScore(), 7);
    EXPECT_EQ(scores.size(), 3u);
}

TEST_F(GameSceneTest, LastHoleAndLastCourseFollowTheScenes) {
    Load("Selector");
    Load("Map_2");
    // Leaving Map_2 makes its hole and course the last ones. The next load leaves a scene without
    // either: that clears LastHole, while LastCourse keeps its value.
    Load("Selector");
    EXPECT_EQ(GameScene::LastHole, Data->Courses[0]->Holes[1]);
    EXPECT_EQ(GameScene::LastCourse, Data->Courses[0]);
    Load("Selector");
    EXPECT_EQ(GameScene::LastHole, nullptr);
    EXPECT_EQ(GameScene::LastCourse, Data->Courses[0]);
}

TEST_F(GameSceneTest, ASceneNamedLikeAHoleAndACourseIsTheHole) {
    // The name now fits course 1 as a course scene and course 0 as a hole scene. Looking for
    // courses first would give CourseIndex 1 and no hole.
    Data->Courses[1]->Scene = "Map_1";
    Load("Map_1");
    EXPECT_EQ(GameScene::CurrentHole, Data->Courses[0]->Holes[0]);
    EXPECT_EQ(GameScene::CurrentCourse, Data->Courses[0]);
    EXPECT_EQ(GameScene::CourseIndex, 0);
}

TEST_F(GameSceneTest, ASceneChangeClearsTheFadeAndTheHoleClockAndCountsNoAttemptWithoutABall) {
    Load("Splash");
    // Leftovers of a previous hole, planted so that the next load has something to clear.
    GameScene::IsFadingOutScene = true;
    GameScene::CurrentHoleTime = 12.0f;
    GA::NumSand = 3;
    Load("Map");
    EXPECT_FALSE(GameScene::IsFadingOutScene);
    EXPECT_EQ(GameScene::CurrentHoleTime, 0.0f);
    EXPECT_EQ(GA::NumSand, 0);
    EXPECT_EQ(Data->Stats.HoleAttempts, 0);
}

TEST_F(GameSceneTest, AmbientSoundsSwitchToTheHolesSetOrToNone) {
    auto set = std::make_shared<BackgroundAudioData>();
    Data->Courses[0]->Holes[0]->BackgroundAudio = set;
    std::vector<BackgroundAudioData*> switched;
    GameFlowHooks::StartSoundsForHole = [&](BackgroundAudioData* entries) { switched.push_back(entries); };
    Load("Map_1");
    Load("Map_2");
    Load("Map");
    // The hook is called on each of the three loads, with null where the hole has no set or the
    // scene is no hole. Skipping the null calls would leave it unaware that the first hole's
    // sounds no longer apply.
    EXPECT_EQ(switched, (std::vector<BackgroundAudioData*>{set.get(), nullptr, nullptr}));
}

TEST_F(GameSceneTest, EachCourseSceneTakesItsCoursesFogAndAmbientOrTheHolesOwn) {
    // ResetEverything has no call for the render settings, so this test resets them itself, here
    // and at its end.
    RenderSettings::Reset();
    const Color meadowFog(0.8f, 0.9f, 0.95f, 1.0f);
    const Color meadowAmbient(0.5f, 0.6f, 0.7f, 1.0f);
    const Color desertFog(0.9f, 0.85f, 0.78f, 1.0f);
    const Color desertAmbient(0.6f, 0.55f, 0.5f, 1.0f);
    const Color caveFog(0.1f, 0.1f, 0.2f, 1.0f);
    Data->Courses[0]->Lighting.FogColor = meadowFog;
    Data->Courses[0]->Lighting.AmbientLightColor = meadowAmbient;
    Data->Courses[1]->Lighting.FogColor = desertFog;
    Data->Courses[1]->Lighting.AmbientLightColor = desertAmbient;
    // Only the second hole overrides the lighting. The first hole and the course map have to show
    // the course's colours.
    Data->Courses[0]->Holes[1]->OverrideLighting = true;
    Data->Courses[0]->Holes[1]->Lighting.FogColor = caveFog;

    // The loads are ordered so that the expected fog differs from the one before each time:
    // meadow, desert, cave, meadow. Fog left over from the previous scene would be noticed.
    Load("Map_1");
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::FogColor(), meadowFog);
    EXPECT_EQ(RenderSettings::AmbientLight(), meadowAmbient);
    Load("Other_1");
    EXPECT_EQ(RenderSettings::FogColor(), desertFog) << "another course's hole has that course's sky";
    EXPECT_EQ(RenderSettings::AmbientLight(), desertAmbient);
    Load("Map_2");
    EXPECT_EQ(RenderSettings::FogColor(), caveFog) << "a hole that overrides the lighting uses its own";
    Load("Map");
    EXPECT_EQ(RenderSettings::FogColor(), meadowFog) << "the course map has its course's lighting";
    RenderSettings::Reset();
}

TEST_F(GameSceneTest, RestartingAHolePutsTheBallBackAndClearsTheSheetsInSinglePlay) {
    int ballResets = 0;
    GameFlowHooks::ResetBall = [&] { ++ballResets; };
    Load("Map_1");
    GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    // Moves the ball off its start, so the restart has to bring back the position it had when the
    // scene was loaded.
    ball->GetTransform()->SetPosition(Vector3(9, 9, 9));
    GameFlowHooks::BallLaunched.Invoke();
    GameScene::Players[0].TotalScore = 5;
    GameScene::CurrentHoleTime = 4.0f;
    std::vector<std::string> events;
    GameScene::OnResetMap.Add([&] { events.push_back("reset-map"); });
    GameScene::OnScoreChanged.Add([&](int score) { events.push_back("score " + std::to_string(score)); });

    GameScene::Instance()->ResetGame();
    EXPECT_EQ(ball->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(ballResets, 1);
    // The load counted one attempt and the restart counts another.
    EXPECT_EQ(Data->Stats.HoleAttempts, 2);
    // Unlike a scene change, a restart does raise the score event, and it comes after the reset
    // event.
    EXPECT_EQ(events, (std::vector<std::string>{"reset-map", "score 0"}));
    EXPECT_EQ(GameScene::CurrentScore(), 0);
    EXPECT_EQ(GameScene::CurrentHoleTime, 0.0f);
    EXPECT_EQ(GameScene::Players[0].TotalScore, 0);

    // In a match the total covers several holes, so restarting one must not wipe the sheets. The
    // two match flags are tried one at a time, since either has to be enough.
    GameScene::InPassAndPlay = true;
    GameScene::Players[1].TotalScore = 6;
    GameScene::Instance()->ResetGame();
    EXPECT_EQ(GameScene::Players[1].TotalScore, 6);
    GameScene::InPassAndPlay = false;
    GameScene::InOnlineGame = true;
    GameScene::Instance()->ResetGame();
    EXPECT_EQ(GameScene::Players[1].TotalScore, 6);
}

TEST_F(GameSceneTest, FlagChangesRefreshTheShadowsForOneFrame) {
    Load("Map_1");
    int changedFlags = 0;
    std::vector<bool> asked;
    // Stands in for the flags and returns how many of them changed, which decides whether the
    // shadows need a refresh.
    GameFlowHooks::SetFlagsActive = [&](bool active) {
        asked.push_back(active);
        return changedFlags;
    };
    std::vector<std::string> shadows;
    GameFlowHooks::BeginShadowRefresh = [&] { shadows.push_back("on"); };
    GameFlowHooks::EndShadowRefresh = [&] { shadows.push_back("off"); };

    // No flag changed, so no refresh may start, neither at once nor in a later frame.
    GameScene::Instance()->SetFlagActive(false);
    RunFrames(2);
    EXPECT_TRUE(shadows.empty());

    changedFlags = 1;
    GameScene::Instance()->SetFlagActive(true);
    // The refresh begins within the call itself and ends during the next frame.
    EXPECT_EQ(shadows, std::vector<std::string>{"on"});
    RunFrames(1);
    EXPECT_EQ(shadows, (std::vector<std::string>{"on", "off"}));
    // Further frames must not end the refresh again; the list stays at one "on" and one "off".
    RunFrames(3);
    EXPECT_EQ(shadows.size(), 2u);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

TEST_F(GameSceneTest, ServicesAndTheLaunchSubscriptionAreMadeOncePerRun) {
    int socialInits = 0, matchInits = 0;
    GameFlowHooks::InitSocial = [&](GameData&) { ++socialInits; };
    GameFlowHooks::InitMultiplayer = [&] { ++matchInits; };
    Load("Map_1");
    Load("Map_2");
    // Should the kept object ever go, the next one takes over without subscribing or signing in twice.
    Object::DestroyImmediate(GameScene::Instance()->GetGameObject());
    EXPECT_EQ(GameScene::Instance(), nullptr);
    // The destroyed object has removed its own subscription, so a launch at this point would not
    // reach it.
    EXPECT_EQ(GameFlowHooks::BallLaunched.Count(), 0u);
    Load("Map_1");
    ASSERT_NE(GameScene::Instance(), nullptr);
    EXPECT_EQ(socialInits, 1);
    EXPECT_EQ(matchInits, 1);
    EXPECT_EQ(GameFlowHooks::BallLaunched.Count(), 1u);
    // One launch has to count as one stroke; with two subscriptions the count would be 2.
    GameFlowHooks::BallLaunched.Invoke();
    EXPECT_EQ(GameScene::CurrentScore(), 1);
}

// Each parameter pairs the language found in the store with the one that should be in use after
// start-up.
class StoredLanguageTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(StoredLanguageTest, IsNormalisedAtStartUpAndKeptInTheStore) {
    const auto [stored, applied] = GetParam();
    // Replaces the small table from SetUp, which has no Chinese. The languages must be known
    // before the load, as start-up checks the stored name against them.
    ASSERT_TRUE(Localisation::LoadText(
        R"({"languages": ["English", "French", "ChineseSimplified"], "entries": {}})", "languages"));
    Settings().SetString("Language", stored);
    Load("Splash");
    EXPECT_EQ(Localisation::CurrentLanguage(), applied);
    // The name is only translated for use. "Chinese" selects ChineseSimplified and the unknown
    // "Elvish" selects English, but the stored text stays as it was.
    EXPECT_EQ(Settings().GetString("Language"), stored);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoredLanguageTest,
                         ::testing::Values(std::pair<const char*, const char*>{"French", "French"},
                                           std::pair<const char*, const char*>{"Chinese", "ChineseSimplified"},
                                           std::pair<const char*, const char*>{"Elvish", "English"}));

TEST_F(GameSceneTest, StartUpFinishesWithDamagedRecords) {
    // Damages a course record, the statistics and the quality setting together. None of them may
    // stop start-up before the scene is announced, and an unknown quality name leaves the setting
    // at High.
    Settings().SetString("course_0", "score:;holes:x|y,1|");
    Settings().SetString("stats", "shots:lots");
    Settings().SetString("Quality", "Epic");
    int changes = 0;
    GameScene::OnSceneChanged.Add([&] { ++changes; });
    LogCapture log;
    Load("Map_1");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains("awake"));
    EXPECT_EQ(QualitySettingData::QualitySetting, QualitySettingData::Setting::High);
    EXPECT_EQ(GameScene::CurrentHole, Data->Courses[0]->Holes[0]);
}

TEST_F(GameSceneTest, StartUpFinishesWithoutACatalogue) {
    // The scene source hands this null to the component. Start-up then reports an error but still
    // creates the four players and announces the scene, with no hole resolved.
    Data = nullptr;
    int changes = 0;
    GameScene::OnSceneChanged.Add([&] { ++changes; });
    LogCapture log;
    Load("Map_1");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains("no GameData is set", LogLevel::Error));
    EXPECT_EQ(GameScene::CurrentHole, nullptr);
    EXPECT_EQ(GameScene::Players.size(), 4u);
}

TEST_F(GameSceneTest, EveryFrameStepsTheShaderTimeAndTheAmbientSounds) {
    int steps = 0;
    GameFlowHooks::AmbientSoundStep = [&] { ++steps; };
    Load("Splash");
    RunFrames(4);
    // Five frames have run, one of them in Load. That one adds no step, so the count equals the
    // frames after it.
    EXPECT_EQ(steps, 4);
    // The shader value matches the clock of the latest frame, so it is refreshed every frame and
    // not just at start-up.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GAME_TIME"), Time::Now());
    EXPECT_GT(Shader::GetGlobalFloat("_GAME_TIME"), 0.0f);
}

TEST_F(GameSceneTest, TheSoundSettingSetsTheMasterVolume) {
    auto& audio = dynamic_cast<NullAudioManager&>(Audio());
    GameData::SetAudioOn(false);
    // No scene has been loaded, so this has to work without a GameScene instance.
    GameScene::UpdateAudioVolume();
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
    GameData::SetAudioOn(true);
    GameScene::UpdateAudioVolume();
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

TEST_F(GameSceneTest, HoleEventsAndTheCurrentPlayer) {
    Load("Map_2");
    std::vector<std::string> seen;
    GameScene::OnHoleWon.Add([&](GolfHole* hole, HoleData* secret) {
        seen.push_back(std::string("won ") + (hole == nullptr ? "-" : "hole") + " " + (secret ? secret->Scene : "-"));
    });
    GameScene::OnHolePostWon.Add([&](GolfHole*) { seen.push_back("post"); });
    GameScene::OnCompletedCourse.Add([&] { seen.push_back("course"); });
    // The hole may be null and reaches the handler unchanged, as does the secret hole that goes
    // with the win.
    GameScene::RaiseHoleWon(nullptr, Data->Courses[1]->Holes[0].get());
    GameScene::RaiseHolePostWon(nullptr);
    GameScene::RaiseCompletedCourse();
    EXPECT_EQ(seen, (std::vector<std::string>{"won - Other_1", "post", "course"}));

    GameScene::CurrentPlayerIdx = 3;
    // Compares addresses: the current player is the entry in Players itself, so changes made
    // through the pointer reach the score sheet. Index 3 is the last of the four players made at
    // start-up.
    EXPECT_EQ(GameScene::CurrentPlayer(), &GameScene::Players[3]);
    EXPECT_FALSE(GameScene::InMultiplayerGame());
    GameScene::InOnlineGame = true;
    EXPECT_TRUE(GameScene::InMultiplayerGame());
}

TEST_F(GameSceneTest, TheEventLogRecordsScenesStrokesWinsAndSaves) {
    const std::string path = std::string(QV_BINARY_DIR) + "/gameflow_scene_events.jsonl";
    ASSERT_TRUE(EventLog::Open(path));
    Load("Splash");
    Load("Map_2");
    GameFlowHooks::BallLaunched.Invoke();
    GameFlowHooks::BallLaunched.Invoke();
    GameScene::RaiseHoleWon(nullptr, nullptr);
    // Leaves one course, so the save writes a single course record between "misc" and "stats".
    Data->Courses.pop_back();
    PlayerData::Save(*Data);
    // Closed before the file is read, so the lines do not depend on when the log writes them out.
    EventLog::Close();

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Frame and time are checked apart; cut them off to compare the rest.
        const size_t frame = line.find(",\"frame\":");
        ASSERT_NE(frame, std::string::npos) << line;
        EXPECT_NE(line.find(",\"time\":", frame), std::string::npos) << line;
        lines.push_back(line.substr(0, frame) + "}");
    }
    std::remove(path.c_str());
    // The list is complete and in order. The second scene load zeroes the stroke count without a
    // "stroke" line, and the win takes its course, hole and stroke count from the current state.
    const std::vector<std::string> expected = {
        R"({"event":"scene","name":"Splash","course":-1,"hole":-1})",
        R"({"event":"scene","name":"Map_2","course":0,"hole":1})",
        R"({"event":"stroke","strokes":1})",
        R"({"event":"stroke","strokes":2})",
        R"({"event":"hole_won","course":0,"hole":1,"strokes":2,"secret":null})",
        R"({"event":"save","key":"misc"})",
        R"({"event":"save","key":"course_0"})",
        R"({"event":"save","key":"stats"})",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace qv::gameflowtest
