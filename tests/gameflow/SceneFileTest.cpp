/*
 * Loads a scene from a JSON file and follows its GameData reference both ways: the path in the
 * file becomes a loaded catalogue on the GameScene component, and saving the scene turns it into
 * the path again.
 */
#include "GameFlowTest.h"

#include "gameflow/GameScene.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonScene.h"

namespace qv::gameflowtest {
namespace {

class SceneFileTest : public GameFlowTest {};

TEST_F(SceneFileTest, AGameFlowObjectFromASceneFileLoadsItsCatalogueByPath) {
    Application::SetAssetsDir(FixturesDir());
    // The source and the log capture must be in place before LoadScene, since the scene is read
    // through the one and its start-up messages are checked in the other.
    SceneManager::SetSceneSource(LoadJsonScene);
    LogCapture log;
    SceneManager::LoadScene("Boot");
    RunFrames(1);
    GameScene* scene = GameScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GameData, nullptr);
    EXPECT_EQ(scene->GameData->Path(), "data/GameData.json");
    EXPECT_EQ(scene->GameData->Courses.size(), 3u);
    // The catalogue's problems are reported as it starts.
    EXPECT_TRUE(log.Contains("course 1 is missing", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("awake"));

    // Written back, the field is the path again.
    const std::string written = SaveSceneJson(SceneManager::PersistentScene()).dump();
    EXPECT_NE(written.find("\"GameData\":\"data/GameData.json\""), std::string::npos) << written;
}

}  // namespace
}  // namespace qv::gameflowtest
