/*
 * Loads the practice hole from its scene file and plays strokes on the terrain built from it. The
 * fixture runs frames until the terrain reports itself built, then keeps the ball and its settled
 * position as the tee. The tests launch the ball from there, wait on its state with a frame limit
 * and compare where it ends with the tee.
 */
#include <gtest/gtest.h>

#include <string>

#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "foundation/FoundationTypes.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonScene.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ballplay/BallTest.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/TerrainTile.h"

namespace qv {
namespace {

using balltest::BallTest;

// The practice hole as the game loads it: a scene file whose terrain builds its collision meshes
// from the block heights, with the ball settling on them once they exist.
class TestHoleSceneTest : public BallTest {
protected:
    void SetUp() override {
        // Type registration, the assets folder, the build switch and the scene source are all set
        // before LoadScene, which gets its scene through that source.
        BallTest::SetUp();
        RegisterFoundationTypes();
        RegisterPhysicsTypes();
        Terrain::BuildOnStart = true;
        Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
        SceneManager::SetSceneSource([](const std::string& name, Scene& scene) { return LoadJsonScene(name, scene); });
        SceneManager::LoadScene("TestHole");
        RunFrame();
        _terrain = FindObjectOfType<Terrain>();
        ASSERT_NE(_terrain, nullptr);
        ASSERT_GT(RunUntil([&] { return _terrain->IsBuilt(); }, 600), 0) << "the terrain builds";
        // One more frame after the build lets the ball meet the new meshes before its position is
        // taken as the tee.
        RunFrame();
        _ball = FindObjectOfType<GolfBall>();
        ASSERT_NE(_ball, nullptr);
        _tee = _ball->GetTransform()->Position();
    }
    Terrain* _terrain = nullptr;
    GolfBall* _ball = nullptr;
    Vector3 _tee;
};

TEST_F(TestHoleSceneTest, TheBallSettlesOnTheBuiltGrassAtTheTee) {
    EXPECT_NEAR(_tee.y, 1.1f, 1e-3f);
    ASSERT_NE(_ball->CurrentBlock(), nullptr);
    EXPECT_EQ(_ball->CurrentBlock()->SurfaceType, TerrainTile::Grass);
    EXPECT_TRUE(_ball->CanAim());
    GolfHole* cup = FindObjectOfType<GolfHole>();
    ASSERT_NE(cup, nullptr);
    EXPECT_TRUE(cup->FlagActive());
}

TEST_F(TestHoleSceneTest, AStrokeAlongTheIslandRestsOnIt) {
    _ball->Launch(Vector3(3.0f, 3.0f, 0.0f), 0.5f, false, false);
    ASSERT_GT(RunUntil([&] { return _ball->IsResting(); }, 900), 0);
    const Vector3 rest = _ball->GetTransform()->Position();
    EXPECT_GT(rest.x, _tee.x + 2.0f);
    EXPECT_NEAR(rest.y, 1.1f, 0.02f);
    ASSERT_NE(_ball->CurrentBlock(), nullptr);
    EXPECT_FALSE(_ball->IsOutOfBounds());
    EXPECT_EQ(LoggedEvents("rest"), 1);
}

TEST_F(TestHoleSceneTest, ALobIntoThePondComesBackToTheTee) {
    _ball->Launch(Vector3(5.09f, 4.0f, -1.70f), 0.7f, false, false);
    // The two waits must stay in this order. The ball starts in bounds, so waiting for the second
    // condition alone would be met before it had left the tee.
    ASSERT_GT(RunUntil([&] { return _ball->IsOutOfBounds(); }, 180), 0);
    EXPECT_EQ(LoggedEvents("water"), 1);
    ASSERT_GT(RunUntil([&] { return !_ball->IsOutOfBounds(); }, 120), 0);
    EXPECT_NEAR((_ball->GetTransform()->Position() - _tee).Magnitude(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace qv
