/*
 * Plays staged hole scenes in a headless style, frame by frame, and checks what a player would
 * find there. The parameterised test takes one scene name per run, waits for the terrain to be
 * built and then for the ball to rest, and only then inspects the ground, the cup and the log. The
 * second test uses one fixed hole and compares grass particles before and after a shot. Both waits
 * come in that order because the later checks need a finished island and a still ball.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleSystem.h"
#include "tests/tools/HoleSceneTest.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/TerrainTile.h"

namespace qv {
namespace {

// Every hole as the game loads it from the staged assets, with the course builder's scenes among them.
class CourseScenesTest : public holetest::HoleSceneTest, public ::testing::WithParamInterface<std::string> {};
using CourseScenesFixture = CourseScenesTest;

TEST_P(CourseScenesTest, TheHoleLoadsCleanlyBuildsItsIslandAndTheBallSettlesOnTheTee) {
    // The capture starts before the scene loads, so messages logged during loading and terrain
    // building count as well.
    LogCapture log;
    SceneManager::LoadScene(GetParam());
    RunFrame();
    Terrain* terrain = FindObjectOfType<Terrain>();
    ASSERT_NE(terrain, nullptr) << "no terrain: was the scene generated into the staged assets?";
    ASSERT_GT(RunUntil([&] { return terrain->IsBuilt(); }, 600), 0) << "the terrain builds";
    GolfBall* ball = FindObjectOfType<GolfBall>();
    ASSERT_NE(ball, nullptr);
    ASSERT_GT(RunUntil([&] { return ball->IsResting(); }, 600), 0) << "the ball comes to rest";
    EXPECT_FALSE(ball->IsOutOfBounds());
    ASSERT_NE(ball->CurrentBlock(), nullptr) << "the ball rests on the island";
    const TerrainTile::ETileType under = ball->CurrentBlock()->SurfaceType;
    EXPECT_NE(under, TerrainTile::Water);
    EXPECT_NE(under, TerrainTile::OutOfBounds);

    std::vector<GolfHole*> cups = FindObjectsOfType<GolfHole>();
    ASSERT_EQ(cups.size(), 1u);
    EXPECT_TRUE(cups[0]->FlagPole);
    // The cup sits on the green's surface, not in the air or under the turf.
    RaycastHit hit;
    const Vector3 cup = cups[0]->GetTransform()->Position();
    // The ray starts 2 above the cup and runs 4 down, so it reaches 2 below it. It can therefore
    // meet turf that lies higher or lower than the cup, and the height check then allows 0.02
    // either way.
    ASSERT_TRUE(Physics::Raycast(cup + Vector3(0, 2, 0), Vector3(0, -1, 0), hit, 4.0f,
                                 LayerMask::GetMask({"EditorOnly"}), QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.Point.y, cup.y, 0.02f);
    ASSERT_TRUE(hit.HitCollider);
    TerrainBlock* green = hit.HitCollider->GetComponentInParent<TerrainBlock>();
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->SurfaceType, TerrainTile::CutGrass);

    // One message is tolerated, the one containing "score sheet holds". Any other line at warning
    // level or above fails the test without stopping the loop, so a single run reports them all.
    for (const LogCapture::Line& line : log.Lines())
        if (line.Level >= LogLevel::Warning && line.Text.find("score sheet holds") == std::string::npos)
            ADD_FAILURE() << "logged: " << line.Text;
}

// The ball rolls on the island's combined collision objects: the tufts it passes through still bow.
TEST_F(CourseScenesFixture, TheBallFlattensTheTuftsItRollsThrough) {
    // This fixture name has no parameter attached, so the scene is named here and GetParam() must
    // not be called.
    SceneManager::LoadScene("Course1_Hole4");
    RunFrame();
    Terrain* terrain = FindObjectOfType<Terrain>();
    ASSERT_NE(terrain, nullptr);
    ASSERT_GT(RunUntil([&] { return terrain->IsBuilt(); }, 600), 0);
    GolfBall* ball = FindObjectOfType<GolfBall>();
    ASSERT_NE(ball, nullptr);
    ASSERT_GT(RunUntil([&] { return ball->IsResting(); }, 600), 0);
    TerrainBlock* ground = ball->CurrentBlock();
    ASSERT_NE(ground, nullptr);
    ParticleSystem* grass = ground->GrassParticleSystem();
    ASSERT_NE(grass, nullptr) << "the grass under the tee knows its tufts";
    std::vector<Particle> before;
    grass->GetParticles(before);

    ball->Launch(Vector3(0.0f, 0.0f, 3.0f), 0.3f, false, false);
    RunFrames(90);
    std::vector<Particle> after;
    grass->GetParticles(after);
    // Tufts are compared by index below, which needs two lists of equal length.
    ASSERT_EQ(after.size(), before.size());
    int bowed = 0;
    for (size_t i = 0; i < after.size(); ++i) bowed += after[i].StartSize < before[i].StartSize ? 1 : 0;
    EXPECT_GT(bowed, 0);
}

// Three courses of ten scenes give 30 runs. The scene name becomes the test's suffix, as in
// Course1_Hole4, so scene names must stay unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllHoles, CourseScenesTest, ::testing::ValuesIn(holetest::AllHoleScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qv
