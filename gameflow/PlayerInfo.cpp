/*
 * Keeps one player's strokes per hole in a fixed-size sheet, with the hole index checked on
 * reading and writing, and names the player from localised text.
 */
#include "gameflow/PlayerInfo.h"

#include "platform/core/Log.h"
#include "platform/ui/Localisation.h"

namespace qv {

namespace {

std::string FormatPlayerNumber(std::string text, int number) {
    const std::string slot = "{0}";
    const std::string value = std::to_string(number);
    // The search resumes behind the inserted number, so every slot is filled and inserted text is
    // not scanned again.
    for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
        text.replace(at, slot.size(), value);
    return text;
}

}  // namespace

void PlayerInfo::Reset() {
    NumHolesPlayed = 0;
    TotalCourseTime = 0.0f;
    TotalScore = 0;
    ChampionshipScores.fill(0);
    // Index is not reset and must be set beforehand; index 0 yields player number 1.
    PlayerName = FormatPlayerNumber(Localisation::Get("LOC_MultiplayerPlayerNum"), Index + 1);
    ActualPlayerName = PlayerName;
}

int PlayerInfo::GetScore(int holeIndex) const {
    if (holeIndex < 0 || holeIndex >= MAX_HOLES) return 0;
    return ChampionshipScores[static_cast<size_t>(holeIndex)];
}

bool PlayerInfo::SetScore(int holeIndex, int strokes) {
    if (holeIndex < 0 || holeIndex >= MAX_HOLES) {
        Log::Warning("PlayerInfo: hole index " + std::to_string(holeIndex) + " is outside the score sheet of " +
                     std::to_string(MAX_HOLES) + " holes; the strokes are not recorded");
        return false;
    }
    // Only this entry changes; TotalScore and NumHolesPlayed are left to the caller.
    ChampionshipScores[static_cast<size_t>(holeIndex)] = strokes;
    return true;
}

}  // namespace qv
