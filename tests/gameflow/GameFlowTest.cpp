/*
 * Supplies what the game-flow tests share: builders that turn short hole specs into catalogue
 * objects, and a fixture that puts the process-wide state back around each test. SetUp and
 * TearDown both go through ResetEverything, so a test neither inherits state from the one before
 * nor leaves any behind. RunFrames then drives the engine on a simulated clock.
 */
#include "GameFlowTest.h"

#include "foundation/InputHelper.h"
#include "gameflow/EventLog.h"
#include "gameflow/GA.h"
#include "gameflow/GameFlowHooks.h"
#include "gameflow/GameFlowTypes.h"
#include "gameflow/GameScene.h"
#include "gameflow/QualitySettingData.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Localisation.h"

namespace qv::gameflowtest {

std::shared_ptr<HoleData> MakeHole(const HoleSpec& spec, const std::string& scene) {
    auto hole = std::make_shared<HoleData>();
    hole->Par = spec.Par;
    hole->BestScore = spec.Best;
    hole->IsSecret = spec.Secret;
    hole->Exists = spec.Exists;
    hole->SecretFound = spec.Found;
    hole->GivesStars = spec.GivesStars;
    hole->Scene = scene;
    return hole;
}

std::shared_ptr<CourseData> MakeCourse(const std::vector<HoleSpec>& holes, const std::string& prefix) {
    auto course = std::make_shared<CourseData>();
    course->Scene = prefix;
    for (size_t i = 0; i < holes.size(); ++i)
        course->Holes.push_back(MakeHole(holes[i], prefix + "_" + std::to_string(i + 1)));
    return course;
}

// Lets tests write the specs in plain braces. The explicit vector makes the call choose the other
// overload instead of calling itself again.
std::shared_ptr<CourseData> MakeCourse(std::initializer_list<HoleSpec> holes, const std::string& prefix) {
    return MakeCourse(std::vector<HoleSpec>(holes), prefix);
}

namespace {

// Holds the statics and hooks that game-flow tests change. A new static that lasts beyond a test
// belongs here too, or the result of a test may depend on which ran before it. After the two null
// calls, Settings() and Audio() can still be used without installing anything.
void ResetEverything() {
    Engine::Reset();
    GameScene::ResetStatics();
    GameFlowHooks::Reset();
    GA::ResetAll();
    Localisation::Reset();
    SetSettingsStore(nullptr);
    SetAudioManager(nullptr);
    QualitySettingData::QualitySetting = QualitySettingData::Setting::High;
    QualitySettingData::OnSettingChanged.Clear();
    GameData::ToggleUIModeActivated = false;
    SystemInfo::SetProcessorCountOverride(0);
    Application::SetTargetFrameRate(-1);
    InputHelper::Reset();
    EventLog::Close();
}

}  // namespace

void GameFlowTest::SetUp() {
    // Runs again for each test in the process, so registering the types must bear repetition.
    RegisterGameFlowTypes();
    ResetEverything();
}

void GameFlowTest::TearDown() {
    ResetEverything();
    Application::Reset();
}

std::string GameFlowTest::FixturesDir() { return std::string(QV_SOURCE_DIR) + "/tests/gameflow/fixtures"; }

// A failed ASSERT leaves this function only; the calling test carries on. LOC_ButtonYes has no
// French text, so the table also contains a key with a missing translation.
void GameFlowTest::LoadSmallTable() {
    ASSERT_TRUE(Localisation::LoadText(R"({
      "languages": ["English", "French"],
      "entries": {
        "LOC_MultiplayerPlayerNum": {"English": "Player {0}", "French": "Joueur {0}"},
        "LOC_ButtonYes": {"English": "Yes"}
      }})",
                                       "small table"));
}

void GameFlowTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock is a member and keeps growing over several calls within a test. GoogleTest
        // makes a new fixture object for each test, so it starts at 0 again there.
        _realtime += 1.0 / 60.0;
        Engine::RunFrame(1.0 / 60.0, _realtime);
    }
}

}  // namespace qv::gameflowtest
