/*
 * Gives the ball tests a clean engine, a private event log and a fixed-step frame loop. Global
 * state is wiped both before and after a test, and the types, layers and physics are installed
 * again in between. Tests build their objects, advance time through RunFrame or the helpers on top
 * of it, and then look at the objects, the recorded audio calls or the lines of the log.
 */
#include "tests/ballplay/BallTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ballplay/BallPlayTypes.h"
#include "foundation/TimeHelper.h"
#include "gameflow/EventLog.h"
#include "gameflow/GA.h"
#include "gameflow/GameFlowHooks.h"
#include "gameflow/GameFlowTypes.h"
#include "gameflow/GameScene.h"
#include "foundation/GameLayers.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/SoundTable.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/SettingsStore.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/WorldTypes.h"

namespace qv::balltest {

namespace {

// These are process-wide statics, which would otherwise leak from one test into the next when both
// run in one process. The log is closed here too, so TearDown can delete its file afterwards.
void ResetEverything() {
    Engine::Reset();
    Physics::Reset();
    LayerMask::ResetLayerNames();
    GameScene::ResetStatics();
    GameFlowHooks::Reset();
    GolfBall::ResetStatics();
    GA::ResetAll();
    TimeHelper::ResetClocks();
    TerrainBlock::ResetSharedLayout();
    SetSettingsStore(nullptr);
    SetAudioManager(nullptr);
    EventLog::Close();
}

}  // namespace

void BallTest::SetUp() {
    ResetEverything();
    // The fixtures lay out their ground as the terrain builder leaves it; nothing is combined again.
    Terrain::BuildOnStart = false;
    Terrain::ResetWaiting();
    GameLayers::Install();
    InstallPhysics();
    RegisterRenderTypes();
    RegisterWorldTypes();
    RegisterGameFlowTypes();
    RegisterBallPlayTypes();
    Application::SetHeadless(true);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests have slashes in both names, which would be read as directories in the
    // path. "Cases/SecretCups" with "ASecretCupIsOnlyThereInFreePlay/Online" becomes
    // "Cases_SecretCups_ASecretCupIsOnlyThereInFreePlay_Online", so each case also gets a file of
    // its own.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    _logPath = std::string(QV_BINARY_DIR) + "/ballplay_events_" + name + ".jsonl";
    ASSERT_TRUE(EventLog::Open(_logPath));
}

void BallTest::TearDown() {
    ResetEverything();
    Terrain::BuildOnStart = true;
    Terrain::ResetWaiting();
    Application::SetAssetsDir("");
    // With an error code the removal does not throw, so a log that is already gone does not
    // disturb the teardown.
    std::error_code ignored;
    std::filesystem::remove(_logPath, ignored);
}

GameData& BallTest::MakeGameFlow() {
    GameObject* object = GameObject::Create("GameFlow");
    // The object stays inactive while the component is added, so the scene already has its data
    // when the object becomes active.
    object->SetActive(false);
    GameScene* scene = object->AddComponent<GameScene>();
    scene->GameData = std::make_shared<GameData>();
    object->SetActive(true);
    return *scene->GameData;
}

NullAudioManager& BallTest::InstallSounds(const std::vector<std::string>& groups) {
    // Builds the sound table as JSON text, one group with one variation per name. Names are pasted
    // in unescaped and so must not contain quotes or backslashes.
    std::string text = "{\"groups\": {";
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) text += ", ";
        text += "\"" + groups[i] + "\": {\"variations\": [{\"file\": \"" + groups[i] + ".wav\", \"length\": 0.1}]}";
    }
    text += "}}";
    SoundTable table;
    EXPECT_TRUE(table.LoadText(text, "ball sounds", ""));
    auto audio = std::make_unique<NullAudioManager>();
    audio->SetTable(std::move(table));
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so the reference holds for as long as this manager stays installed.
    NullAudioManager& installed = *audio;
    SetAudioManager(std::move(audio));
    return installed;
}

int BallTest::CountCalls(const std::vector<std::string>& calls, const std::string& line) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), line));
}

int BallTest::CountCallsStarting(const std::vector<std::string>& calls, const std::string& prefix) {
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes it a prefix test.
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

void BallTest::MakeClock() { GameObject::Create("Clock")->AddComponent<TimeHelper>(); }

void BallTest::RunFrame(double fps) {
    // Real time is summed up over the frames, so it keeps rising when a test changes its frame
    // rate midway.
    _realtime += 1.0 / fps;
    Engine::RunFrame(1.0 / fps, _realtime);
}

void BallTest::RunFrames(int count, double fps) {
    for (int i = 0; i < count; ++i) RunFrame(fps);
}

// The condition is first tested after a frame has run, so one that already holds still costs a
// frame and gives 1. A result above 0 therefore means success.
int BallTest::RunUntil(const std::function<bool()>& done, int limit, double fps) {
    for (int i = 1; i <= limit; ++i) {
        RunFrame(fps);
        if (done()) return i;
    }
    return -1;
}

std::vector<std::string> BallTest::LoggedLines() const {
    std::vector<std::string> lines;
    std::ifstream in(_logPath);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int BallTest::LoggedEvents(const std::string& event) const {
    int count = 0;
    // The key includes the closing quote, so counting "rest" leaves out "rest_other". It matches
    // at the start of a line, so the event name has to be the first field, written without spaces.
    const std::string key = "{\"event\":\"" + event + "\"";
    for (const std::string& line : LoggedLines())
        if (line.rfind(key, 0) == 0) ++count;
    return count;
}

}  // namespace qv::balltest
