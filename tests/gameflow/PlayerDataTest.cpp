/*
 * Pins down the text records in which player progress is stored, and the way they travel between
 * GameData, the settings store and the cloud hooks. The PlayerDataTest cases call the Build and
 * Parse functions directly, with whole, damaged and oversized records. The SaveLoadTest cases run
 * Save, Load and EraseData against the settings and note the cloud calls in order. Fields have the
 * form name:value and are split by semicolons; holes are split by '|', each as best score and
 * secret flag. A bad field must cost no more than itself.
 */
#include "GameFlowTest.h"

#include "gameflow/GameFlowHooks.h"
#include "gameflow/PlayerData.h"
#include "gameflow/QualitySettingData.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace qv::gameflowtest {
namespace {

class PlayerDataTest : public GameFlowTest {
protected:
    // Best 31 and 245 s; holes: normal best 2, normal best 3, a placeholder, a secret found but
    // not played, a secret found and played.
    static std::shared_ptr<CourseData> MixedCourse() {
        auto course = MakeCourse({{.Par = 3, .Best = 2},
                                  {.Par = 3, .Best = 3},
                                  {.Par = 4, .Exists = false},
                                  {.Par = 2, .Secret = true, .Found = true},
                                  {.Par = 2, .Best = 1, .Secret = true, .Found = true}});
        // The totals are set by hand and do not follow from the holes, whose bests add up to 2 + 3
        // + 1 = 6. They are stored values of their own.
        course->BestScore = 31;
        course->BestTime = 245;
        return course;
    }
    // Hole entries are matched by position, so the placeholder still writes 0,0. Without it the
    // secret holes after it would each be read into the wrong hole.
    static constexpr const char* MIXED_RECORD = "score:31;time:245;holes:2,0|3,0|0,0|0,1|1,1";

    // Holds a negative score and a fraction of a second on purpose. Some counters share a value,
    // such as NumOOB and NumTimedAttempts with 3, so a mix-up of those in the writer shows only in
    // EachStatisticsFieldSetsItsOwnCounter.
    static StatsData SampleStats() {
        StatsData s;
        s.NumInWater = 4;
        s.NumInSand = 7;
        s.NumInRough = 12;
        s.NumOOB = 3;
        s.NumBase = 1;
        s.NumShots = 310;
        s.NumPowerShots = 9;
        s.NumPerfectShots = 2;
        s.NumPutts = 120;
        s.HolesWon = 40;
        s.HoleAttempts = 55;
        s.TotalScoreDiff = -6;
        s.NumChampAttempts = 5;
        s.NumChampPars = 2;
        s.NumTimedAttempts = 3;
        s.NumTimedWins = 1;
        s.TimePlayed = 5423.9;
        return s;
    }
    // Unlike a course record, this one ends with a semicolon. The 5423.9 seconds played appear as
    // 5423.
    static constexpr const char* SAMPLE_STATS =
        "water:4;sand:7;rough:12;oob:3;base:1;shots:310;power:9;perfect:2;putts:120;holes:40;holetries:55;"
        "score:-6;champtry:5;champpar:2;timedtry:3;timedwin:1;timeplayed:5423;";
};

TEST_F(PlayerDataTest, CourseRecordIsWrittenExactlyAndReadsBackToTheSameText) {
    auto course = MixedCourse();
    EXPECT_EQ(PlayerData::BuildCourseRecord(*course), MIXED_RECORD);

    // The same layout as MixedCourse but without progress, so whatever the rebuilt record holds
    // must have come from the parser.
    auto fresh = MakeCourse({{.Par = 3}, {.Par = 3}, {.Par = 4, .Exists = false}, {.Par = 2, .Secret = true},
                             {.Par = 2, .Secret = true}});
    LogCapture log;
    PlayerData::ParseCourse(*fresh, MIXED_RECORD);
    EXPECT_EQ(PlayerData::BuildCourseRecord(*fresh), MIXED_RECORD);
    EXPECT_EQ(fresh->BestScore, 31);
    EXPECT_EQ(fresh->BestTime, 245);
    EXPECT_TRUE(fresh->Holes[3]->SecretFound);
    EXPECT_EQ(fresh->Holes[4]->BestScore, 1);
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

TEST_F(PlayerDataTest, CourseWithoutHolesAndMiscRecord) {
    EXPECT_EQ(PlayerData::BuildCourseRecord(*MakeCourse({})), "score:0;time:0;holes:");
    GameData data;
    data.BuildNumber = "1.0.0";
    data.Courses = {MixedCourse()};
    // Holes 3 + 2 + 0 + 0 + 3, best 31 above the par 6 of the existing non-secret holes 1, 245 s 2.
    ASSERT_EQ(data.GetNumStars(), 3 + 2 + 3 + 1 + 2);
    EXPECT_EQ(PlayerData::BuildMiscRecord(data), "vers:1.0.0;stars:11");
    EXPECT_EQ(PlayerData::CourseKey(0), "course_0");
    EXPECT_EQ(PlayerData::CourseKey(12), "course_12");
}

TEST_F(PlayerDataTest, HoleEntriesFoundOnlyForExactlyOne) {
    const std::pair<const char*, bool> cases[] = {{"4,1", true}, {"4,0", false}, {"4,true", false},
                                                  {"4,", false}, {"4,11", false}, {"4,1,0", true}};
    for (auto [entry, found] : cases) {
        // The flag starts as the opposite of the expected result, so the parser has to write it in
        // both directions: "4,0" must clear a flag that was set. A third part, as in "4,1,0", is
        // ignored.
        auto course = MakeCourse({{.Found = !found}});
        PlayerData::ParseCourse(*course, std::string("holes:") + entry);
        EXPECT_EQ(course->Holes[0]->BestScore, 4) << entry;
        EXPECT_EQ(course->Holes[0]->SecretFound, found) << entry;
    }
}

TEST_F(PlayerDataTest, ExtraHoleEntriesAreIgnored) {
    auto course = MakeCourse(std::vector<HoleSpec>(9));
    LogCapture log;
    // The last argument is the name that warnings put in front. Nine entries land in order, so
    // hole index 8 gets 9 and the flag, and the tenth is dropped with one warning about the count.
    PlayerData::ParseCourse(*course, "score:30;time:0;holes:1,0|2,0|3,0|4,0|5,0|6,0|7,0|8,0|9,1|10,1", "course_1");
    for (int j = 0; j < 9; ++j) EXPECT_EQ(course->Holes[static_cast<size_t>(j)]->BestScore, j + 1);
    EXPECT_TRUE(course->Holes[8]->SecretFound);
    EXPECT_TRUE(log.Contains("course_1: 10 hole entries for a course of 9 holes", LogLevel::Warning));
}

TEST_F(PlayerDataTest, DamagedCourseRecordsKeepTheirGoodFields) {
    struct Case {
        const char* Text;
        // The values expected after parsing. A field that cannot be read leaves its starting
        // value, so 7, 70, 5 or 6 here means that the field was refused or absent.
        int Score, Time;
        int Hole0, Hole1;
        // Part of a message that must be logged, or nullptr if the record has to load without a
        // warning. Where two fields are bad, just the first is named.
        const char* Warning;
    };
    // Every course starts at score 7, time 70, holes 5 and 6.
    const Case cases[] = {
        {"score:abc;time:245;holes:2,0|3,0", 7, 245, 2, 3, "\"score\" holds \"abc\""},
        {"score:31;time:;holes:2,0|3,0", 31, 70, 2, 3, "\"time\" holds \"\""},
        {"score:31;time:99999999999;holes:2,0|3,0", 31, 70, 2, 3, "\"time\" holds \"99999999999\""},
        {"score:31;time 245;holes:2,0|3,0", 31, 70, 2, 3, "field \"time 245\" has no ':'"},
        {"score:31;time:245;holes:2|3,0", 31, 245, 5, 3, "hole entry 0 \"2\""},
        {"score:31;time:245;holes:x,1|3,0", 31, 245, 5, 3, "hole entry 0 \"x,1\""},
        {"score:31;time:245;holes:", 31, 245, 5, 6, "\"holes\" is empty but the course has 2 holes"},
        {"score:31;time:245;holes:2,0", 31, 245, 2, 6, nullptr},
        {"score:+31;time:2.5;holes:2,0|3,0", 7, 70, 2, 3, "\"score\" holds \"+31\""},
        {"garbage", 7, 70, 5, 6, "field \"garbage\" has no ':'"},
        {"", 7, 70, 5, 6, nullptr},
        {";;;", 7, 70, 5, 6, nullptr},
        {"other:5;score:-3", -3, 70, 5, 6, nullptr},
    };
    for (const Case& c : cases) {
        auto course = MakeCourse({{.Best = 5}, {.Best = 6}});
        course->BestScore = 7;
        course->BestTime = 70;
        LogCapture log;
        PlayerData::ParseCourse(*course, c.Text, "course_0");
        EXPECT_EQ(course->BestScore, c.Score) << c.Text;
        EXPECT_EQ(course->BestTime, c.Time) << c.Text;
        EXPECT_EQ(course->Holes[0]->BestScore, c.Hole0) << c.Text;
        EXPECT_EQ(course->Holes[1]->BestScore, c.Hole1) << c.Text;
        if (c.Warning != nullptr)
            EXPECT_TRUE(log.Contains(c.Warning, LogLevel::Warning)) << c.Text;
        else
            EXPECT_FALSE(log.Contains("", LogLevel::Warning)) << c.Text;
    }
}

TEST_F(PlayerDataTest, StatisticsRecordHasEveryCounterInOrder) {
    EXPECT_EQ(PlayerData::BuildStatsRecord(SampleStats()), SAMPLE_STATS);
    EXPECT_EQ(PlayerData::BuildStatsRecord(StatsData{}),
              "water:0;sand:0;rough:0;oob:0;base:0;shots:0;power:0;perfect:0;putts:0;holes:0;holetries:0;score:0;"
              "champtry:0;champpar:0;timedtry:0;timedwin:0;timeplayed:0;");

    StatsData read;
    PlayerData::ParseStats(read, SAMPLE_STATS);
    // The fraction is lost on the first write, so the text survives a round trip but the 5423.9
    // seconds do not.
    EXPECT_EQ(read.TimePlayed, 5423.0);
    EXPECT_EQ(read.TotalScoreDiff, -6);
    EXPECT_EQ(PlayerData::BuildStatsRecord(read), SAMPLE_STATS);
}

TEST_F(PlayerDataTest, EachStatisticsFieldSetsItsOwnCounter) {
    const std::string names[] = {"water", "sand", "rough", "oob", "base", "shots", "power", "perfect", "putts",
                                 "holes", "holetries", "score", "champtry", "champpar", "timedtry", "timedwin",
                                 "timeplayed"};
    // One field at a time: for i = 2 the text is "rough:3;", and the record written back must show
    // rough:3 and 0 for the other counters. This catches two names tied to one counter or swapped
    // in either the reader or the writer.
    for (size_t i = 0; i < std::size(names); ++i) {
        StatsData stats;
        PlayerData::ParseStats(stats, names[i] + ":" + std::to_string(i + 1) + ";");
        const std::string written = PlayerData::BuildStatsRecord(stats);
        // Exactly that one field moved.
        std::string expected;
        for (size_t j = 0; j < std::size(names); ++j)
            expected += names[j] + ":" + (j == i ? std::to_string(i + 1) : std::string("0")) + ";";
        EXPECT_EQ(written, expected) << names[i];
    }
}

TEST_F(PlayerDataTest, TimePlayedIsDoubleAndWrittenInWholeSecondsRoundedDown) {
    StatsData stats;
    // A float stops at about 2^24 s / 1.5 days when adding a 60 fps frame; a double keeps counting.
    stats.TimePlayed = 3.0 * 24 * 3600;
    for (int i = 0; i < 600; ++i) stats.TimePlayed += 1.0 / 60.0;
    // 600 frames make 10 s. At 259200 s a float moves in steps of 1/64 s, so each frame would add
    // 0.015625 instead of 0.016667 and the sum would gain just 9.375 s.
    EXPECT_NEAR(stats.TimePlayed, 3.0 * 24 * 3600 + 10.0, 1e-6);
    // Seconds are cut off, not rounded, so 0.99 gives 0. Negative time is written as 0 and a value
    // beyond the int range as the largest int, which the reader can still take back.
    const std::pair<double, const char*> cases[] = {
        {5423.9, "timeplayed:5423;"}, {0.99, "timeplayed:0;"}, {-4.0, "timeplayed:0;"}, {1e12, "timeplayed:2147483647;"}};
    for (auto [seconds, tail] : cases) {
        stats.TimePlayed = seconds;
        const std::string text = PlayerData::BuildStatsRecord(stats);
        // The text from the last "timeplayed" to the end is compared, so this also requires the
        // field to be the last one.
        EXPECT_EQ(text.substr(text.rfind("timeplayed")), tail) << seconds;
    }
}

TEST_F(PlayerDataTest, DamagedStatisticsKeepTheGoodCounters) {
    StatsData stats;
    stats.NumShots = 50;
    stats.NumPutts = 8;
    LogCapture log;
    // The good fields stand between the bad ones, so a reader that gave up at the first fault
    // would miss rough and score. Exponents are refused even for the time, which is held as a
    // double, and an unknown name is passed over without a message.
    PlayerData::ParseStats(stats, "water:4;shots:many;putts;rough:12;unknown:3;score:-6;timeplayed:1e3;");
    EXPECT_EQ(stats.NumInWater, 4);
    EXPECT_EQ(stats.NumShots, 50);
    EXPECT_EQ(stats.NumPutts, 8);
    EXPECT_EQ(stats.NumInRough, 12);
    EXPECT_EQ(stats.TotalScoreDiff, -6);
    EXPECT_EQ(stats.TimePlayed, 0.0);
    EXPECT_TRUE(log.Contains("\"shots\" holds \"many\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("field \"putts\" has no ':'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"timeplayed\" holds \"1e3\"", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("unknown"));
}

// Adds recording cloud hooks to the fixture. They capture this, so they may be called only while
// the test object lives.
class SaveLoadTest : public PlayerDataTest {
protected:
    void SetUp() override {
        // The base goes first, so nothing it sets up can replace the hooks below.
        PlayerDataTest::SetUp();
        GameFlowHooks::SubmitGameDataToCloud = [this](const std::string& key, const std::string& value) {
            Cloud.push_back("submit " + key + "=" + value);
        };
        GameFlowHooks::CommitCloud = [this] { Cloud.push_back("commit"); };
        GameFlowHooks::CloudLogin = [this] { Cloud.push_back("login"); };
    }
    // The cloud calls in the order they came, as "submit key=value", "commit" or "login", so that
    // one comparison checks content, order and number of calls.
    std::vector<std::string> Cloud;
};

TEST_F(SaveLoadTest, SaveWritesEveryRecordAndHandsEachToTheCloudThenCommits) {
    GameData data;
    data.BuildNumber = "2.0";
    auto second = MakeCourse({{.Par = 3, .Best = 4}});
    // The empty slot in the middle shows that keys follow the index in Courses: the third course
    // is saved as course_2, not moved up to course_1.
    data.Courses = {MixedCourse(), nullptr, second};
    data.Stats = SampleStats();
    Settings().SetString("course_1", "score:5;time:6;holes:");

    PlayerData::Save(data);
    // 11 stars from MixedCourse and 1 from the second course; the empty slot adds none.
    EXPECT_EQ(Settings().GetString("misc"), "vers:2.0;stars:12");
    EXPECT_EQ(Settings().GetString("course_0"), MIXED_RECORD);
    // A course that did not load keeps its stored record.
    EXPECT_EQ(Settings().GetString("course_1"), "score:5;time:6;holes:");
    EXPECT_EQ(Settings().GetString("course_2"), "score:0;time:0;holes:4,0");
    EXPECT_EQ(Settings().GetString("stats"), SAMPLE_STATS);
    // Nothing is submitted for the course that is missing, and the commit comes once, after the
    // last record.
    const std::vector<std::string> expected = {"submit misc=vers:2.0;stars:12",
                                               std::string("submit course_0=") + MIXED_RECORD,
                                               "submit course_2=score:0;time:0;holes:4,0",
                                               std::string("submit stats=") + SAMPLE_STATS, "commit"};
    EXPECT_EQ(Cloud, expected);
}

TEST_F(SaveLoadTest, LoadReadsBackWhatSaveWrote) {
    GameData saved;
    saved.Courses = {MixedCourse(), MakeCourse({{.Par = 2, .Best = 2}})};
    saved.Stats = SampleStats();
    Settings().SetString("Quality", "Medium");
    PlayerData::Save(saved);

    GameData loaded;
    // Parsing fills courses that already exist, so the layout has to be built before Load, with as
    // many holes as were saved.
    loaded.Courses = {MakeCourse({{.Par = 3}, {.Par = 3}, {.Par = 4, .Exists = false}, {.Par = 2, .Secret = true},
                                  {.Par = 2, .Secret = true}}),
                      MakeCourse({{.Par = 2}})};
    // Drops the calls made by Save, so the check at the end sees those of Load alone: a login and
    // no submit.
    Cloud.clear();
    PlayerData::Load(loaded);
    EXPECT_EQ(PlayerData::BuildCourseRecord(*loaded.Courses[0]), MIXED_RECORD);
    EXPECT_EQ(loaded.Courses[1]->Holes[0]->BestScore, 2);
    EXPECT_EQ(PlayerData::BuildStatsRecord(loaded.Stats), SAMPLE_STATS);
    EXPECT_EQ(QualitySettingData::QualitySetting, QualitySettingData::Setting::Medium);
    EXPECT_EQ(Cloud, std::vector<std::string>{"login"});
}

TEST_F(SaveLoadTest, FirstStartChangesNothingButTheQualityLevel) {
    GameData data;
    data.Courses = {MixedCourse()};
    data.Stats.NumShots = 3;
    // Set to Low first, so that High at the end must come from Load, which picks it when no
    // quality is stored.
    QualitySettingData::QualitySetting = QualitySettingData::Setting::Low;
    PlayerData::Load(data);
    EXPECT_EQ(PlayerData::BuildCourseRecord(*data.Courses[0]), MIXED_RECORD);
    EXPECT_EQ(data.Stats.NumShots, 3);
    EXPECT_EQ(QualitySettingData::QualitySetting, QualitySettingData::Setting::High);
    // Load must not create records; on a first start the store stays without them until a Save.
    EXPECT_FALSE(Settings().HasKey("misc"));
}

TEST_F(SaveLoadTest, DamagedStoredRecordsNeverStopTheLoad) {
    GameData data;
    data.Courses = {MakeCourse({{.Best = 5}, {.Best = 6}}), MakeCourse({{}}), MakeCourse({{}})};
    // The lone '|' makes two hole entries without content. Both are refused, so the holes keep 5
    // and 6, while the time between the bad fields is still read.
    Settings().SetString("course_0", "score:x;time:12;holes:|");
    Settings().SetString("course_1", "holes:");
    Settings().SetInt("course_2", 17);  // not even text
    Settings().SetString("stats", "shots:;putts:4");
    LogCapture log;
    PlayerData::Load(data);
    EXPECT_EQ(data.Courses[0]->BestTime, 12);
    EXPECT_EQ(data.Courses[0]->Holes[0]->BestScore, 5);
    EXPECT_EQ(data.Courses[0]->Holes[1]->BestScore, 6);
    EXPECT_EQ(data.Stats.NumPutts, 4);
    EXPECT_TRUE(log.Contains("course_0", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("course_1: \"holes\" is empty", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("stats: \"shots\"", LogLevel::Warning));
    // The login still happens after damaged records, so bad local data does not keep the player
    // from the cloud.
    EXPECT_EQ(Cloud, std::vector<std::string>{"login"});
    // Nothing stored was rewritten by reading it.
    EXPECT_EQ(Settings().GetString("course_0"), "score:x;time:12;holes:|");
    EXPECT_EQ(Settings().GetInt("course_2"), 17);
}

TEST_F(SaveLoadTest, ProgressOfAHoleWhoseReferenceIsMissingSurvivesASave) {
    // Three entries for three holes; the middle one belongs to the hole whose pointer is null
    // below.
    Settings().SetString("course_0", "score:9;time:0;holes:2,0|4,1|3,0");
    GameData data;
    data.Courses = {MakeCourse({{}, {}, {}})};
    data.Courses[0]->Holes[1] = nullptr;
    PlayerData::Load(data);
    data.Courses[0]->Holes[2]->BestScore = 2;
    PlayerData::Save(data);
    // Hole 2 shows its new best, while 4,1 can only come from the record already stored. Save
    // therefore has to read the old record before it overwrites it; writing 0,0 there would wipe
    // the player's progress on that hole.
    EXPECT_EQ(Settings().GetString("course_0"), "score:9;time:0;holes:2,0|4,1|2,0");
    // Without a stored entry the missing hole is written as never played.
    data.Courses[0]->Holes.push_back(nullptr);
    PlayerData::Save(data);
    EXPECT_EQ(Settings().GetString("course_0"), "score:9;time:0;holes:2,0|4,1|2,0|0,0");
}

TEST_F(SaveLoadTest, EraseDataDeletesEveryKey) {
    Settings().SetString("course_0", "x");
    // These two keys are not among the records Save writes. EraseData empties the whole store, so
    // preferences and tutorial marks go along with the progress.
    Settings().SetInt("RiskyTut", 1);
    Settings().SetInt("connectionPref", 0);
    LogCapture log;
    PlayerData::EraseData();
    EXPECT_FALSE(Settings().HasKey("course_0"));
    EXPECT_FALSE(Settings().HasKey("RiskyTut"));
    EXPECT_FALSE(Settings().HasKey("connectionPref"));
    EXPECT_TRUE(log.Contains("Erased all game data."));
}

TEST_F(SaveLoadTest, ResettingTheSavedDataInItsOrderLeavesOnlyFreshRecords) {
    GameData data;
    data.Courses = {MixedCourse()};
    data.Stats = SampleStats();
    Settings().SetString("Language", "French");
    // The memory has to be reset as well as the store, or Save would write the old progress
    // straight back. Save comes last because EraseData would delete the fresh records too.
    data.ResetStats();
    PlayerData::EraseData();
    data.ResetData();
    PlayerData::Save(data);
    EXPECT_FALSE(Settings().HasKey("Language"));
    // Five entries remain, one for each hole of MixedCourse: the reset clears scores and secret
    // flags but keeps the layout of the course.
    EXPECT_EQ(Settings().GetString("course_0"), "score:0;time:0;holes:0,0|0,0|0,0|0,0|0,0");
    EXPECT_EQ(Settings().GetString("stats"), PlayerData::BuildStatsRecord(StatsData{}));
}

}  // namespace
}  // namespace qv::gameflowtest
