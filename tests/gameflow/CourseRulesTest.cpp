/*
 * Pins down the rules that turn best scores and times into stars, totals and unlocked courses,
 * using catalogues built in memory with MakeHole and MakeCourse. The star rules for a hole, the
 * championship and the timed run come first, then the course and catalogue sums that build on
 * them, then lookups, reset and the catalogue check. The sums differ in which holes they count:
 * secret holes, placeholders (Exists false), holes that give no stars and null entries are each
 * treated differently from rule to rule, so a change to one sum should be checked against the
 * others.
 */
#include "GameFlowTest.h"

#include "platform/core/Log.h"

namespace qv::gameflowtest {
namespace {

class CourseRulesTest : public GameFlowTest {};

TEST_F(CourseRulesTest, HoleStarsByBestScoreAgainstPar) {
    struct Case {
        int Par, Best;
        bool GivesStars;
        int Stars;
    };
    // Zero or a negative best means no result and earns nothing. Under par gives 3 stars, par
    // gives 2, one or two over gives 1, and more gives 0. With par 5, a best of 7 still earns 1
    // star and 8 earns none.
    const Case cases[] = {
        {3, 0, true, 0}, {3, 1, true, 3}, {3, 2, true, 3}, {3, 3, true, 2}, {3, 4, true, 1},
        {3, 5, true, 1}, {3, 6, true, 0}, {3, -2, true, 0}, {5, 7, true, 1}, {5, 8, true, 0},
        {3, 2, false, 0}, {2, 1, true, 3},
    };
    for (const Case& c : cases) {
        auto hole = MakeHole({.Par = c.Par, .Best = c.Best, .GivesStars = c.GivesStars});
        EXPECT_EQ(hole->GetNumStars(), c.Stars) << "par " << c.Par << " best " << c.Best << " gives " << c.GivesStars;
    }
}

TEST_F(CourseRulesTest, ChampionshipStarsAgainstTheSumOfNonSecretPars) {
    // Pars of the non-secret holes sum to 30 (placeholders included); the secret par 9 is left out.
    std::vector<HoleSpec> holes(9, HoleSpec{.Par = 3});
    // Eight holes of par 3 and this one of par 6 give 24 + 6 = 30. The placeholder at index 7
    // keeps its 3 in that sum.
    holes[8].Par = 6;
    holes[7].Exists = false;
    holes.push_back({.Par = 9, .Secret = true});
    auto course = MakeCourse(holes);
    ASSERT_EQ(course->GetCoursePar(), 30);
    // Unlike a single hole, a finished championship earns at least 1 star however far over par it
    // is: 90 against 30 still gives 1.
    const std::pair<int, int> cases[] = {{0, 0}, {-1, 0}, {1, 3}, {29, 3}, {30, 2}, {31, 1}, {90, 1}};
    for (auto [best, stars] : cases) {
        course->BestScore = best;
        EXPECT_EQ(course->GetNumChampionshipStars(), stars) << "best " << best;
    }
}

TEST_F(CourseRulesTest, TimedStarsAgainstTheThreeTargets) {
    auto course = MakeCourse({{}});
    ASSERT_EQ(course->TargetTimeBronze, 360.0f);
    ASSERT_EQ(course->TargetTimeSilver, 280.0f);
    ASSERT_EQ(course->TargetTimeGold, 200.0f);
    // Each target is inclusive: 200 still earns gold's 3 stars and 201 drops to 2. A time of 0 or
    // less counts as no run, not as a very fast one.
    const std::pair<int, int> cases[] = {{0, 0},   {-5, 0},  {1, 3},   {200, 3}, {201, 2},
                                         {280, 2}, {281, 1}, {360, 1}, {361, 0}, {5000, 0}};
    for (auto [best, stars] : cases) {
        course->BestTime = best;
        EXPECT_EQ(course->GetNumTimedModeStars(), stars) << "time " << best;
    }
}

TEST_F(CourseRulesTest, FreePlayStarsCountExistingHolesOnly) {
    auto course = MakeCourse({{.Par = 3, .Best = 2}, {.Par = 3, .Best = 3}, {.Par = 3, .Best = 2, .Exists = false},
                              {.Par = 4, .Best = 4, .GivesStars = false}, {.Par = 2, .Best = 1, .Secret = true}});
    // The secret hole adds its 3 stars although it has not been marked as found. The placeholder
    // and the hole with GivesStars off add nothing, whatever their best scores.
    EXPECT_EQ(course->GetNumFreePlayStars(), 3 + 2 + 0 + 3);
    // Three for each hole that exists and gives stars.
    EXPECT_EQ(course->GetPossibleFreePlayStars(), 9);
}

TEST_F(CourseRulesTest, CourseTotalUsesItsOwnParOfExistingNonSecretHoles) {
    // Existing non-secret pars: 3 + 4 = 7; the placeholder's 5 is only in GetCoursePar (12).
    auto course = MakeCourse({{.Par = 3, .Best = 2}, {.Par = 4, .Best = 4}, {.Par = 5, .Exists = false},
                              {.Par = 2, .Best = 2, .Secret = true, .Found = true}});
    ASSERT_EQ(course->GetCoursePar(), 12);
    // With no championship or timed result yet, this 7 is the free play part alone, and it is the
    // base of the totals below.
    EXPECT_EQ(course->GetNumStarsInCourse(), 3 + 2 + 2);  // the secret hole's stars count

    struct Case {
        int BestScore, BestTime, Total, ChampStars;
    };
    // With best 8 the course total says "above 7" (1) while the championship rule says "under 12" (3).
    const Case cases[] = {
        {6, 0, 7 + 3, 3}, {7, 0, 7 + 2, 3}, {8, 0, 7 + 1, 3}, {12, 0, 7 + 1, 2},
        {0, 200, 7 + 3, 0}, {0, 281, 7 + 1, 0}, {0, 361, 7, 0}, {7, 250, 7 + 2 + 2, 3},
    };
    // The last row adds all three parts: 7 from the holes, 2 for a score of 7 that equals the
    // course total's own par, and 2 for a time of 250, between gold and silver, which makes 11.
    for (const Case& c : cases) {
        course->BestScore = c.BestScore;
        course->BestTime = c.BestTime;
        EXPECT_EQ(course->GetNumStarsInCourse(), c.Total) << c.BestScore << " / " << c.BestTime;
        EXPECT_EQ(course->GetNumChampionshipStars(), c.ChampStars) << c.BestScore;
    }
}

TEST_F(CourseRulesTest, TheMaximumIsThreePerHoleEntryAndSixWhateverTheFlags) {
    std::vector<HoleSpec> holes(9);
    holes[2].Secret = true;
    holes[4].Exists = false;
    holes[6].GivesStars = false;
    auto course = MakeCourse(holes);
    // Nine entries at 3 stars are 27, and the championship and timed run add 3 each. The flags set
    // above do not lower this, so such a course cannot reach its maximum.
    EXPECT_EQ(course->GetTotalPossibleStars(), 33);
    EXPECT_EQ(MakeCourse({})->GetTotalPossibleStars(), 6);

    // A course with every hole, the championship and the timed run at their best reaches it.
    auto best = MakeCourse({{.Par = 3, .Best = 1}, {.Par = 3, .Best = 1}});
    // Each hole is under par and earns 3, a score of 2 beats the par of 6 for 3 more, and 100 is
    // inside the gold time, so 6 + 3 + 3 meets the maximum of 2 * 3 + 6 = 12.
    best->BestScore = 2;
    best->BestTime = 100;
    EXPECT_EQ(best->GetNumStarsInCourse(), best->GetTotalPossibleStars());
}

TEST_F(CourseRulesTest, CoursesOpenByTheStarTotalOfAllCourses) {
    GameData data;
    data.Courses.push_back(MakeCourse({{.Par = 3, .Best = 2}, {.Par = 3, .Best = 3}}, "A"));  // 5 stars
    data.Courses.push_back(MakeCourse({{.Par = 3, .Best = 4}}, "B"));                         // 1 star
    ASSERT_EQ(data.GetNumStars(), 6);
    // This course is not in the catalogue, so it adds nothing to the 6 stars it is compared with.
    // Having exactly the required number is enough to open it.
    auto locked = MakeCourse({}, "L");
    const std::pair<int, bool> cases[] = {{0, true}, {5, true}, {6, true}, {7, false}, {100, false}};
    for (auto [required, open] : cases) {
        locked->StarsRequired = required;
        EXPECT_EQ(data.IsCourseUnlocked(*locked), open) << required;
    }
    // The loop left the requirement at 100, so the flag alone opens the course here.
    data.HasUnlockedAllByCheat = true;
    EXPECT_TRUE(data.IsCourseUnlocked(*locked));
}

TEST_F(CourseRulesTest, ChampionshipOpensWhenEveryNonSecretHoleHasABestScore) {
    // The secret hole has no best score either, yet it does not hold the championship back; the
    // second hole does.
    auto course = MakeCourse({{.Best = 4}, {.Best = 0}, {.Secret = true}});
    EXPECT_FALSE(course->IsChampionshipUnlocked());
    course->Holes[1]->BestScore = 7;
    EXPECT_TRUE(course->IsChampionshipUnlocked());
    // A placeholder is not secret, so it keeps the championship closed, as designed.
    course->Holes.push_back(MakeHole({.Exists = false}));
    EXPECT_FALSE(course->IsChampionshipUnlocked());
}

TEST_F(CourseRulesTest, HolesCompleteCountsActiveHolesAtOrUnderPar) {
    auto course = MakeCourse({{.Par = 3, .Best = 3}, {.Par = 3, .Best = 4}, {.Par = 3, .Best = 0},
                              {.Par = 3, .Best = 2, .Secret = true}, {.Par = 3, .Best = 2, .Secret = true, .Found = true},
                              {.Par = 3, .Best = 1, .GivesStars = false}});
    // Starts at -1 so that the 4 below can only have been written by the call. Active are the
    // three ordinary holes that give stars and the found secret one. Of these, the first and the
    // found secret hole have a best at or under par; a best of 0 is not a result.
    int active = -1;
    EXPECT_EQ(course->GetNumHolesComplete(active), 2);
    EXPECT_EQ(active, 4);
}

TEST_F(CourseRulesTest, HiddenCheckerByDeviceModel) {
    auto course = MakeCourse({});
    struct Case {
        const char* Checker;
        const char* Model;
        bool Hidden;
    };
    // The checker is searched for anywhere in the model name after the model is put in lower case.
    // The checker itself is compared as written, so "Sony" does not match even the model "sony". A
    // course whose checker is not found is hidden.
    const Case cases[] = {{"", "anything", false}, {"sony", "SONY Xperia", false}, {"sony", "my sony tv", false},
                          {"sony", "desktop", true}, {"Sony", "sony", true},         {"never", "sony", true}};
    for (const Case& c : cases) {
        course->HiddenChecker = c.Checker;
        EXPECT_EQ(course->IsHiddenOn(c.Model), c.Hidden) << c.Checker << " on " << c.Model;
    }
    course->HiddenChecker = "";
    EXPECT_FALSE(course->IsHidden());
}

TEST_F(CourseRulesTest, SceneLookupsTakeTheFirstMatchAndSkipEmptyEntries) {
    GameData data;
    auto first = MakeCourse({{}, {}}, "A");
    auto second = MakeCourse({{}, {}}, "B");
    second->Holes[0] = nullptr;
    second->Holes[1]->Scene = "A_2";  // the same scene as the first course's second hole
    second->Scene = "A_1";           // and a course scene equal to a hole scene
    data.Courses = {first, second};

    std::shared_ptr<CourseData> course;
    int holeIndex = -1, courseIndex = -1;
    auto hole = data.GetHoleFromSceneName("A_2", course, holeIndex, courseIndex);
    EXPECT_EQ(hole, first->Holes[1]);
    EXPECT_EQ(course, first);
    EXPECT_EQ(holeIndex, 1);
    EXPECT_EQ(courseIndex, 0);

    // A failed lookup overwrites the outputs of the previous one. The indices become 0, not -1, so
    // a caller has to test the returned hole or course to know whether anything was found.
    hole = data.GetHoleFromSceneName("nowhere", course, holeIndex, courseIndex);
    EXPECT_EQ(hole, nullptr);
    EXPECT_EQ(course, nullptr);
    EXPECT_EQ(holeIndex, 0);
    EXPECT_EQ(courseIndex, 0);

    int index = -1;
    // The first course has a hole scene of this name, but the course lookup compares course scenes
    // only and so returns the second course.
    EXPECT_EQ(data.GetCourseFromSceneName("A_1", index), second);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(data.GetCourseFromSceneName("nowhere", index), nullptr);
    EXPECT_EQ(index, 0);

    EXPECT_EQ(first->GetIndex(first->Holes[1].get()), 1);
    // Both holes have the scene "A_2", so the -1 shows that GetIndex goes by the object and not by
    // its scene name.
    EXPECT_EQ(first->GetIndex(second->Holes[1].get()), -1);
    EXPECT_EQ(first->GetIndex(nullptr), -1);
    EXPECT_EQ(data.GetCourse(1), second);
    EXPECT_EQ(data.GetCourse(2), nullptr);
    EXPECT_EQ(data.GetCourse(-1), nullptr);
}

TEST_F(CourseRulesTest, EmptyEntriesAreSkippedByEveryRule) {
    GameData data;
    auto course = MakeCourse({{.Par = 3, .Best = 2}});
    course->Holes.push_back(nullptr);
    data.Courses = {course, nullptr};
    EXPECT_EQ(course->GetCoursePar(), 3);
    EXPECT_EQ(course->GetNumStarsInCourse(), 3);
    // The empty entry still counts in the maximum: two entries at 3 stars plus 6 make 12, although
    // it adds nothing to par or to earned stars.
    EXPECT_EQ(course->GetTotalPossibleStars(), 12);
    EXPECT_TRUE(course->IsChampionshipUnlocked());
    EXPECT_EQ(data.GetNumStars(), 3);
    // Has to pass over both the empty course and the empty hole and still clear the hole that is
    // there.
    data.ResetData();
    EXPECT_EQ(course->Holes[0]->BestScore, 0);
}

TEST_F(CourseRulesTest, ResetDataClearsProgressOnly) {
    GameData data;
    auto course = MakeCourse({{.Par = 4, .Best = 3, .Secret = true, .Found = true}});
    course->BestScore = 9;
    course->BestTime = 99;
    course->Holes[0]->ScoreThisRound = 3;
    data.Courses = {course};
    data.ResetData();
    EXPECT_EQ(course->BestScore, 0);
    EXPECT_EQ(course->BestTime, 0);
    EXPECT_EQ(course->Holes[0]->BestScore, 0);
    EXPECT_FALSE(course->Holes[0]->SecretFound);
    // Par and the secret flag belong to the catalogue, not to the player's progress, so a reset
    // leaves them alone.
    EXPECT_EQ(course->Holes[0]->Par, 4);
    EXPECT_TRUE(course->Holes[0]->IsSecret);
}

TEST_F(CourseRulesTest, CatalogueCheckReportsMissingEntriesAndCoursesLongerThanASheet) {
    GameData data;
    auto longCourse = MakeCourse(std::vector<HoleSpec>(10));
    auto gap = MakeCourse({{}, {}});
    gap->Holes[1] = nullptr;
    data.Courses = {MakeCourse({{}}), longCourse, nullptr, gap};
    LogCapture log;
    // One report each for the long course, the empty course and the empty hole. The messages use
    // zero-based positions in the list.
    EXPECT_EQ(data.CheckCatalogue(), 3);
    EXPECT_TRUE(log.Contains("course 1 has 10 holes", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("course 2 is missing", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("course 3 hole 1 is missing", LogLevel::Warning));

    // Nine holes, or nine and a secret one after them, fit the sheets: secret holes are never on them.
    std::vector<HoleSpec> nineAndSecret(9);
    nineAndSecret.push_back({.Secret = true});
    GameData clean;
    clean.Courses = {MakeCourse(std::vector<HoleSpec>(9)), MakeCourse(nineAndSecret)};
    EXPECT_EQ(clean.CheckCatalogue(), 0);
}

}  // namespace
}  // namespace qv::gameflowtest
