/*
 * Works out a course's par, stars, unlocking and visibility from its holes and the best results
 * stored on them and on the course. Nothing is cached: each rule walks the hole list again when
 * asked, so a changed result shows at once. Empty hole entries are passed over by the sums but
 * still hold their index. VisitFields lists the stored fields by name, while the kept hole entries
 * stay out of it.
 */
#include "gameflow/CourseData.h"

#include <algorithm>
#include <cctype>

#include "gameflow/AssetField.h"
#include "platform/core/Application.h"

namespace qv {

namespace {

// Stars of a best result against a par: under, on, over.
int StarsAgainstPar(int best, int par) {
    // Fewer strokes are better: against a par of 54, 53 earns 3 stars, 54 earns 2 and 55 earns 1.
    if (best < par) return 3;
    if (best == par) return 2;
    return 1;
}

}  // namespace

int CourseData::GetIndex(const HoleData* hole) const {
    if (hole == nullptr) return -1;
    // Compares identity, so an equal copy of a hole is not found, and a hole listed twice gives
    // its first index.
    for (size_t i = 0; i < Holes.size(); ++i)
        if (Holes[i].get() == hole) return static_cast<int>(i);
    return -1;
}

int CourseData::GetCoursePar() const {
    int par = 0;
    for (const auto& hole : Holes)
        if (hole && !hole->IsSecret) par += hole->Par;
    return par;
}

int CourseData::GetNumFreePlayStars() const {
    int stars = 0;
    for (const auto& hole : Holes)
        if (hole && hole->Exists) stars += hole->GetNumStars();
    return stars;
}

int CourseData::GetPossibleFreePlayStars() const {
    int stars = 0;
    for (const auto& hole : Holes)
        if (hole && hole->GivesStars && hole->Exists) stars += 3;
    return stars;
}

int CourseData::GetNumChampionshipStars() const {
    // Zero means no championship yet; without this check it would count as under par and earn 3
    // stars.
    if (BestScore < 1) return 0;
    return StarsAgainstPar(BestScore, GetCoursePar());
}

int CourseData::GetNumTimedModeStars() const {
    if (BestTime < 1) return 0;
    const float t = static_cast<float>(BestTime);
    // Tested from the shortest target up, so the targets must rise from gold to bronze. With the
    // defaults, 200 s gives 3 stars, 250 s gives 2, 360 s gives 1 and 361 s none.
    if (t <= TargetTimeGold) return 3;
    if (t <= TargetTimeSilver) return 2;
    if (t <= TargetTimeBronze) return 1;
    return 0;
}

int CourseData::GetNumStarsInCourse() const {
    int stars = 0;
    // Unlike GetCoursePar, this par counts only holes that exist; both totals are kept as designed.
    int par = 0;
    for (const auto& hole : Holes) {
        if (!hole || !hole->Exists) continue;
        stars += hole->GetNumStars();
        if (!hole->IsSecret) par += hole->Par;
    }
    if (BestScore > 0) stars += StarsAgainstPar(BestScore, par);
    if (BestTime >= 1) stars += GetNumTimedModeStars();
    return stars;
}

// Three for each entry, secret or empty ones included, plus three each for the championship and
// the timed run: 18 holes give 60.
int CourseData::GetTotalPossibleStars() const { return 3 * static_cast<int>(Holes.size()) + 6; }

bool CourseData::IsChampionshipUnlocked() const {
    for (const auto& hole : Holes)
        if (hole && !hole->IsSecret && hole->BestScore <= 0) return false;
    return true;
}

int CourseData::GetNumHolesComplete(int& numActiveHoles) const {
    numActiveHoles = 0;
    int complete = 0;
    for (const auto& hole : Holes) {
        // A secret hole joins both counts only once it is found, so the total does not give it
        // away.
        if (!hole || !hole->GivesStars || (hole->IsSecret && !hole->SecretFound)) continue;
        ++numActiveHoles;
        // Complete means played and at par or better; a best score of 0 is no result.
        if (hole->BestScore >= 1 && hole->BestScore <= hole->Par) ++complete;
    }
    return complete;
}

bool CourseData::IsHidden() const { return IsHiddenOn(SystemInfo::DeviceModel()); }

bool CourseData::IsHiddenOn(const std::string& deviceModel) const {
    if (HiddenChecker.empty()) return false;
    // An empty checker shows the course everywhere, and any value but this one hides it
    // everywhere. This one shows it only where the model name contains the word in any letter
    // case.
    if (HiddenChecker != "sony") return true;
    std::string lower = deviceModel;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("sony") == std::string::npos;
}

const std::string& CourseData::KeptHoleEntry(size_t holeIndex) const {
    // Gives the returned reference something lasting to point to when no entry is kept; find is
    // used so that asking adds nothing to the map.
    static const std::string none;
    auto found = _keptHoleEntries.find(holeIndex);
    return found == _keptHoleEntries.end() ? none : found->second;
}

void CourseData::KeepHoleEntry(size_t holeIndex, std::string entry) { _keptHoleEntries[holeIndex] = std::move(entry); }

void CourseData::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Location", Location);
    VisitAssetList(v, "Holes", Holes);
    v.Field("Scene", Scene);
    v.Field("TargetTimeBronze", TargetTimeBronze);
    v.Field("TargetTimeSilver", TargetTimeSilver);
    v.Field("TargetTimeGold", TargetTimeGold);
    v.Field("ScoresLeaderboardID", ScoresLeaderboardID);
    v.Field("TimesLeaderboardID", TimesLeaderboardID);
    v.Field("BestScore", BestScore);
    v.Field("BestTime", BestTime);
    v.Field("StarsRequired", StarsRequired);
    VisitAsset(v, "BackgroundAudio", BackgroundAudio);
    v.Record("Lighting", Lighting);
    v.Field("UIBackgroundColor", UIBackgroundColor);
    v.Field("IsNightTime", IsNightTime);
    v.Field("HiddenCheckerIOS", HiddenCheckerIOS);
    v.Field("HiddenChecker", HiddenChecker);
    v.Field("CanPlayChampionship", CanPlayChampionship);
    v.Field("DefaultPosition", DefaultPosition);
}

}  // namespace qv
