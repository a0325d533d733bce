/*
 * Tests the static functions of TerrainGenerator, which work on plain lists of TerrainBlockRecord
 * and need no scene. They fill and grow a rectangle of cells, draw heights from noise, split and
 * merge cells, and group water. A record names its tile by index into a tile list and holds 16
 * heights as a 4 x 4 grid; blocks are addressed by their position in the list, so removing one
 * shifts those behind it.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "world/TerrainGenerator.h"

namespace qv {
namespace {

// The positions matter: the tests rely on 1 and 4 being grass, 2 water and 3 rock.
std::vector<TerrainTile> Tiles() {
    std::vector<TerrainTile> tiles(5);
    tiles[0].TileType = TerrainTile::Edge;
    tiles[1].TileType = TerrainTile::Grass;
    tiles[2].TileType = TerrainTile::Water;
    tiles[3].TileType = TerrainTile::Rock;
    tiles[4].TileType = TerrainTile::Grass;
    return tiles;
}

// Makes a flat block, all 16 heights equal. A split of -1 means a whole cell; 0 to 3 name the
// corner of a half.
TerrainBlockRecord Rec(int x, int z, int tile = 1, int split = -1, float height = 1.0f) {
    TerrainBlockRecord r;
    r.X = x;
    r.Z = z;
    r.Tile = tile;
    r.Heights.assign(16, height);
    r.Split = split;
    return r;
}

TEST(TerrainGeneratorTest, CreateTerrainFillsOnlyTheMissingCells) {
    RandomSeed seed(123456.0f);
    const std::vector<TerrainBlockRecord> existing = {Rec(1, 1), Rec(2, 0)};
    // The upper corner is exclusive: (0, 0) to (3, 2) covers 3 × 2 = 6 cells, and the two existing
    // blocks leave four to fill.
    const auto made = TerrainGenerator::CreateTerrain({}, IntPoint(0, 0), IntPoint(3, 2), existing,
                                                      TerrainGenerator::GrassTiles(Tiles()), 3, seed);
    // Collected as a set because a split cell yields two records with the same coordinates.
    std::set<std::pair<int, int>> cells;
    for (const TerrainBlockRecord& r : made) {
        cells.insert({r.X, r.Z});
        EXPECT_EQ(r.Heights.size(), 16u);
        EXPECT_TRUE(r.Tile == 1 || r.Tile == 3 || r.Tile == 4) << r.Tile;
    }
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {2, 1}}));
}

TEST(TerrainGeneratorTest, HeightsLieBetweenTheBaseAndTheTopWithDetail) {
    TerrainNoiseSettings s;
    for (int i = 0; i < 50; ++i) {
        // Starts below the valid range, so that an output left unwritten fails the first check.
        float detail = -1.0f;
        const float h = TerrainGenerator::SurfaceHeight(s, i * 0.7, i * 1.3, detail);
        EXPECT_GE(detail, 0.0f);
        // Only the part of the detail noise above the threshold ratio adds height. A height of 3
        // with a ratio of 0.4 would allow at most 3 × 0.6 = 1.8.
        EXPECT_LE(detail, s.DetailHeight * (1.0f - s.DetailThresholdRatio) + 1e-6f);
        EXPECT_GE(h, s.BlockHeight - 1e-6f);
        EXPECT_LE(h, s.MaxHeight + detail + 1e-6f);
    }
}

TEST(TerrainGeneratorTest, NewBlocksTakeTheHeightsOfTheirNeighboursAtTheSeam) {
    TerrainNoiseSettings s;
    const auto block = TerrainGenerator::CreateNewBlock(s, 1, 0, {Rec(0, 0, 1, -1, 3.0f)});
    // The new block's side x = 0 (column 0) lies on the old block's side x = 1.
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(block.Record.Heights[static_cast<size_t>(4 * r)], 3.0f) << r;
    // Index 1 is row 0, column 1, one step away from the seam.
    EXPECT_NE(block.Record.Heights[1], 3.0f) << "inner points keep the noise";
}

TEST(TerrainGeneratorTest, ARaisedCornerSplitsTheBlockIntoRockAndGrass) {
    // A strong, low-threshold detail raises corners somewhere on a large rectangle.
    TerrainNoiseSettings s;
    s.DetailHeight = 3.0f;
    s.DetailThresholdRatio = 0.4f;
    s.DetailNoiseScalar = 0.9f;
    RandomSeed seed(7.0f);
    const auto made = TerrainGenerator::CreateTerrain(s, IntPoint(0, 0), IntPoint(20, 20), {}, {1}, 3, seed);
    int pairs = 0;
    for (size_t i = 0; i + 1 < made.size(); ++i) {
        // The two halves of a split cell stand next to each other in the list, the half with the
        // raised corner first; anything else is skipped.
        if (made[i].Split < 0 || made[i + 1].X != made[i].X || made[i + 1].Z != made[i].Z) continue;
        ++pairs;
        EXPECT_EQ(made[i].Tile, 3) << "the half of the raised corner is rock";
        EXPECT_EQ(made[i + 1].Tile, 1) << "the other half keeps the grass";
        // The halves name opposite corners: 0 pairs with 2, and 3 pairs with (3 + 2) % 4 = 1.
        EXPECT_EQ(made[i + 1].Split, (made[i].Split + 2) % 4);
    }
    // Guards against a noise result without any split, where the loop would have checked nothing.
    EXPECT_GT(pairs, 0);
}

// One request to widen the row of blocks. With neither Left nor Right set, the growth goes to both
// sides; MinX is the first column expected and MaxX is one past the last.
struct ExpandCase {
    const char* Name;
    bool Left, Right;
    int Width;
    int MinX, MaxX;
};

class ExpandCaseTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandCaseTest, ExtraColumnsGoWhereAsked) {
    const ExpandCase& c = GetParam();
    std::vector<TerrainBlockRecord> blocks;
    // Six blocks occupy columns 0 to 5, so the range before growing is 0 to 6.
    for (int x = 0; x <= 5; ++x) blocks.push_back(Rec(x, 0));
    int width = c.Width;
    int height = 1;
    const auto grow = TerrainGenerator::ExpandTerrain(blocks, width, height, c.Left, c.Right, false, false);
    ASSERT_TRUE(grow.has_value());
    EXPECT_EQ(grow->Min.x, c.MinX);
    EXPECT_EQ(grow->Max.x, c.MaxX);
    EXPECT_EQ(width, c.MaxX - c.MinX);
    EXPECT_EQ(grow->Max.y - grow->Min.y, 1);
}

// Width 10 needs four more columns: two on each side gives -2 to 8, all on the left gives -4 to 6.
// Width 9 needs three, and the odd one goes to the right, giving -1 to 8.
INSTANTIATE_TEST_SUITE_P(Expand, ExpandCaseTest,
                         ::testing::Values(ExpandCase{"BothSidesEven", false, false, 10, -2, 8},
                                           ExpandCase{"BothSidesOdd", false, false, 9, -1, 8},
                                           ExpandCase{"Left", true, false, 10, -4, 6},
                                           ExpandCase{"Right", false, true, 10, 0, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TerrainGeneratorTest, NothingToExpandOnAnEmptyOrFullIsland) {
    int width = 10, height = 10;
    // Without blocks there is no extent to grow from, so even a 10 × 10 request gives no result.
    EXPECT_FALSE(TerrainGenerator::ExpandTerrain({}, width, height, false, false, false, false).has_value());
    width = 1;
    height = 1;
    // A single block already fills the 1 × 1 request.
    EXPECT_FALSE(TerrainGenerator::ExpandTerrain({Rec(4, 4)}, width, height, false, false, false, false).has_value());
}

TEST(TerrainGeneratorTest, SplitAndMergeGiveTheCellBack) {
    std::vector<TerrainBlockRecord> blocks = {Rec(0, 0, 1)};
    // Index 15 is row 3, column 3, a corner of the grid; its different height lets the merge be
    // traced.
    blocks[0].Heights[15] = 2.0f;
    // Changes the block in place to the half at corner 0 with tile 3, and returns the other half
    // with the opposite corner and the old tile. The returned half is not in the list until the
    // caller adds it.
    auto half = TerrainGenerator::CreateSplitBlock(blocks, 0, 0, 3);
    ASSERT_TRUE(half.has_value());
    EXPECT_EQ(blocks[0].Split, 0);
    EXPECT_EQ(blocks[0].Tile, 3);
    EXPECT_EQ(half->Split, 2);
    EXPECT_EQ(half->Tile, 1);
    EXPECT_FALSE(TerrainGenerator::CreateSplitBlock(blocks, 0, 1, 3).has_value()) << "already split";
    blocks.push_back(*half);
    blocks[0].Heights[15] = 0.0f;  // the first half's folded corner carries no height of its own
    // A successful merge keeps one whole block and removes the other from the list.
    ASSERT_TRUE(TerrainGenerator::MergeBlocks(blocks, 0, 1));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Split, -1);
    EXPECT_EQ(blocks[0].Heights[15], 2.0f) << "the folded corner's height comes from the half that kept it";
    // A block cannot be merged with itself.
    EXPECT_FALSE(TerrainGenerator::MergeBlocks(blocks, 0, 0));
}

TEST(TerrainGeneratorTest, ContiguousWaterGroupsTouchingWaterBlocks) {
    const std::vector<TerrainBlockRecord> blocks = {Rec(0, 0, 2), Rec(1, 1, 2), Rec(5, 5, 2), Rec(2, 1, 1),
                                                    Rec(4, 4, 2)};
    // The groups hold list positions, not coordinates: (5, 5) is at position 2 and (4, 4) at 4.
    // The block at position 3 touches (1, 1) but is grass, so it joins no group.
    const auto groups = TerrainGenerator::GetContiguousWater(blocks, Tiles());
    // (0, 0) and (1, 1) touch at a corner; (4, 4) and (5, 5) likewise; grass is no water.
    EXPECT_EQ(groups, (std::vector<std::vector<size_t>>{{0, 1}, {2, 4}}));
}

TEST(TerrainGeneratorTest, TileChoices) {
    EXPECT_EQ(TerrainGenerator::GrassTiles(Tiles()), (std::vector<int>{1, 4}));
    EXPECT_EQ(TerrainGenerator::RockTile(Tiles()), 3);
    // An empty tile list gives index 0 rather than a negative marker, so the result alone does not
    // prove that a rock tile exists.
    EXPECT_EQ(TerrainGenerator::RockTile({}), 0);
}

}  // namespace
}  // namespace qv
