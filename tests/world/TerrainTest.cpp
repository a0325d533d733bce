/*
 * Builds terrains from hole scenes and follows them through waking, the build spread over frames,
 * the created event and the count of terrains still waiting. The fixture records the terrain
 * events as text lines that start with the frame number, so tests can compare order and timing at
 * once. The build clock and the step hook let a test decide how much time each step costs, and so
 * where a frame ends. Flag, clock, hook, count and listeners are static state shared by all
 * terrains, so SetUp and TearDown have to reset them around each test. Later tests cover projected
 * shadows, removal of map islands and the grid direction helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameflow/CourseData.h"
#include "gameflow/HoleData.h"
#include "gameflow/SceneSelection.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/JsonScene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ShadowDrawTarget.h"
#include "tests/world/WorldTest.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/WaterBlockReplacement.h"

namespace qv {
namespace {

// Terrains built from the hole files of the source tree, frame by frame.
class TerrainTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        // The base fixture goes first here and last in TearDown, so the settings below are made on
        // top of its world.
        WorldTest::SetUp();
        Terrain::BuildOnStart = true;
        Terrain::ResetWaiting();
        Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
        SceneManager::SetSceneSource(LoadJsonScene);
        _ids.push_back(Terrain::OnTerrainEnabled.Add([this](Terrain* t) { _events.push_back(Line("enabled", t)); }));
        _ids.push_back(Terrain::OnTerrainCreated.Add([this](Terrain* t) { _events.push_back(Line("created", t)); }));
        _ids.push_back(Terrain::OnTerrainDestroyed.Add([this](Terrain* t) { _events.push_back(Line("destroyed", t)); }));
    }

    void TearDown() override {
        // An id does not say which event issued it, so each one is offered to all three. The
        // listeners capture this fixture and must be gone before the base teardown, or terrains
        // destroyed there would still write to _events.
        for (EventId id : _ids) {
            Terrain::OnTerrainEnabled.Remove(id);
            Terrain::OnTerrainCreated.Remove(id);
            Terrain::OnTerrainDestroyed.Remove(id);
        }
        // Tests install clocks and hooks that capture a local variable by reference. That variable
        // is gone once the test body ends, so both must be cleared before anything else can run a
        // build step.
        Terrain::SetBuildClock(nullptr);
        TerrainBuilder::StepHook = nullptr;
        Terrain::ResetWaiting();
        WorldTest::TearDown();
    }

    std::string Line(const char* what, Terrain* t) {
        return std::to_string(Time::FrameCount()) + " " + what + " " + t->Name();
    }

    // Runs one frame so that the scene is loaded before the root is looked up. The tests then see
    // the terrain enabled in frame 2 and its build begin in frame 3, which leaves time to install
    // a clock, a hook or a second island first. Returns null when the scene has no object called
    // "Terrain", so callers assert on it.
    Terrain* LoadHole(const std::string& scene) {
        SceneManager::LoadScene(scene);
        RunFrames(1);
        GameObject* root = GameObject::Find("Terrain");
        return root == nullptr ? nullptr : root->GetComponent<Terrain>();
    }

    // A second island next to the loaded one: the same tile table, these cells of flat grass.
    Terrain* AddIsland(const std::string& name, const Terrain& like, const std::vector<IntPoint>& cells) {
        GameObject* root = GameObject::Create(name);
        // Kept inactive until the config and the block records are in place, because waking is
        // what starts the terrain off; SetActive(true) at the end lets it begin with complete
        // data.
        root->SetActive(false);
        root->GetTransform()->SetPosition(Vector3(20, 0, 0));
        TerrainConfig* config = root->AddComponent<TerrainConfig>();
        config->TerrainTiles = like.TerrainConfig->TerrainTiles;
        Terrain* terrain = root->AddComponent<Terrain>();
        terrain->TerrainConfig = config;
        for (IntPoint cell : cells) {
            TerrainBlockRecord record;
            // IntPoint has x and y; on the ground grid its y is the z cell.
            record.X = cell.x;
            record.Z = cell.y;
            record.Tile = 1;
            record.Heights.assign(16, 1.0f);
            terrain->Blocks.push_back(record);
        }
        root->SetActive(true);
        return terrain;
    }

    // A draw target of the projected shadows aimed at a terrain, with a camera.
    ShadowDrawTarget* ShadowFor(Terrain* terrain) {
        // The two-terrain test looks for this object name in its log of switched-off cameras, so
        // the terrain's name has to be part of it.
        GameObject* object = GameObject::Create("Shadow_" + terrain->Name());
        ShadowProjector* renderer = object->AddComponent<ShadowProjector>();
        renderer->Target = terrain->GetTransform();
        renderer->Camera = object->AddComponent<Camera>();
        ShadowDrawTarget* target = object->AddComponent<ShadowDrawTarget>();
        target->Renderer = renderer;
        return target;
    }

    // Tells a missing result from an empty one: -1 means no child, no filter or no mesh, while 0
    // means that a mesh exists without vertices. The hole test uses this to expect 0 for
    // "ShadowMesh" but -1 for "FringeMesh".
    static int ChildVerts(Terrain* terrain, const std::string& name) {
        Transform* child = terrain->GetTransform()->Find(name);
        if (child == nullptr) return -1;
        MeshFilter* filter = child->GetComponent<MeshFilter>();
        return filter == nullptr || !filter->SharedMesh() ? -1 : static_cast<int>(filter->SharedMesh()->VertexCount());
    }

    std::vector<std::string> _events;
    std::vector<EventId> _ids;
};

// Compares the scene before and after the build: nine block objects go in, and combined children
// for hits, ground, walls, shadows and water come out. The closing loop checks that no remaining
// block's name starts with "Mesh_". It has to test the prefix, since "WaterMesh_1_1" contains the
// same text further on and is meant to stay.
TEST_F(TerrainTest, HoleFileBuildsTheCombinedObjectsAndRemovesTheBlocks) {
    LogCapture quiet;
    Terrain* terrain = LoadHole("TestIslandWater");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->GetComponentsInChildren<TerrainBlock>().size(), 9u) << "the file's blocks are objects";
    RunFrames(3);
    ASSERT_TRUE(terrain->IsBuilt());

    Transform* hits = terrain->GetTransform()->Find("TerrainHits_1_Grass (SurfaceData)");
    ASSERT_NE(hits, nullptr);
    MeshCollider* collider = hits->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->SharedMesh()->Vertices.size(), 128u);
    ASSERT_NE(collider->SharedMaterial(), nullptr) << "the grass surface's friction";
    EXPECT_EQ(hits->GetComponent<TerrainBlock>()->TileIndex, 1);
    EXPECT_EQ(hits->GetGameObject()->Layer(), EDITOR_ONLY_LAYER);

    EXPECT_EQ(ChildVerts(terrain, "Terrain_Mesh"), 256);
    // With eight vertices a wall, 128 stands for sixteen walls. The failure test further down uses
    // the same size: eleven walls, 88 vertices.
    EXPECT_EQ(ChildVerts(terrain, "Walls"), 128);
    EXPECT_EQ(terrain->GetTransform()->Find("Walls")->GetComponent<TerrainBlock>()->SurfaceType, TerrainTile::Edge);
    EXPECT_EQ(ChildVerts(terrain, "CornerShadowMesh"), 48);
    EXPECT_EQ(ChildVerts(terrain, "ShadowMesh"), 0);
    EXPECT_EQ(ChildVerts(terrain, "FringeMesh"), -1) << "the file's tiles name no fringe template";

    Transform* water = terrain->GetTransform()->Find("WaterMesh_1_1");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->LocalPosition(), Vector3(0, 1.02f, 0));
    WaterBlockReplacement* surface = water->GetComponent<WaterBlockReplacement>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Filter->SharedMesh()->VertexCount(), 4u);
    EXPECT_EQ(surface->FringesFilter->SharedMesh()->VertexCount(), 16u);
    EXPECT_EQ(surface->EdgesFilter->SharedMesh()->VertexCount(), 0u);
    EXPECT_EQ(water->GetComponent<TerrainBlock>()->TileIndex, 2);

    // Only the combined objects are blocks now.
    for (TerrainBlock* block : terrain->GetComponentsInChildren<TerrainBlock>())
        EXPECT_EQ(block->Name().rfind("Mesh_", 0), std::string::npos) << block->Name();
    EXPECT_EQ(terrain->GetBounds(), Rect(0, 0, 2, 2));
}

TEST_F(TerrainTest, OneTerrainIsEnabledThenCreatedAndStopsWaitingAFrameLater) {
    LogCapture quiet;
    Terrain* terrain = LoadHole("TestIsland");
    ASSERT_NE(terrain, nullptr);
    RunFrames(1);
    EXPECT_EQ(_events, std::vector<std::string>{"2 enabled Terrain"});
    // The count drops one frame after the created event, so a listener that runs during that event
    // still finds its own terrain counted.
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 1);
    RunFrames(1);
    EXPECT_EQ(_events, (std::vector<std::string>{"2 enabled Terrain", "3 created Terrain"}));
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 1) << "still counted in the frame it is created";
    RunFrames(1);
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 0);
    EXPECT_FALSE(terrain->IsWaiting());

    // Destroyed after it was built: reported, counted down no further.
    Object::Destroy(terrain->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(_events.back(), "5 destroyed Terrain");
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 0);
}

// The two islands build side by side on one fake clock but finish sixteen frames apart. The shadow
// switch-off must wait until no terrain is left waiting, so the small island's creation in frame
// 13 may not trigger it, and of the two shadows just the big island's goes dark.
TEST_F(TerrainTest, OfTwoTerrainsOnlyTheLastToFinishSwitchesItsShadowOff) {
    LogCapture quiet;
    Terrain* big = LoadHole("TestIsland");
    ASSERT_NE(big, nullptr);
    Terrain* small = AddIsland("Small", *big, {IntPoint(0, 0)});
    ShadowDrawTarget* bigShadow = ShadowFor(big);
    ShadowDrawTarget* smallShadow = ShadowFor(small);
    // Every block or tile step takes a quarter of a second: each frame runs one.
    double now = 0.0;
    Terrain::SetBuildClock([&now] { return now; });
    // The four steps named here cost no time, so they don't end a frame by themselves. Each other
    // step adds 0.25 s, which is enough to use up the frame's budget.
    TerrainBuilder::StepHook = [&now](const std::string& step) {
        if (step != "rebuild" && step != "final" && step != "shadow prepare" && step != "shadow objects") now += 0.25;
    };
    // Holds the frame in which a camera is first seen off. A camera stays off in later frames, so
    // the name check stops the same shadow from being logged again; a second shadow going off
    // would add an entry and fail the comparison below.
    std::vector<std::string> cameraOff;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        for (ShadowDrawTarget* t : {bigShadow, smallShadow})
            if (!t->Renderer->Camera->Enabled() && cameraOff.size() < 2 &&
                (cameraOff.empty() || cameraOff.back().find(t->Name()) == std::string::npos))
                cameraOff.push_back(std::to_string(Time::FrameCount()) + " " + t->Name());
    }
    ASSERT_EQ(_events.size(), 4u);
    EXPECT_EQ(_events[0], "2 enabled Terrain");
    EXPECT_EQ(_events[1], "2 enabled Small");
    // From frame 3 one step a frame: the small island (1 block) has 8 tile steps (two per tile entry),
    // 1 shadow and 1 wall step, then its final assembly; the big one 9 shadow and 9 wall steps.
    EXPECT_EQ(_events[2], "13 created Small");
    // The big island spends frames 3 to 10 on its 8 tile steps, 11 to 19 on shadows and 20 to 28
    // on walls, so its final assembly falls in frame 29. The small one needs frames 11 and 12 for
    // one shadow and one wall, then finishes in 13.
    EXPECT_EQ(_events[3], "29 created Terrain");
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 0);
    // Started one frame after the last creation, two frames of wait: the camera goes at frame 32,
    // the renderer and the draw target a frame later. The first island's shadow is left alone.
    ASSERT_EQ(cameraOff, std::vector<std::string>{"32 Shadow_Terrain"});
    EXPECT_FALSE(bigShadow->Renderer->Enabled());
    EXPECT_FALSE(bigShadow->Enabled());
    EXPECT_TRUE(smallShadow->Enabled());
    EXPECT_TRUE(smallShadow->Renderer->Camera->Enabled());
}

// Watches a single terrain with no slowed clock, so the build fits in frame 3 and the frames that
// follow show just the switch-off. The camera goes off three frames after creation, the same
// distance as from 29 to 32 in the two-terrain test.
TEST_F(TerrainTest, ShadowSwitchesOffCameraFirstThenRendererAndTarget) {
    LogCapture quiet;
    Terrain* terrain = LoadHole("TestIsland");
    ASSERT_NE(terrain, nullptr);
    ShadowDrawTarget* shadow = ShadowFor(terrain);
    struct State {
        bool Camera, Renderer, Target;
        // The defaulted comparison lets EXPECT_EQ compare the two vectors of states element by
        // element.
        bool operator==(const State&) const = default;
    };
    std::vector<State> states;
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames(1);
        states.push_back({shadow->Renderer->Camera->Enabled(), shadow->Renderer->Enabled(), shadow->Enabled()});
    }
    // Frames 2 to 7: created at 3, the count drops and the switch-off starts at 4, waits 2 frames.
    const std::vector<State> expected = {{true, true, true},  {true, true, true},   {true, true, true},
                                         {true, true, true},  {false, true, true}, {false, false, false}};
    EXPECT_EQ(states, expected);
}

TEST_F(TerrainTest, DestroyedWhileBuildingIsReportedAndCountedDownOnce) {
    LogCapture quiet;
    Terrain* terrain = LoadHole("TestIsland");
    ASSERT_NE(terrain, nullptr);
    Terrain* other = AddIsland("Other", *terrain, {IntPoint(0, 0)});
    RunFrames(1);
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 2);
    Object::Destroy(other->GetGameObject());
    RunFrames(1);
    // One terrain left the count by being destroyed. The other is created in this same frame but
    // is counted until the next, so 1 is right here and 0 would mean that the destroyed one was
    // taken off twice.
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 1) << "the remaining terrain still waits";
    EXPECT_NE(std::find(_events.begin(), _events.end(), "3 destroyed Other"), _events.end());
    RunFrames(2);
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 0);
    EXPECT_TRUE(terrain->IsBuilt());
}

// A build that stopped at an exception would never report its terrain as created, and whoever
// waits for the count to reach 0 would wait for good. So a failing step is logged and loses its
// own work, and the build goes on to the end. The test breaks two things at once: a tile without
// surface data and a wall step that throws.
TEST_F(TerrainTest, AFailureInsideTheBuildStillFinishesTheTerrain) {
    Terrain* terrain = LoadHole("TestIsland");
    ASSERT_NE(terrain, nullptr);
    terrain->TerrainConfig->TerrainTiles[1].SurfaceData = nullptr;
    TerrainBuilder::StepHook = [](const std::string& step) {
        if (step == "wall 3") throw std::runtime_error("broken wall");
    };
    LogCapture capture;
    RunFrames(4);
    EXPECT_TRUE(terrain->IsBuilt());
    EXPECT_EQ(_events, (std::vector<std::string>{"2 enabled Terrain", "3 created Terrain"}));
    EXPECT_EQ(Terrain::NumTerrainsWaiting(), 0);
    // The message counts tiles from one, while the child's name uses the index: the entry at index
    // 1 is "tile 2" in the log and "TerrainHits_1_null" in the scene.
    EXPECT_TRUE(capture.Contains("ERROR: No surface data for tile 2. Go to Terrain Config and add an entry for this tile"));
    EXPECT_TRUE(capture.Contains("broken wall"));
    Transform* hits = terrain->GetTransform()->Find("TerrainHits_1_null");
    ASSERT_NE(hits, nullptr) << "the tile still collides";
    EXPECT_EQ(hits->GetComponent<MeshCollider>()->SharedMaterial(), nullptr);
    // The hook throws before step "wall 3" has added anything. That step accounts for one outer
    // wall, so 12 - 1 = 11 walls of 8 vertices remain, 88 in all.
    EXPECT_EQ(ChildVerts(terrain, "Walls"), 88) << "eleven of the twelve outer walls";
}

// Time moves only when a wall step runs, so all the work before the walls happens at zero elapsed
// time and fits in one frame. From the first wall on, each step pushes the clock 0.3 s ahead and
// the next checkpoint yields.
TEST_F(TerrainTest, BuildYieldsAtCheckpointsOnceTheInjectedClockIsOverBudget) {
    LogCapture quiet;
    Terrain* terrain = LoadHole("TestIsland");
    ASSERT_NE(terrain, nullptr);
    double now = 0.0;
    Terrain::SetBuildClock([&now] { return now; });
    // Only the walls are slow: the frame ends after each of them.
    TerrainBuilder::StepHook = [&now](const std::string& step) {
        if (step.rfind("wall ", 0) == 0) now += 0.3;
    };
    // Frame 2 enables the terrain and frame 3 does the first stretch of work, up to and including
    // the first wall. The 14 frames after that are more than the nine still needed.
    RunFrames(2);
    EXPECT_FALSE(terrain->IsBuilt());
    EXPECT_EQ(terrain->GetBounds(), Rect(0, 0, 2, 2)) << "known from the first frame of work on";
    RunFrames(14);
    ASSERT_TRUE(terrain->IsBuilt());
    const std::vector<int>& steps = terrain->StepsPerFrame();
    // Rebuild, 4 tiles x 2 steps, shadow prepare, 9 shadows, shadow objects, the first wall; then one
    // wall a frame; then the final assembly in a frame of its own.
    const std::vector<int> expected = {1 + 8 + 1 + 9 + 1 + 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // One crowded frame with 21 steps, eight frames for the other walls and one for the final
    // assembly: ten entries, 30 steps in total.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps, expected);
}

TEST_F(TerrainTest, DestroyTerrainRemovesTheBlocksAndKeepsTheTileTable) {
    // With no build on start, the block objects from the file are still there for DestroyTerrain
    // to remove. SetUp turns the flag back on for the next test.
    Terrain::BuildOnStart = false;
    LogCapture quiet;
    Terrain* terrain = LoadHole("TestIsland");
    ASSERT_NE(terrain, nullptr);
    const size_t tiles = terrain->TerrainConfig->TerrainTiles.size();
    terrain->DestroyTerrain();
    // Checked without running a frame, so the blocks must be gone as soon as the call returns.
    EXPECT_TRUE(terrain->GetComponentsInChildren<TerrainBlock>().empty());
    EXPECT_EQ(terrain->TerrainConfig->TerrainTiles.size(), tiles);
    EXPECT_TRUE(terrain->Blocks.empty());
}

// One row of the map table. CourseHasHoles counts only together with WithCourse, and Secret, Found
// and Exists only together with WithHole; in the course rows those three values are never applied.
// Kept is the expected outcome: a hole's island stays if the hole exists and is either not secret
// or already found, and a course's island stays if the course has at least one hole.
struct MapCase {
    const char* Name;
    bool WithCourse, CourseHasHoles, WithHole, Secret, Found, Exists;
    bool Kept;
};

class TerrainMapTest : public TerrainTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(TerrainMapTest, IslandsOfHolesThatCannotShowAreRemoved) {
    const MapCase& c = GetParam();
    GameObject* root = GameObject::Create("MapIsland");
    // The selection must be filled in before the terrain wakes, because waking is when an island
    // that can't show is dropped.
    root->SetActive(false);
    SceneSelection* selection = root->AddComponent<SceneSelection>();
    if (c.WithCourse) {
        selection->Course = std::make_shared<CourseData>();
        if (c.CourseHasHoles) selection->Course->Holes.push_back(std::make_shared<HoleData>());
    }
    if (c.WithHole) {
        selection->Hole = std::make_shared<HoleData>();
        selection->Hole->IsSecret = c.Secret;
        selection->Hole->SecretFound = c.Found;
        selection->Hole->Exists = c.Exists;
    }
    root->AddComponent<Terrain>();
    // Taken while the object is alive. The raw root pointer may dangle after the frame below,
    // whereas the reference turns false once the object is destroyed.
    Ref<GameObject> island(root);
    root->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(static_cast<bool>(island), c.Kept);
}

// The last argument names each case after its Name field. GoogleTest wants these names unique and
// made of letters, digits and underscores, so new rows need a Name without spaces.
INSTANTIATE_TEST_SUITE_P(
    CourseMap, TerrainMapTest,
    ::testing::Values(MapCase{"PlayableHole", false, false, true, false, false, true, true},
                      MapCase{"FoundSecretHole", false, false, true, true, true, true, true},
                      MapCase{"SecretHoleNotFound", false, false, true, true, false, true, false},
                      MapCase{"PlaceholderHole", false, false, true, false, false, false, false},
                      MapCase{"CourseWithoutHoles", true, false, false, false, false, true, false},
                      MapCase{"CourseWithHoles", true, true, false, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TerrainTest, SidesGiveGridSteps) {
    EXPECT_EQ(Terrain::GetDirFromSide(0), IntPoint(0, -1));
    EXPECT_EQ(Terrain::GetDirFromSide(1), IntPoint(1, 0));
    EXPECT_EQ(Terrain::GetDirFromSide(2), IntPoint(0, 1));
    // Sides repeat every four: 7 is 3 + 4 and gives the step of side 3, towards negative x. The
    // corner helpers wrap as well, with 3 to the left of 0 and 0 to the right of 3.
    EXPECT_EQ(Terrain::GetDirFromSide(7), IntPoint(-1, 0));
    EXPECT_EQ(Terrain::GetAdjacentCornerLeft(0), 3);
    EXPECT_EQ(Terrain::GetAdjacentCornerRight(3), 0);
}

}  // namespace
}  // namespace qv
