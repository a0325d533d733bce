/*
 * Exercises a player's score sheet: the zeroed state of a new one, what Reset clears and writes,
 * and which hole indices SetScore and GetScore accept. Reset takes the player's name from the
 * localisation table, so the results depend on whether a table is loaded and which language is
 * current when it runs.
 */
#include "GameFlowTest.h"

#include "gameflow/PlayerInfo.h"
#include "platform/core/Log.h"
#include "platform/ui/Localisation.h"

namespace qv::gameflowtest {
namespace {

class PlayerInfoTest : public GameFlowTest {};

TEST_F(PlayerInfoTest, ANewSheetIsEmpty) {
    PlayerInfo sheet;
    for (int score : sheet.ChampionshipScores) EXPECT_EQ(score, 0);
    EXPECT_EQ(sheet.ChampionshipScores.size(), 9u);
    EXPECT_EQ(sheet.TotalScore, 0);
    EXPECT_EQ(sheet.TotalCourseTime, 0.0f);
    EXPECT_EQ(sheet.NumHolesPlayed, 0);
    EXPECT_EQ(sheet.PlayerName, "");
}

TEST_F(PlayerInfoTest, ResetClearsTheSheetAndNamesThePlayerByNumber) {
    LoadSmallTable();
    // Index counts from zero and the shown number from one, so Index 2 gives "Player 3".
    const std::pair<int, const char*> cases[] = {{0, "Player 1"}, {2, "Player 3"}, {3, "Player 4"}};
    for (auto [index, name] : cases) {
        PlayerInfo sheet;
        sheet.Index = index;
        sheet.ChampionshipScores[4] = 5;
        sheet.TotalScore = 5;
        sheet.TotalCourseTime = 12.0f;
        sheet.NumHolesPlayed = 1;
        sheet.Reset();
        EXPECT_EQ(sheet.PlayerName, name);
        EXPECT_EQ(sheet.ActualPlayerName, name);
        EXPECT_EQ(sheet.ChampionshipScores[4], 0);
        EXPECT_EQ(sheet.TotalScore, 0);
        EXPECT_EQ(sheet.TotalCourseTime, 0.0f);
        EXPECT_EQ(sheet.NumHolesPlayed, 0);
    }
    // The name is built in the language current at the time of Reset, so Index 1 now gives "Joueur
    // 2".
    ASSERT_TRUE(Localisation::SetLanguage("French"));
    PlayerInfo sheet;
    sheet.Index = 1;
    sheet.Reset();
    EXPECT_EQ(sheet.PlayerName, "Joueur 2");
}

TEST_F(PlayerInfoTest, WithoutATableTheKeyIsTheName) {
    PlayerInfo sheet;
    sheet.Reset();
    EXPECT_EQ(sheet.PlayerName, "LOC_MultiplayerPlayerNum");
}

TEST_F(PlayerInfoTest, ScoresOutsideTheSheetAreRefused) {
    PlayerInfo sheet;
    EXPECT_TRUE(sheet.SetScore(8, 4));
    EXPECT_EQ(sheet.GetScore(8), 4);
    // Four calls below miss the nine-hole sheet, yet two messages are expected in total, so not
    // every miss is logged.
    LogCapture log;
    EXPECT_FALSE(sheet.SetScore(9, 4));
    EXPECT_FALSE(sheet.SetScore(-1, 4));
    EXPECT_EQ(sheet.GetScore(9), 0);
    EXPECT_EQ(sheet.GetScore(-1), 0);
    EXPECT_EQ(log.Count("outside the score sheet"), 2u);
}

}  // namespace
}  // namespace qv::gameflowtest
