/*
 * Exercises the play counters behind strokes, landings, lost balls, holes and whole runs. GameData
 * methods update two sets side by side: the Stats of that GameData object, and the static counters
 * of GA, which outlive it. Methods that finish a hole or a run take no arguments and read the
 * current hole, course, player and mode from GameScene, so the tests set those statics first.
 */
#include "GameFlowTest.h"

#include "gameflow/GA.h"
#include "gameflow/GameScene.h"
#include "platform/core/GameObject.h"
#include "platform/storage/SettingsStore.h"

namespace qv::gameflowtest {
namespace {

class StatsTest : public GameFlowTest {
protected:
    GameData Data;
};

TEST_F(StatsTest, ShotsCountByKind) {
    struct Case {
        // The first four values are the stroke passed to DoShot; Power, Perfects and Putts are
        // expected in Stats, and the Ga values in the GA counters.
        float Strength;
        bool Risky, Putt, Perfect;
        int Power, Perfects, Putts, GaRisky, GaMax, GaPutts;
    };
    // Risky takes precedence over putt: a stroke that is both counts as a power shot and not as a
    // putt. Perfect counts only together with risky, so the perfect putt in the last row adds
    // nothing to Perfects. Full strength raises GaMax in the plain 1.0 row but not in the risky
    // ones.
    const Case cases[] = {
        {0.5f, false, false, false, 0, 0, 0, 0, 0, 0}, {1.0f, false, false, false, 0, 0, 0, 0, 1, 0},
        {0.3f, false, true, false, 0, 0, 1, 0, 0, 1},  {1.0f, true, false, false, 1, 0, 0, 1, 0, 0},
        {1.0f, true, false, true, 1, 1, 0, 1, 0, 0},   {0.2f, true, true, false, 1, 0, 0, 1, 0, 0},
        {0.2f, false, true, true, 0, 0, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Data.Stats = StatsData{};
        GA::ResetAll();
        Data.DoShot(c.Strength, c.Risky, c.Putt, c.Perfect);
        EXPECT_EQ(Data.Stats.NumShots, 1);
        EXPECT_EQ(Data.Stats.NumPowerShots, c.Power);
        EXPECT_EQ(Data.Stats.NumPerfectShots, c.Perfects);
        EXPECT_EQ(Data.Stats.NumPutts, c.Putts);
        EXPECT_EQ(GA::NumRiskyShots, c.GaRisky);
        EXPECT_EQ(GA::NumMaxShots, c.GaMax);
        EXPECT_EQ(GA::NumPutts, c.GaPutts);
        EXPECT_EQ(GA::LastShotRisky(), c.Risky);
    }
}

TEST_F(StatsTest, LandingAndLostBallsCountBySurfaceAndFlags) {
    // Of the ten surfaces, exactly one counts as rough and one as sand; the others leave both
    // counters alone.
    for (int tile = 0; tile <= 9; ++tile) Data.LandOnSurface(tile);
    EXPECT_EQ(Data.Stats.NumInRough, 1);
    EXPECT_EQ(Data.Stats.NumInSand, 1);
    EXPECT_EQ(GA::NumRough, 1);
    EXPECT_EQ(GA::NumSand, 1);
    EXPECT_EQ(GA::NumFailedRisky, 0);

    // Each lost ball goes into a single counter. The first flag wins, so (true, true) counts as
    // water, (false, true) as OOB and (false, false) as base.
    Data.OOB(true, true);
    Data.OOB(false, true);
    Data.OOB(false, false);
    EXPECT_EQ(Data.Stats.NumInWater, 1);
    EXPECT_EQ(Data.Stats.NumOOB, 1);
    EXPECT_EQ(Data.Stats.NumBase, 1);

    // After a risky stroke, a landing in rough or sand and a lost ball count as failed.
    Data.DoShot(1.0f, true, false, false);
    Data.LandOnSurface(GameData::TILE_SAND);
    Data.LandOnSurface(3);
    Data.OOB(false, false);
    // Three calls but two failures: the sand landing and the lost ball count, while surface 3 is
    // neither rough nor sand.
    EXPECT_EQ(GA::NumFailedRisky, 2);

    // Reset clears the counters but keeps the memory of the last stroke being risky.
    GA::Reset();
    EXPECT_EQ(GA::NumSand, 0);
    EXPECT_TRUE(GA::LastShotRisky());
}

TEST_F(StatsTest, FinishingAHoleAddsTheScoreDifferenceOnlyInFreePlay) {
    auto course = MakeCourse({{.Par = 4}});
    course->Holes[0]->ScoreThisRound = 6;
    GameScene::CurrentHole = course->Holes[0];
    GameScene::CurrentCourse = course;
    Data.FinishHole();  // no game-flow object: free play
    // A score of 6 on a par 4 adds 2 to the difference.
    EXPECT_EQ(Data.Stats.HolesWon, 1);
    EXPECT_EQ(Data.Stats.TotalScoreDiff, 2);

    GameObject* object = GameObject::Create("flow");
    GameScene* scene = object->AddComponent<GameScene>();
    ASSERT_EQ(GameScene::Instance(), scene);
    scene->InChampionshipMode = true;
    Data.FinishHole();
    // The modes are tried one at a time, so each is shown to block the score difference by itself,
    // while HolesWon still rises.
    scene->InChampionshipMode = false;
    scene->InTimedMode = true;
    Data.FinishHole();
    EXPECT_EQ(Data.Stats.HolesWon, 3);
    EXPECT_EQ(Data.Stats.TotalScoreDiff, 2);
}

TEST_F(StatsTest, RunsFinishedExactlyOnTargetCount) {
    // With two sheets and the second one current, the results must come from the current player
    // and not from the first.
    GameScene::Players.resize(2);
    GameScene::CurrentPlayerIdx = 1;
    // The secret hole's par of 9 is left out, so the target is 3 + 4 = 7: a total of 7 still
    // counts and 8 does not.
    auto course = MakeCourse({{.Par = 3}, {.Par = 4}, {.Par = 9, .Secret = true}});
    course->TargetTimeBronze = 300.0f;
    GameScene::CurrentCourse = course;
    const std::pair<int, int> champ[] = {{6, 1}, {7, 1}, {8, 0}};
    for (auto [total, pars] : champ) {
        Data.Stats = StatsData{};
        GameScene::Players[1].TotalScore = total;
        Data.FinishChampMode();
        EXPECT_EQ(Data.Stats.NumChampPars, pars) << total;
    }
    // The bronze time is inclusive as well: 300.0 wins and 300.5 does not.
    const std::pair<float, int> timed[] = {{299.0f, 1}, {300.0f, 1}, {300.5f, 0}};
    for (auto [time, wins] : timed) {
        Data.Stats = StatsData{};
        GameScene::Players[1].TotalCourseTime = time;
        Data.FinishTimedMode();
        EXPECT_EQ(Data.Stats.NumTimedWins, wins) << time;
    }
    // A current player outside the sheets counts nothing.
    GameScene::CurrentPlayerIdx = 5;
    Data.Stats = StatsData{};
    Data.FinishChampMode();
    EXPECT_EQ(Data.Stats.NumChampPars, 0);
}

TEST_F(StatsTest, AttemptsAndReset) {
    Data.StartHole();
    Data.StartChampMode();
    Data.StartTimedMode();
    EXPECT_EQ(Data.Stats.HoleAttempts, 1);
    EXPECT_EQ(Data.Stats.NumChampAttempts, 1);
    EXPECT_EQ(Data.Stats.NumTimedAttempts, 1);
    // Written by hand so that its removal can be seen: ResetStats clears the counters in memory
    // and the stored copy too.
    Settings().SetString("stats", "shots:1;");
    Data.Stats.TimePlayed = 12.5;
    Data.ResetStats();
    EXPECT_EQ(Data.Stats.HoleAttempts, 0);
    EXPECT_EQ(Data.Stats.TimePlayed, 0.0);
    EXPECT_FALSE(Settings().HasKey("stats"));
}

}  // namespace
}  // namespace qv::gameflowtest
