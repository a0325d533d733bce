/*
 * Feeds block records with known faults to ValidateBlockRecords and checks which are kept, what is
 * reported and how values are mended. The table of cases covers the reports and the number of
 * records kept, and a separate test looks at the repaired values. Faults that leave a record
 * without a usable place or tile drop it, while bad heights or a bad split are repaired and the
 * record stays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "world/SurfaceData.h"
#include "world/TerrainBlockRecord.h"

namespace qv {
namespace {

// Valid tile indices are 0 to 2. The last entry has no surface on purpose, for the case that
// expects a warning about it.
std::vector<TerrainTile> Tiles() {
    std::vector<TerrainTile> tiles(3);
    tiles[0].TileType = TerrainTile::Edge;
    tiles[0].SurfaceData = std::make_shared<SurfaceData>();
    tiles[1].TileType = TerrainTile::Grass;
    tiles[1].SurfaceData = std::make_shared<SurfaceData>();
    tiles[2].TileType = TerrainTile::Sand;  // no surface
    return tiles;
}

// The defaults form a faultless record, 16 heights and no split, so a case shows only the fault it
// adds.
TerrainBlockRecord Rec(int x, int z, int tile, int split = -1) {
    TerrainBlockRecord r;
    r.X = x;
    r.Z = z;
    r.Tile = tile;
    r.Heights.assign(16, 1.0f);
    r.Split = split;
    return r;
}

struct RecordCase {
    const char* Name;
    std::vector<TerrainBlockRecord> Records;
    size_t Kept;
    const char* Problem;  // a fragment of the first line logged; empty: none
    // Number of problems expected in all; it is not looked at when Problem is empty.
    size_t Lines = 1;
};

class RecordCaseTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordCaseTest, FaultsAreLoggedWithTheirPlaceAndMended) {
    const RecordCase& c = GetParam();
    LogCapture capture;
    std::vector<std::string> problems;
    const std::vector<TerrainBlockRecord> kept = ValidateBlockRecords(c.Records, Tiles(), "hole.json", &problems);
    EXPECT_EQ(kept.size(), c.Kept);
    if (std::string(c.Problem).empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
        // The count is asserted before problems[0] is read, since an empty list would make that
        // access invalid.
        ASSERT_EQ(problems.size(), c.Lines);
        EXPECT_NE(problems[0].find(c.Problem), std::string::npos) << problems[0];
        // rfind with start position 0 can only match at the beginning, so this tests that the line
        // starts with the file name.
        EXPECT_EQ(problems[0].rfind("hole.json: ", 0), 0u) << problems[0];
        EXPECT_TRUE(capture.Contains(c.Problem, LogLevel::Warning));
    }
}

TerrainBlockRecord WithHeights(TerrainBlockRecord r, std::vector<float> heights) {
    r.Heights = std::move(heights);
    return r;
}

// Splits 1 and 3 form a pair but 1 and 2 do not: the second half is dropped, which leaves the
// first alone, hence two lines. Sixteen bad heights give one line each, yet the record is kept.
// Two records on tile 2 give a single line, so a missing surface is reported once per tile and not
// per block.
INSTANTIATE_TEST_SUITE_P(
    HoleFiles, RecordCaseTest,
    ::testing::Values(
        RecordCase{"Good", {Rec(0, 0, 1), Rec(1, 0, 1)}, 2, ""},
        RecordCase{"ConsistentSplitPair", {Rec(0, 0, 1, 1), Rec(0, 0, 1, 3)}, 2, ""},
        RecordCase{"TileOutsideTheTable", {Rec(0, 0, 1), Rec(1, 0, 3)}, 1, "Blocks[1]: tile 3 is outside"},
        RecordCase{"NegativeTile", {Rec(0, 0, -1)}, 0, "Blocks[0]: tile -1 is outside"},
        RecordCase{"TwoBlocksInACell", {Rec(0, 0, 1), Rec(0, 0, 1)}, 1, "Blocks[1]: cell (0, 0) already has a block"},
        RecordCase{"HalvesThatDoNotPair", {Rec(0, 0, 1, 1), Rec(0, 0, 1, 2)}, 1, "Blocks[1]: cell (0, 0)", 2},
        RecordCase{"ThirdHalf", {Rec(0, 0, 1, 1), Rec(0, 0, 1, 3), Rec(0, 0, 1, 1)}, 2, "Blocks[2]"},
        RecordCase{"LoneHalf", {Rec(0, 0, 1, 2)}, 1, "cell (0, 0) has one split half only"},
        RecordCase{"SplitCornerOutOfRange", {Rec(0, 0, 1, 4)}, 1, "split corner 4"},
        RecordCase{"ShortHeights", {WithHeights(Rec(0, 0, 1), {1, 2})}, 1, "has 2 heights instead of 16"},
        RecordCase{"NotANumber", {WithHeights(Rec(0, 0, 1), std::vector<float>(16, std::nanf("")))}, 1,
                   "height 0 is not a number", 16},
        RecordCase{"TileWithoutSurface", {Rec(0, 0, 2), Rec(1, 0, 2)}, 2, "tile 2 has no surface data"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TerrainBlockRecordTest, MendedValuesAreUsable) {
    LogCapture quiet;
    // The other heights are 1.5, so the 1.0 expected at index 3 can't have been copied from a
    // neighbour.
    std::vector<float> heights(16, 1.5f);
    heights[3] = std::numeric_limits<float>::infinity();
    // The problem list is left out here, as it is optional. Split 0 is a valid corner, so the
    // second record is mended only because its other half is absent.
    const auto kept = ValidateBlockRecords({WithHeights(Rec(0, 0, 1), heights), Rec(2, 2, 1, 0)}, Tiles(), "f");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Heights[3], 1.0f);
    EXPECT_EQ(kept[0].Heights[4], 1.5f);
    EXPECT_EQ(kept[1].Split, -1) << "a lone half is a whole cell";
}

}  // namespace
}  // namespace qv
