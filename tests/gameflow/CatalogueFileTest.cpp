/*
 * Loads a GameData catalogue from JSON twice over: the real one from the assets folder, which has
 * to be complete and free of warnings, and a fixture with deliberate gaps. The second test follows
 * the gaps from loading through CheckCatalogue to PlayerData::Save, where an empty entry must keep
 * its place so that course numbers, and the settings keys made from them, do not shift.
 */
#include "GameFlowTest.h"

#include "gameflow/PlayerData.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/data/LoadDataAsset.h"
#include "platform/storage/SettingsStore.h"

namespace qv::gameflowtest {
namespace {

class CatalogueFileTest : public GameFlowTest {};

TEST_F(CatalogueFileTest, TheShippedCatalogueLoadsWholeAndClean) {
    Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
    // Capturing starts before the load, so warnings from loading count as well as those from
    // CheckCatalogue.
    LogCapture log;
    auto data = LoadDataAsset<GameData>("data/GameData.json");
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->Courses.empty());
    EXPECT_EQ(data->CheckCatalogue(), 0);
    EXPECT_NE(data->Quality, nullptr);
    for (const auto& course : data->Courses) {
        ASSERT_NE(course, nullptr);
        EXPECT_FALSE(course->Holes.empty());
        EXPECT_FALSE(course->Scene.empty());
        for (const auto& hole : course->Holes) {
            ASSERT_NE(hole, nullptr);
            EXPECT_FALSE(hole->Scene.empty());
            EXPECT_GE(hole->Par, 2);
        }
    }
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

TEST_F(CatalogueFileTest, MissingReferencesStayAsEmptyEntriesAndAreReported) {
    Application::SetAssetsDir(FixturesDir());
    LogCapture log;
    auto data = LoadDataAsset<GameData>("data/GameData.json");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Courses.size(), 3u);
    EXPECT_EQ(data->Courses[1], nullptr);
    ASSERT_NE(data->Courses[0], nullptr);
    ASSERT_EQ(data->Courses[0]->Holes.size(), 3u);
    EXPECT_EQ(data->Courses[0]->Holes[1], nullptr);
    // One file, one object: the progress on it is seen through both entries.
    EXPECT_EQ(data->Courses[0]->Holes[0], data->Courses[0]->Holes[2]);
    EXPECT_EQ(data->Courses[2]->Holes.size(), 10u);

    // Drops the messages logged while loading, so the warnings found below come from
    // CheckCatalogue itself.
    log.Clear();
    // One missing hole, one missing course and one course with more than nine holes make three
    // reports.
    EXPECT_EQ(data->CheckCatalogue(), 3);
    EXPECT_TRUE(log.Contains("course 0 hole 1 is missing", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("course 1 is missing", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("course 2 has 10 holes", LogLevel::Warning));

    // Saving leaves the missing course's record alone and keeps the other course numbers.
    Settings().SetString("course_1", "score:3;time:4;holes:1,1");
    PlayerData::Save(*data);
    EXPECT_EQ(Settings().GetString("course_1"), "score:3;time:4;holes:1,1");
    // The third course is still saved under index 2 although entry 1 is empty.
    EXPECT_TRUE(Settings().HasKey("course_2"));
    EXPECT_EQ(data->BuildNumber, "3.1");
}

}  // namespace
}  // namespace qv::gameflowtest
