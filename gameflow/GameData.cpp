/*
 * Looks up courses and holes by scene name or index, tallies play statistics and reads and writes
 * the player's settings. Lookups walk the catalogue in order and skip empty entries without
 * renumbering the rest. Shot, landing and out-of-bounds reports update Stats and are then passed
 * on to GA, while the finish methods take their figures from GameScene's current player, course
 * and hole. Settings are static and go to the store on each call, with no cached copy here.
 */
#include "gameflow/GameData.h"

#include "gameflow/AssetField.h"
#include "gameflow/GA.h"
#include "gameflow/GameScene.h"
#include "gameflow/PlayerInfo.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Localisation.h"

namespace qv {

namespace {

constexpr const char* LANGUAGE_KEY = "Language";
constexpr const char* QUALITY_KEY = "Quality";

}  // namespace

// ---- Catalogue ----

std::shared_ptr<HoleData> GameData::GetHoleFromSceneName(std::string_view sceneName,
                                                         std::shared_ptr<CourseData>& course, int& holeIndex,
                                                         int& courseIndex) const {
    for (size_t c = 0; c < Courses.size(); ++c) {
        const auto& candidate = Courses[c];
        // Skipped entries still use up their index, so the indices handed back match positions in
        // Courses and Holes.
        if (!candidate) continue;
        for (size_t h = 0; h < candidate->Holes.size(); ++h) {
            const auto& hole = candidate->Holes[h];
            if (hole && hole->Scene == sceneName) {
                // The first match in catalogue order wins if two holes share a scene name.
                course = candidate;
                holeIndex = static_cast<int>(h);
                courseIndex = static_cast<int>(c);
                return hole;
            }
        }
    }
    // A miss gives index 0, which is also the first entry's index, so callers must test the
    // returned pointer and not the indices.
    course = nullptr;
    holeIndex = 0;
    courseIndex = 0;
    return nullptr;
}

std::shared_ptr<CourseData> GameData::GetCourseFromSceneName(std::string_view sceneName, int& courseIndex) const {
    for (size_t c = 0; c < Courses.size(); ++c) {
        if (Courses[c] && Courses[c]->Scene == sceneName) {
            courseIndex = static_cast<int>(c);
            return Courses[c];
        }
    }
    // As with holes, 0 here can mean either the first course or no match; the null result tells
    // them apart.
    courseIndex = 0;
    return nullptr;
}

std::shared_ptr<CourseData> GameData::GetCourse(int courseIndex) const {
    if (courseIndex < 0 || static_cast<size_t>(courseIndex) >= Courses.size()) return nullptr;
    return Courses[static_cast<size_t>(courseIndex)];
}

int GameData::GetNumStars() const {
    int stars = 0;
    for (const auto& course : Courses)
        if (course) stars += course->GetNumStarsInCourse();
    return stars;
}

// The threshold is compared with the stars of the whole catalogue, not the course's own: 12 stars
// in total open a course that requires 12 but not one that requires 13.
bool GameData::IsCourseUnlocked(const CourseData& course) const {
    return HasUnlockedAllByCheat || GetNumStars() >= course.StarsRequired;
}

// Clears progress on the loaded assets only; this method does not touch the settings store.
void GameData::ResetData() {
    for (const auto& course : Courses) {
        if (!course) continue;
        course->BestScore = 0;
        course->BestTime = 0;
        for (const auto& hole : course->Holes) {
            if (!hole) continue;
            hole->BestScore = 0;
            hole->SecretFound = false;
        }
    }
}

int GameData::CheckCatalogue() const {
    const std::string source = Path().empty() ? std::string("GameData") : "GameData " + Path();
    int problems = 0;
    for (size_t c = 0; c < Courses.size(); ++c) {
        const auto& course = Courses[c];
        if (!course) {
            Log::Warning(source + ": course " + std::to_string(c) +
                         " is missing; it is left out and its saved record is kept as it is");
            ++problems;
            continue;
        }
        for (size_t h = 0; h < course->Holes.size(); ++h) {
            if (course->Holes[h]) continue;
            Log::Warning(source + ": course " + std::to_string(c) + " hole " + std::to_string(h) +
                         " is missing; it is left out and its saved entry is kept");
            ++problems;
        }
        // Score sheets are indexed by hole; only the championship's holes (the non-secret ones) are written
        // to them, so a secret hole past the sheet's end is fine.
        bool beyondSheet = false;
        // Starting at MAX_HOLES means a course that fits the sheet never enters the loop. The flag
        // keeps it to one warning per course, however many holes lie beyond.
        for (size_t h = PlayerInfo::MAX_HOLES; h < course->Holes.size(); ++h)
            if (course->Holes[h] && !course->Holes[h]->IsSecret) beyondSheet = true;
        if (beyondSheet) {
            Log::Warning(source + ": course " + std::to_string(c) + " has " + std::to_string(course->Holes.size()) +
                         " holes and plays some past the " + std::to_string(PlayerInfo::MAX_HOLES) +
                         " a score sheet holds; strokes beyond are not recorded on the sheets");
            ++problems;
        }
    }
    return problems;
}

// ---- Statistics ----

void GameData::DoShot(float strength, bool isRisky, bool isPutt, bool isPerfect) {
    // Risky is tested first, so a shot flagged both risky and putt counts as a power shot.
    // isPerfect matters for risky shots only.
    if (isRisky) {
        ++Stats.NumPowerShots;
        if (isPerfect) ++Stats.NumPerfectShots;
    } else if (isPutt) {
        ++Stats.NumPutts;
    }
    ++Stats.NumShots;
    // GA keeps its own tallies, which GameScene sets back on each scene change and restart, while
    // Stats carries on.
    GA::DoShot(strength, isRisky, isPutt);
}

void GameData::LandOnSurface(int tileType) {
    if (tileType == TILE_LONG_GRASS)
        ++Stats.NumInRough;
    else if (tileType == TILE_SAND)
        ++Stats.NumInSand;
    // Passed on for every tile type; GA ignores the surfaces it does not count.
    GA::LandOnSurface(tileType);
}

void GameData::OOB(bool water, bool terrain) {
    // Water takes precedence when both flags are set, and neither flag set counts as the base.
    if (water)
        ++Stats.NumInWater;
    else if (terrain)
        ++Stats.NumOOB;
    else
        ++Stats.NumBase;
    GA::OOB(water, terrain);
}

void GameData::StartHole() { ++Stats.HoleAttempts; }

void GameData::FinishHole() {
    ++Stats.HolesWon;
    GameScene* scene = GameScene::Instance();
    const bool inRun = scene != nullptr && (scene->InChampionshipMode || scene->InTimedMode);
    // Only single holes feed the running difference, and it can fall: 3 strokes on a par 4 add -1.
    // ScoreThisRound must hold the final score before this is called.
    if (!inRun && GameScene::CurrentHole)
        Stats.TotalScoreDiff += GameScene::CurrentHole->ScoreThisRound - GameScene::CurrentHole->Par;
}

void GameData::StartChampMode() { ++Stats.NumChampAttempts; }

void GameData::StartTimedMode() { ++Stats.NumTimedAttempts; }

void GameData::FinishChampMode() {
    const PlayerInfo* player = GameScene::CurrentPlayer();
    // Without a valid player or a current course there is nothing to compare, so the statistic
    // stays as it was.
    if (player == nullptr || !GameScene::CurrentCourse) return;
    // On par counts as a par, as designed.
    if (player->TotalScore <= GameScene::CurrentCourse->GetCoursePar()) ++Stats.NumChampPars;
}

void GameData::FinishTimedMode() {
    const PlayerInfo* player = GameScene::CurrentPlayer();
    if (player == nullptr || !GameScene::CurrentCourse) return;
    // Lower is better, and a time exactly equal to the bronze target counts as a win.
    if (player->TotalCourseTime <= GameScene::CurrentCourse->TargetTimeBronze) ++Stats.NumTimedWins;
}

void GameData::ResetStats() {
    // Assigning a fresh StatsData puts every field back to its default; the stored record is
    // deleted with it so that the two agree.
    Stats = StatsData{};
    Settings().DeleteKey("stats");
}

// ---- Settings ----

void GameData::SetBool(const std::string& boolName, bool value) {
    // A flag is true when its key exists. BoolSet never looks at the value, so storing 0 for false
    // would read back as true. An unset flag is false, which is why sound is kept as "NoAudio": a
    // new player starts with audio on.
    if (value)
        Settings().SetInt(boolName, 1);
    else
        Settings().DeleteKey(boolName);
}

bool GameData::BoolSet(const std::string& boolName) { return Settings().HasKey(boolName); }

std::string GameData::GetDeviceLocale() {
    const std::string system = Application::SystemLanguage();
    return Localisation::HasLanguage(system) ? system : std::string("English");
}

std::string GameData::NormaliseLanguage(const std::string& language) {
    // The legacy name is mapped before the table lookup; otherwise it could be taken for an
    // unknown language and replaced by the device's.
    const std::string name = language == "Chinese" ? std::string("ChineseSimplified") : language;
    return Localisation::HasLanguage(name) ? name : GetDeviceLocale();
}

std::string GameData::Language() {
    // With nothing stored, the device language is worked out again on each call and not saved, so
    // the game follows the system until the player chooses.
    if (!Settings().HasKey(LANGUAGE_KEY)) return GetDeviceLocale();
    const std::string stored = Settings().GetString(LANGUAGE_KEY);
    const std::string language = NormaliseLanguage(stored);
    // The legacy "Chinese" is an expected value and is converted silently. Other unlisted names
    // warn on every call, since the store is not rewritten.
    if (language != stored && stored != "Chinese")
        Log::Warning("Settings: \"" + std::string(LANGUAGE_KEY) + "\" holds \"" + stored +
                 "\", not a language of the table; using " + language + " (the stored value is kept)");
    return language;
}

void GameData::SetLanguage(const std::string& language) {
    Settings().SetString(LANGUAGE_KEY, language);
    Localisation::SetLanguage(language);
}

QualitySettingData::Setting GameData::QualityType() {
    // A missing key is the normal first-run state and gives High without a warning, unlike stored
    // text that does not parse.
    if (!Settings().HasKey(QUALITY_KEY)) return QualitySettingData::Setting::High;
    const std::string stored = Settings().GetString(QUALITY_KEY);
    QualitySettingData::Setting setting = QualitySettingData::Setting::High;
    if (!QualitySettingData::ParseSetting(stored, setting))
        Log::Warning("Settings: \"" + std::string(QUALITY_KEY) + "\" holds \"" + stored +
                 "\", not a quality level; using High (the stored value is kept)");
    return setting;
}

void GameData::SetQualityType(QualitySettingData::Setting quality) {
    Settings().SetString(QUALITY_KEY, QualitySettingData::NameOf(quality));
    // The frame rate depends on the quality level. SetTargetFramerate reads the level back through
    // QualityType, so the store has to be written first.
    GameScene::SetTargetFramerate();
}

// Stats and HasUnlockedAllByCheat are not visited, so they are not part of the asset's data
// fields.
void GameData::VisitFields(FieldVisitor& v) {
    v.Field("CourseSelectorScene", CourseSelectorScene);
    VisitAssetList(v, "Courses", Courses);
    VisitAsset(v, "Quality", Quality);
    v.Field("Tooltips", Tooltips);
    v.Field("CheatUnlockScene", CheatUnlockScene);
    v.Record("ScoreText", ScoreText);
    v.Field("BuildNumber", BuildNumber);
}

}  // namespace qv
