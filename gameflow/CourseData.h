#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameflow/BackgroundAudioData.h"
#include "gameflow/HoleData.h"
#include "gameflow/LightingData.h"
#include "platform/data/DataAsset.h"
#include "platform/math/Color.h"

namespace qv {

// A course: its holes in play order, its map scene, the timed-run targets and, at run time, the
// player's best championship and timed run. Holes entries may be empty when a reference does not
// load; every rule skips them.
class CourseData : public DataAsset {
public:
    std::string Name;
    std::string Location;
    std::vector<std::shared_ptr<HoleData>> Holes;
    std::string Scene;
    float TargetTimeBronze = 360.0f;
    float TargetTimeSilver = 280.0f;
    float TargetTimeGold = 200.0f;
    std::string ScoresLeaderboardID;
    std::string TimesLeaderboardID;
    int BestScore = 0;  // strokes of the best championship; 0: none
    int BestTime = 0;   // whole seconds of the best timed run; 0: none
    int StarsRequired = 0;
    std::shared_ptr<BackgroundAudioData> BackgroundAudio;
    LightingData Lighting;
    Color UIBackgroundColor = Color::White();
    bool IsNightTime = false;
    std::string HiddenCheckerIOS;
    std::string HiddenChecker;
    bool CanPlayChampionship = true;
    int DefaultPosition = -1;

    // The hole's index in Holes; -1 when absent (or null).
    int GetIndex(const HoleData* hole) const;
    // Par of every non-secret hole.
    int GetCoursePar() const;
    int GetNumFreePlayStars() const;
    int GetPossibleFreePlayStars() const;
    int GetNumChampionshipStars() const;
    int GetNumTimedModeStars() const;
    // The total that opens courses.
    int GetNumStarsInCourse() const;
    int GetTotalPossibleStars() const;
    bool IsChampionshipUnlocked() const;
    int GetNumHolesComplete(int& numActiveHoles) const;
    bool IsHidden() const;
    // IsHidden on a device of that model name.
    bool IsHiddenOn(const std::string& deviceModel) const;

    // The saved entry of a hole whose reference did not load, kept so that the next save writes it
    // back instead of losing that hole's progress. Empty when there is none.
    const std::string& KeptHoleEntry(size_t holeIndex) const;
    void KeepHoleEntry(size_t holeIndex, std::string entry);

    void VisitFields(FieldVisitor& v) override;

private:
    std::map<size_t, std::string> _keptHoleEntries;
};

}  // namespace qv
