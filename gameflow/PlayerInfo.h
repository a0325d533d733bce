#pragma once

#include <array>
#include <string>

namespace qv {

// One player's score sheet for the course being played.
class PlayerInfo {
public:
    // The most holes a course has; a sheet (and a match record) holds this many.
    static constexpr int MAX_HOLES = 9;

    std::array<int, MAX_HOLES> ChampionshipScores{};  // strokes per hole index; 0: not played
    float TotalCourseTime = 0.0f;
    int TotalScore = 0;
    std::string PlayerName;
    std::string ActualPlayerName;
    int Index = 0;
    int NumHolesPlayed = 0;

    // Empty sheet; both names "LOC_MultiplayerPlayerNum" with the one-based player number.
    void Reset();

    // The strokes of a hole; 0 for an index the sheet does not hold.
    int GetScore(int holeIndex) const;
    // Records the strokes of a hole. An index the sheet does not hold (a course longer than a sheet)
    // is refused with a warning.
    bool SetScore(int holeIndex, int strokes);
};

}  // namespace qv
