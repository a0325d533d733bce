#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "world/BlockMesh.h"
#include "world/TerrainBuild.h"

namespace qv {
namespace {

using Kind = TerrainMeshKind;

// The tile table of the TestIsland hole files, with a fringe template on the land tiles.
std::vector<BuildTile> FixtureTiles() {
    std::vector<BuildTile> tiles(4);
    tiles[0] = {TerrainTile::Edge, true, false, "Edge (SurfaceData)", {}, 0.3f};
    tiles[1] = {TerrainTile::Grass, true, true, "Grass (SurfaceData)", {TerrainTile::None, TerrainTile::Water}, 0.3f};
    tiles[2] = {TerrainTile::Water, true, false, "Water (SurfaceData)", {}, 0.3f};
    tiles[3] = {TerrainTile::Sand, true, true, "Sand (SurfaceData)", {TerrainTile::None, TerrainTile::Water}, 0.3f};
    return tiles;
}

// The block records of a hole file of the source tree's scenes.
std::vector<TerrainBlockRecord> HoleBlocks(const std::string& scene) {
    std::ifstream file(std::string(QV_SOURCE_DIR) + "/assets/scenes/" + scene + ".json");
    const nlohmann::json json = nlohmann::json::parse(file);
    std::vector<TerrainBlockRecord> records;
    for (const auto& component : json["objects"][0]["components"]) {
        if (component["type"] != "Terrain") continue;
        for (const auto& b : component["fields"]["Blocks"]) {
            TerrainBlockRecord r;
            r.X = b["X"];
            r.Z = b["Z"];
            r.Tile = b["Tile"];
            r.Heights = b["Heights"].get<std::vector<float>>();
            r.Split = b.value("Split", -1);
            records.push_back(r);
        }
    }
    return records;
}

TerrainBuildResult Build(TerrainBuildInput input) {
    TerrainBuilder builder(std::move(input));
    builder.RunAll();
    return builder.TakeResult();
}

int Verts(const TerrainBuildResult& r, Kind kind) {
    const TerrainMeshRecord* m = r.Find(kind);
    return m == nullptr ? -1 : static_cast<int>(m->Verts.size());
}

int Indices(const TerrainBuildResult& r, Kind kind) {
    const TerrainMeshRecord* m = r.Find(kind);
    return m == nullptr ? -1 : static_cast<int>(m->Tris.size());
}

// -1: no such object.
struct FixtureCounts {
    const char* Scene;
    int HitsVerts, HitsIndices, FringeVerts, WaterVerts, WaterIndices, FoamVerts, EdgeVerts, CornerVerts, WallVerts,
        RenderVerts;
};

// Derived cell by cell: a block's surface is 16 vertices and 54 indices; a fringe side 8 vertices;
// a wall strip 8 vertices and 18 indices; a border run of 3 cells one foot band of 8 vertices and
// each outer corner 4; a whole water cell 4 vertices, a water half 3; a foam quad 4 vertices.
class FixtureCountsTest : public ::testing::TestWithParam<FixtureCounts> {};

TEST_P(FixtureCountsTest, CombinedObjectsHaveTheCountsOfTheRules) {
    const FixtureCounts& c = GetParam();
    LogCapture quiet;
    const TerrainBuildResult r = Build(MakeBuildInput(HoleBlocks(c.Scene), FixtureTiles()));
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_EQ(r.Count(Kind::Hits), 1) << "one collision object, for grass";
    EXPECT_EQ(r.Find(Kind::Hits)->Name, "TerrainHits_1_Grass (SurfaceData)");
    EXPECT_EQ(r.Find(Kind::Hits)->SurfaceType, TerrainTile::Grass);
    EXPECT_EQ(Verts(r, Kind::Hits), c.HitsVerts);
    EXPECT_EQ(Indices(r, Kind::Hits), c.HitsIndices);
    EXPECT_EQ(Verts(r, Kind::Fringe), c.FringeVerts);
    EXPECT_EQ(Verts(r, Kind::Water), c.WaterVerts);
    EXPECT_EQ(Indices(r, Kind::Water), c.WaterIndices);
    EXPECT_EQ(Verts(r, Kind::WaterFoam), c.FoamVerts);
    EXPECT_EQ(Verts(r, Kind::WaterEdge), c.EdgeVerts);
    EXPECT_EQ(Verts(r, Kind::CornerShadow), c.CornerVerts);
    EXPECT_EQ(Verts(r, Kind::Shadow), 0) << "no sun: the shadow object is there and empty";
    EXPECT_EQ(Verts(r, Kind::Walls), c.WallVerts);
    EXPECT_EQ(Indices(r, Kind::Walls), c.WallVerts / 8 * 18);
    EXPECT_EQ(Verts(r, Kind::Render), c.RenderVerts) << "land surfaces then the visible walls";
    EXPECT_EQ(Indices(r, Kind::Render), c.HitsIndices + c.WallVerts / 8 * 18);
    EXPECT_EQ(r.Find(Kind::Walls)->SurfaceType, TerrainTile::Edge);
    EXPECT_EQ(r.Find(Kind::Walls)->TileIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(
    TestIslands, FixtureCountsTest,
    ::testing::Values(
        // 9 grass cells; 12 outer sides fringe, wall and shade; 4 runs, 4 outer corners.
        FixtureCounts{"TestIsland", 144, 486, 96, -1, -1, -1, -1, 48, 96, 240},
        // Water in the centre: 8 grass cells; 4 more fringes and walls face the water; the water cell
        // has 4 vertices and 4 foam quads, and no skirt inside the island.
        FixtureCounts{"TestIslandWater", 128, 432, 128, 4, 6, 16, 0, 48, 128, 256},
        // The centre split: a water half (corner 2) and a grass half (corner 0). Grass gets 9 surfaces;
        // the grass half fringes and walls its two folded sides, the cells across the water half's
        // sides fringe and wall towards it; the water half is 3 vertices with 2 border foams and the
        // diagonal foam.
        FixtureCounts{"TestIslandSplit", 144, 486, 128, 3, 3, 12, 0, 48, 128, 272}),
    [](const auto& info) { return std::string(info.param.Scene); });

TerrainBuildInput Flat(std::vector<TerrainBlockRecord> records) { return MakeBuildInput(records, FixtureTiles()); }

TerrainBlockRecord Rec(int x, int z, int tile, int split = -1, float height = 1.0f) {
    TerrainBlockRecord r;
    r.X = x;
    r.Z = z;
    r.Tile = tile;
    r.Heights.assign(16, height);
    r.Split = split;
    return r;
}

TEST(TerrainBuildTest, BothWaterHalvesOfACellAreWrittenAndEachOnlyOnce) {
    const TerrainBuildResult r = Build(Flat({Rec(0, 0, 2, 1), Rec(0, 0, 2, 3)}));
    ASSERT_EQ(r.Count(Kind::Water), 1);
    EXPECT_EQ(Verts(r, Kind::Water), 6);
    EXPECT_EQ(Indices(r, Kind::Water), 6);
    EXPECT_EQ(r.Find(Kind::Water)->Name, "WaterMesh_0_0");
    EXPECT_EQ(r.Find(Kind::WaterFoam)->Name, "FringeMesh_0_0");
    EXPECT_EQ(r.Find(Kind::WaterEdge)->Name, "EdgeMesh_0_0");
    // Each half skirts its two outer sides: four skirts.
    EXPECT_EQ(Verts(r, Kind::WaterEdge), 16);
    EXPECT_EQ(Verts(r, Kind::WaterFoam), 0) << "no foam between two water halves";
}

TEST(TerrainBuildTest, ASecondWaterEntryDoesNotBuildTheWaterAgain) {
    std::vector<BuildTile> tiles = FixtureTiles();
    tiles.push_back(tiles[2]);
    const TerrainBuildResult r = Build(MakeBuildInput({Rec(0, 0, 2), Rec(1, 0, 4)}, tiles));
    EXPECT_EQ(r.Count(Kind::Water), 1);
    EXPECT_EQ(Verts(r, Kind::Water), 8) << "every water block, whatever its entry, in one object";
}

TEST(TerrainBuildTest, WaterOnTheIslandEdgeSkirtsDownAndFoamsNothingThere) {
    const TerrainBuildResult r = Build(Flat({Rec(0, 0, 2), Rec(0, -1, 1), Rec(1, 0, 1), Rec(-1, 0, 1)}));
    // Side 2 (z = 1) has no neighbour: one skirt from (1, 0, 1) to (0, 0, 1), 2.04 deep.
    const TerrainMeshRecord* edges = r.Find(Kind::WaterEdge);
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(edges->Verts.size(), 4u);
    EXPECT_EQ(edges->Verts[0], Vector3(1, -2.04f, 1));
    EXPECT_EQ(edges->Verts[2], Vector3(0, 0, 1));
    EXPECT_EQ(edges->Verts[3], Vector3(1, 0, 1));
    EXPECT_EQ(Verts(r, Kind::WaterFoam), 12) << "three land sides";
    EXPECT_EQ(r.Find(Kind::Water)->Offset, Vector3(0, 1.02f, 0));
}

TEST(TerrainBuildTest, TwoBlocksOfOneTileAreNotWelded) {
    const TerrainBuildResult r = Build(Flat({Rec(0, 0, 1), Rec(1, 0, 1)}));
    EXPECT_EQ(Verts(r, Kind::Hits), 32);
    EXPECT_EQ(Indices(r, Kind::Hits), 108);
    EXPECT_EQ(r.Count(Kind::Hits), 1) << "a tile without blocks makes no collision object";
}

TEST(TerrainBuildTest, StraightBorderIsOneFootBandAndAnIsolatedBlockHasFourOfEverything) {
    std::vector<TerrainBlockRecord> row;
    for (int x = 0; x < 5; ++x) row.push_back(Rec(x, 0, 1));
    // A row of five: two long runs (sides 0 and 2), two short ends, four corners.
    EXPECT_EQ(Verts(Build(Flat(row)), Kind::CornerShadow), 4 * 8 + 4 * 4);
    const TerrainBuildResult single = Build(Flat({Rec(3, 3, 1)}));
    EXPECT_EQ(Verts(single, Kind::CornerShadow), 4 * 8 + 4 * 4);
    EXPECT_EQ(Verts(single, Kind::Walls), 4 * 8);
}

struct WallCase {
    const char* Name;
    int LayerA, LayerB;
    float HeightA, HeightB;
    int WallsOfA, WallsOfB;
};

class WallCaseTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallCaseTest, ASharedSideIsWalledOnlyOnTheHigherBlock) {
    const WallCase& c = GetParam();
    TerrainBlockRecord a = Rec(0, 0, 1, -1, c.HeightA);
    TerrainBlockRecord b = Rec(1, 0, 1, -1, c.HeightB);
    a.HeightLayer = c.LayerA;
    b.HeightLayer = c.LayerB;
    TerrainBuilder builder(Flat({a, b}));
    builder.RunAll();
    // Three outer sides each, plus the shared side where it shows.
    EXPECT_EQ(Verts(builder.Result(), Kind::Walls), (3 + c.WallsOfA + 3 + c.WallsOfB) * 8);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallCaseTest,
                         ::testing::Values(WallCase{"EqualLayers", 0, 0, 1.0f, 1.5f, 0, 0},
                                           WallCase{"AHigher", 1, 0, 1.5f, 1.0f, 1, 0},
                                           WallCase{"BHigher", 0, 1, 1.0f, 1.5f, 0, 1},
                                           WallCase{"HigherLayerButLowerGround", 1, 0, 1.0f, 1.5f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TerrainBuildTest, CastShadowFallsOnlyFromSidesFacingAwayFromTheSun) {
    TerrainBuildInput input = MakeBuildInput(HoleBlocks("TestIsland"), FixtureTiles());
    input.LightForward = Vector3(1, -1, 0).Normalized();
    const TerrainBuildResult r = Build(input);
    EXPECT_EQ(Verts(r, Kind::Shadow), 3 * 4) << "the three cells of side 1 (x + 1)";
    EXPECT_EQ(Verts(r, Kind::CornerShadow), 48) << "foot bands and corners do not depend on the sun";
}

TEST(TerrainBuildTest, CastShadowOfAMovedTerrainIsInTheTerrainsOwnSpace) {
    TerrainBuildInput input = Flat({Rec(2, 0, 1)});
    input.TerrainPosition = Vector3(5, 2, 0);
    input.LightForward = Vector3(1, -1, 0).Normalized();
    const TerrainBuildResult r = Build(input);
    const TerrainMeshRecord* shadow = r.Find(Kind::Shadow);
    ASSERT_NE(shadow, nullptr);
    ASSERT_EQ(shadow->Verts.size(), 4u);
    // Corner (3, 1, 0) of the terrain is (8, 3, 0) in the world; the sun puts it on the ground at
    // (11, 0, 0), which is (6, -2, 0) for the terrain.
    EXPECT_EQ(shadow->Verts[2], Vector3(6, -2, 0));
    EXPECT_EQ(shadow->Verts[0], Vector3(2.98f, 0, 1));
}

TEST(TerrainBuildTest, BoundsHoldTheOriginAndEveryBlockPosition) {
    TerrainBuildInput input = Flat({Rec(10, 2, 1), Rec(15, 4, 1)});
    const TerrainBuildResult r = Build(input);
    EXPECT_EQ(r.Bounds, Rect(0, 0, 15, 4));
}

TEST(TerrainBuildTest, ATileWithoutSurfaceIsReportedAndStillCollides) {
    std::vector<BuildTile> tiles = FixtureTiles();
    tiles[3].HasSurface = false;
    LogCapture capture;
    const TerrainBuildResult r = Build(MakeBuildInput({Rec(0, 0, 1), Rec(1, 0, 3)}, tiles));
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_EQ(r.Errors[0], "ERROR: No surface data for tile 4. Go to Terrain Config and add an entry for this tile");
    EXPECT_EQ(r.Count(Kind::Hits), 2) << "the build goes on past the tile";
    EXPECT_NE(r.Find(Kind::Render), nullptr);
    EXPECT_NE(r.Find(Kind::Walls), nullptr);
}

TEST(TerrainBuildTest, StoredMeshIsUsedOnlyWithTheBlockLayout) {
    TerrainBuildInput input = Flat({Rec(0, 0, 1), Rec(1, 0, 1)});
    // Block 0 carries a good stored mesh 0.5 high, block 1 a short one.
    const BlockMeshData data = BlockMesh::Build(std::vector<float>(16, 0.5f));
    input.Blocks[0].Heights.clear();
    input.Blocks[0].StoredVerts = data.Verts;
    input.Blocks[0].StoredTris = data.Tris;
    input.Blocks[1].Heights.clear();
    input.Blocks[1].StoredVerts.assign(10, Vector3::Zero());
    LogCapture quiet;
    TerrainBuilder builder(input);
    builder.RunAll();
    EXPECT_TRUE(builder.HasMesh(0));
    EXPECT_FLOAT_EQ(builder.VertsOf(0)[5].y, 0.5f);
    EXPECT_FALSE(builder.HasMesh(1));
    EXPECT_EQ(builder.Result().Errors.size(), 1u);
    EXPECT_EQ(Verts(builder.Result(), Kind::Hits), 16);
}

TEST(TerrainBuildTest, FringeLipFollowsTheHeightOfAHigherNeighbour) {
    std::vector<BuildTile> tiles = FixtureTiles();
    tiles[1].FringeAgainst = {TerrainTile::Sand};
    const TerrainBuildResult r = Build(MakeBuildInput({Rec(0, 0, 1, -1, 1.0f), Rec(1, 0, 3, -1, 1.5f)}, tiles));
    const TerrainMeshRecord* fringe = r.Find(Kind::Fringe);
    ASSERT_NE(fringe, nullptr);
    ASSERT_EQ(fringe->Verts.size(), 8u) << "one lip, towards the sand";
    // Outer vertex 0 sits on (1, 1, 0): 0.2 across and 0.5 x 0.1 + 0.05 up.
    EXPECT_EQ(fringe->Verts[0], Vector3(1.2f, 1.1f, 0.0f));
}

// The clock of a frame-budget run: each step costs what the table says.
struct Budget {
    double Now = 0.0;
};

TEST(TerrainBuildTest, FastBuildFinishesInOneFrame) {
    std::vector<TerrainBlockRecord> records;
    for (int i = 0; i < 100; ++i) records.push_back(Rec(i % 10, i / 10, 1 + (i % 3 == 0 ? 2 : 0)));
    TerrainBuilder builder(Flat(records));
    Budget clock;
    EXPECT_TRUE(builder.RunFrame([&] { return clock.Now; }, 0.0));
}

TEST(TerrainBuildTest, OverBudgetTheBuildWaitsAfterEveryExpensiveStep) {
    std::vector<TerrainBlockRecord> records;
    for (int i = 0; i < 9; ++i) records.push_back(Rec(i % 3, i / 3, i == 4 ? 2 : 1));
    TerrainBuilder builder(Flat(records));
    Budget clock;
    // Every tile step and every block of the shadow and wall passes takes 0.25 s.
    std::vector<std::string> ran;
    TerrainBuilder::StepHook = [&](const std::string& step) {
        ran.push_back(step);
        if (step != "rebuild" && step != "final" && step != "shadow prepare" && step != "shadow objects")
            clock.Now += 0.25;
    };
    std::vector<std::vector<std::string>> frames;
    for (int frame = 0; frame < 100; ++frame) {
        ran.clear();
        const bool done = builder.RunFrame([&] { return clock.Now; }, clock.Now);
        frames.push_back(ran);
        if (done) break;
    }
    TerrainBuilder::StepHook = nullptr;
    const int expensive = builder.StepCount() - 4;
    // One frame per expensive step, then the final assembly in a frame of its own.
    ASSERT_EQ(static_cast<int>(frames.size()), expensive + 1);
    EXPECT_EQ(frames.back(), std::vector<std::string>{"final"});
    frames.pop_back();
    for (const auto& frame : frames) {
        int costly = 0;
        for (const std::string& step : frame)
            if (step != "rebuild" && step != "final" && step != "shadow prepare" && step != "shadow objects") ++costly;
        EXPECT_EQ(costly, 1) << "no frame runs two expensive steps once over budget";
    }
    EXPECT_EQ(frames.front(), (std::vector<std::string>{"rebuild", "tile 0 merge"}));
}

TEST(TerrainBuildTest, AFailingStepIsReportedAndTheRestIsBuilt) {
    TerrainBuilder builder(MakeBuildInput(HoleBlocks("TestIsland"), FixtureTiles()));
    TerrainBuilder::StepHook = [](const std::string& step) {
        if (step == "shadow 4") throw std::runtime_error("broken");
    };
    LogCapture capture;
    builder.RunAll();
    TerrainBuilder::StepHook = nullptr;
    ASSERT_EQ(builder.Result().Errors.size(), 1u);
    EXPECT_NE(builder.Result().Errors[0].find("shadow 4"), std::string::npos);
    EXPECT_NE(builder.Result().Find(Kind::Render), nullptr);
    EXPECT_EQ(Verts(builder.Result(), Kind::Walls), 96);
}

}  // namespace
}  // namespace qv
