/*
 * Builds the list of hole scene names and prepares the fixture that loads them. SetUp puts the
 * type registrations, the assets directory and the scene source in place before a test body asks
 * for a scene, and TearDown clears the texts before handing over to the base fixture.
 */
#include "tests/tools/HoleSceneTest.h"

#include "ballplay/CameraTypes.h"
#include "foundation/FoundationTypes.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonScene.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/ui/Localisation.h"
#include "world/ContentTypes.h"
#include "world/EnvironmentTypes.h"
#include "world/Terrain.h"

namespace qv::holetest {

std::vector<std::string> CourseHoleScenes(int course) {
    std::vector<std::string> scenes;
    const std::string prefix = "Course" + std::to_string(course);
    // Course 2 gives Course2_Hole1 to Course2_Hole9 and then Course2_Secret, ten names in all.
    for (int hole = 1; hole <= 9; ++hole) scenes.push_back(prefix + "_Hole" + std::to_string(hole));
    scenes.push_back(prefix + "_Secret");
    return scenes;
}

std::vector<std::string> AllHoleScenes() {
    std::vector<std::string> scenes;
    for (int course = 1; course <= 3; ++course)
        for (const std::string& scene : CourseHoleScenes(course)) scenes.push_back(scene);
    return scenes;
}

void HoleSceneTest::SetUp() {
    BallTest::SetUp();
    RegisterFoundationTypes();
    RegisterPhysicsTypes();
    RegisterEnvironmentTypes();
    RegisterContentTypes();
    RegisterCameraTypes();
    Terrain::BuildOnStart = true;
    Application::SetAssetsDir(std::string(QV_BINARY_DIR) + "/assets");
    SceneManager::SetSceneSource([](const std::string& name, Scene& scene) { return LoadJsonScene(name, scene); });
    // A failed load ends SetUp here, before the sounds are installed. GoogleTest then skips the
    // test body but still runs TearDown.
    ASSERT_TRUE(Localisation::LoadFile());
    InstallSounds({"AMB_England_Rain", "SFX_Windmill_Creak", "SFX_Windmill_Loop", "SFX_Flag_Windy", "UI_BallReady"});
}

void HoleSceneTest::TearDown() {
    Localisation::Reset();
    BallTest::TearDown();
}

}  // namespace qv::holetest
