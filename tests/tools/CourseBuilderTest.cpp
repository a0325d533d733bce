/*
 * Checks the course builder from layout text to finished scene. Small layouts derived from one
 * good hole go through ParseCourseFile, which must either give a HoleLayout or throw a LayoutError
 * that points at the faulty line. Good layouts go on to CellHeights for the ground's shape, or to
 * MakeHoleScene and then VerifyHoleScene, which must accept what was built and refuse a scene with
 * a wall taken out. The last test runs the same path over the real course files and compares them
 * with the hole data in the assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/coursebuilder/HoleLayout.h"
#include "tools/coursebuilder/HoleScene.h"

namespace qv::coursebuilder {
namespace {

const std::string SOURCE = QV_SOURCE_DIR;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read and parsed on the first call, then shared by the tests that build scenes.
const TileTable& Tiles() {
    static const TileTable tiles = ReadTileTable(ReadFile(SOURCE + "/assets/templates/terrain/TerrainConfig.json"),
                                                 "TerrainConfig.json");
    return tiles;
}

// A small good hole; the cases below break one line of it at a time.
const std::string GOOD = R"(sky #8CCBF0
hole Test_Hole
par 3
tiles
  .CCC.
  GCCCG
  GGGGG
  LGGGL
end
tee 2 0
cup 2 3
tree 0 2
)";

// Changes the first match only. A pattern that is not found fails the test, since the case would
// otherwise run on the unbroken text and prove nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct BadCase {
    std::string Name;
    std::string Text;
    int Line;
    std::string Message;
};

TEST(CourseBuilderTest, ABadLayoutNamesItsFileLineAndFault) {
    const std::vector<BadCase> cases = {
        {"second cup", GOOD + "cup 2 2\n", 13, "a second cup (the first is on line 11)"},
        {"cup off the green", Replace(GOOD, "cup 2 3", "cup 2 1"), 11, "the cup is not on the green"},
        {"no tee", Replace(GOOD, "tee 2 0\n", ""), 2, "has no tee"},
        {"no cup", Replace(GOOD, "cup 2 3\n", ""), 2, "has no cup"},
        {"tee in the void", Replace(GOOD, "tee 2 0", "tee 0 3"), 10, "the tee stands on no block"},
        {"unknown tile", Replace(GOOD, "GGGGG", "GGQGG"), 7, "'Q' is not a tiles mark"},
        {"ragged row", Replace(GOOD, "LGGGL", "LGGG"), 8, "this row has 4 cells, the one above 5"},
        {"no end", "hole X\npar 3\ntiles\n  GGG\n", 3, "\"tiles\" block without \"end\""},
        {"par too high", Replace(GOOD, "par 3", "par 7"), 3, "par 7 is outside 2 to 5"},
        {"word for a number", Replace(GOOD, "tee 2 0", "tee two 0"), 10, "\"two\" is not a number"},
        {"unknown line", GOOD + "fountain 1 1\n", 13, "unknown line \"fountain\""},
        {"tree on the tee", Replace(GOOD, "tree 0 2", "tree 2 0"), 12, "stands on the tee or the cup"},
        {"one camera point", GOOD + "camera 1 2 3\n", 13, "needs at least two points"},
        {"area over the cup", GOOD + "oob 1 3 3 3\n", 13, "the out-of-bounds area covers the cup"},
        {"sky inside a hole", GOOD + "sky #000000\n", 13, "belongs before the first hole"},
        {"heights of another size", Replace(GOOD, "tee 2 0", "heights\n  00000\nend\ntee 2 0"), 11,
         "the heights are 5 x 1, the tiles 5 x 4"},
        {"ramp with no ends", Replace(GOOD, "tee 2 0", "heights\n  .0^0.\n  00000\n  00000\n  00000\nend\ntee 2 0"),
         11, "a ramp needs a level cell on both of its ends"},
        {"ramp the wrong way",
         Replace(GOOD, "tee 2 0", "heights\n  .000.\n  00000\n  00^00\n  00100\nend\ntee 2 0"), 13,
         "the ramp does not rise the way it points"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Reaching the next line means the bad text was parsed. An exception of another type
            // is not caught here and fails the test as well.
            ParseCourseFile(c.Text, "Course9.txt");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& error) {
            const std::string what = error.what();
            // Searching backwards from position 0 can match only at the start, so the message has
            // to begin with the file and line.
            EXPECT_EQ(what.rfind("Course9.txt:" + std::to_string(c.Line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.Message), std::string::npos) << what;
        }
    }
}

TEST(CourseBuilderTest, RampsRiseFromOneLevelToTheNextAndWaterLiesBelowItsBank) {
    // The W replaces the tile at x 1, z 1. In the heights, the ramp at x 0, z 1 has level 0 below
    // it at z 0 and level 1 above it at z 2, so it climbs toward higher z.
    const std::string text = Replace(Replace(GOOD, "GGGGG", "GWGGG"), "tee 2 0",
                                     "heights\n  .111.\n  11111\n  ^0^^^\n  00000\nend\ntee 2 0");
    const HoleLayout hole = ParseCourseFile(text, "t.txt").front();
    // Four rows of four heights, with the index 4 * row + column. Row 0 is the edge at the lower z
    // and row 3 the edge at the higher z, so 0 to 3 are the ramp's foot and 12 to 15 its top.
    const std::array<float, 16> ramp = CellHeights(hole, 0, 1);
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(ramp[static_cast<size_t>(c)], GROUND);
        EXPECT_FLOAT_EQ(ramp[static_cast<size_t>(12 + c)], GROUND + LEVEL_STEP);
        // The second row has risen a tenth of the level step, which pins the ramp's profile as
        // well as its two ends.
        EXPECT_FLOAT_EQ(ramp[static_cast<size_t>(4 + c)], GROUND + LEVEL_STEP * 0.1f);
    }
    const std::array<float, 16> water = CellHeights(hole, 1, 1);
    for (float h : water) EXPECT_FLOAT_EQ(h, GROUND - WATER_DROP);
    // Ramps and level cells meet without a step: the ramp's top edge is the level above's height.
    const std::array<float, 16> above = CellHeights(hole, 0, 2);
    EXPECT_FLOAT_EQ(above[0], ramp[12]);
}

TEST(CourseBuilderTest, TheSceneHoldsOneBallOnTheTeeOneCupAndWallsRoundTheIsland) {
    const HoleLayout hole = ParseCourseFile(GOOD, "t.txt").front();
    const nlohmann::json scene = MakeHoleScene(hole, Tiles());
    // Throws when it refuses the scene, which would end the test here, before the counts.
    VerifyHoleScene(hole, Tiles(), scene);
    int balls = 0, cups = 0, walls = 0, bases = 0, blocks = 0;
    for (const auto& object : scene["objects"]) {
        const std::string templ = object.value("template", "");
        if (templ == "props/Ball") {
            ++balls;
            // Cell coordinates name a corner and the ball sits at the cell's centre: the tee at 2
            // 0 gives x 2.5 and z 0.5.
            EXPECT_FLOAT_EQ(object["position"][0].get<float>(), 2.5f);
            EXPECT_FLOAT_EQ(object["position"][2].get<float>(), 0.5f);
            EXPECT_GT(object["position"][1].get<float>(), GROUND);
        }
        if (templ == "props/Cup") ++cups;
        if (templ == "terrain/TerrainConfig") blocks = static_cast<int>(object["components"][0]["fields"]["Blocks"].size());
        // Both kinds of object share layer 9. Those whose first component is a trigger count as
        // walls, the solid ones as bases.
        if (object.value("layer", 0) == 9) (object["components"][0]["fields"]["IsTrigger"].get<bool>() ? walls : bases)++;
    }
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(cups, 1);
    EXPECT_EQ(walls, 4);
    EXPECT_EQ(bases, 1);
    // One block for each cell that is not '.': 5 x 4 = 20 cells less the two void corners of the
    // top row.
    EXPECT_EQ(blocks, 18);

    // A scene whose walls were lost is refused at the hole's line.
    nlohmann::json open = scene;
    auto& objects = open["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const nlohmann::json& o) { return o.value("name", "") == "OutOfBoundsNorth"; }),
                  objects.end());
    try {
        VerifyHoleScene(hole, Tiles(), open);
        ADD_FAILURE() << "an open island was accepted";
    } catch (const LayoutError& error) {
        EXPECT_NE(std::string(error.what()).find("t.txt:2: hole Test_Hole: the out-of-bounds colliders do not close"),
                  std::string::npos)
            << error.what();
    }
}

TEST(CourseBuilderTest, TheShippedCoursesBuildNineHolesAndASecretEachWithSensiblePars) {
    std::set<std::string> scenes;
    int lastParSum = 0;
    for (int course = 1; course <= 3; ++course) {
        const std::string path = SOURCE + "/tools/coursebuilder/layouts/Course" + std::to_string(course) + ".txt";
        const std::vector<HoleLayout> holes = ParseCourseFile(ReadFile(path), path);
        // An assertion that stops the test, because the names expected below depend on the
        // position: indexes 0 to 8 are _Hole1 to _Hole9, index 9 is _Secret.
        ASSERT_EQ(holes.size(), 10u) << path;
        int parSum = 0;
        for (size_t i = 0; i < holes.size(); ++i) {
            const HoleLayout& hole = holes[i];
            const std::string expected = "Course" + std::to_string(course) +
                                         (i < 9 ? "_Hole" + std::to_string(i + 1) : std::string("_Secret"));
            EXPECT_EQ(hole.Scene, expected);
            // The set outlives the course loop, so a scene name repeated in another course is
            // caught too.
            EXPECT_TRUE(scenes.insert(hole.Scene).second);
            const nlohmann::json scene = MakeHoleScene(hole, Tiles());
            EXPECT_NO_THROW(VerifyHoleScene(hole, Tiles(), scene)) << hole.Scene;
            // The secret hole's par stays out of the sum, so the limits below apply to nine holes.
            if (i < 9) parSum += hole.Par;
            // The catalogue, which the score sheet reads, gives the hole the par of its layout.
            const nlohmann::json data =
                nlohmann::json::parse(ReadFile(SOURCE + "/assets/data/holes/" + hole.Scene + ".json"));
            EXPECT_EQ(data["fields"]["Par"].get<int>(), hole.Par) << hole.Scene;
        }
        // Each course asks for more than the one before.
        EXPECT_GT(parSum, lastParSum) << path;
        EXPECT_GE(parSum, 20) << path;
        EXPECT_LE(parSum, 36) << path;
        lastParSum = parSum;
    }
}

}  // namespace
}  // namespace qv::coursebuilder
