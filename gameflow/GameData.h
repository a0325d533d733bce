#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameflow/CourseData.h"
#include "gameflow/HoleData.h"
#include "gameflow/QualitySettingData.h"
#include "gameflow/ScoreTerms.h"
#include "gameflow/StatsData.h"
#include "platform/data/DataAsset.h"

namespace qv {

// The game's data asset: the course catalogue and the game-wide tables, the statistics of the run,
// and (as statics) the player's settings in the key-value settings store.
class GameData : public DataAsset {
public:
    // Surface kinds the statistics count, as numbered by the terrain's tile types.
    static constexpr int TILE_LONG_GRASS = 5;
    static constexpr int TILE_SAND = 8;

    std::string CourseSelectorScene = "CourseSelector";
    // In display order; the index is the course number of saved keys and match data. An entry whose
    // reference did not load stays empty so that the numbers of the others do not move.
    std::vector<std::shared_ptr<CourseData>> Courses;
    std::shared_ptr<QualitySettingData> Quality;
    std::vector<std::string> Tooltips;
    std::string CheatUnlockScene;
    // Every course counts as open while set; never saved.
    bool HasUnlockedAllByCheat = false;
    static inline bool ToggleUIModeActivated = false;
    StatsData Stats;
    std::vector<ScoreTerms> ScoreText;
    std::string BuildNumber = "1.0.0";

    // Catalogue.
    std::shared_ptr<HoleData> GetHoleFromSceneName(std::string_view sceneName, std::shared_ptr<CourseData>& course,
                                                   int& holeIndex, int& courseIndex) const;
    std::shared_ptr<CourseData> GetCourseFromSceneName(std::string_view sceneName, int& courseIndex) const;
    // The course at a catalogue index; null outside the catalogue or for an empty entry.
    std::shared_ptr<CourseData> GetCourse(int courseIndex) const;
    int GetNumStars() const;
    bool IsCourseUnlocked(const CourseData& course) const;
    void ResetData();
    void CompleteAllFreePlay() {}
    void CompleteAllChampionships() {}
    // Reports, one warning each, empty course or hole entries and courses longer than a score sheet.
    // Returns the number of problems found.
    int CheckCatalogue() const;

    // Statistics, reported by the ball, the camera, the game flow and the screens.
    void DoShot(float strength, bool isRisky, bool isPutt, bool isPerfect);
    void LandOnSurface(int tileType);
    void OOB(bool water, bool terrain);
    void StartHole();
    void FinishHole();
    void StartChampMode();
    void StartTimedMode();
    void FinishChampMode();
    void FinishTimedMode();
    void ResetStats();

    // Settings, one key each in the settings store.
    static std::string Language();
    static void SetLanguage(const std::string& language);
    static bool ShownRiskyTutorial() { return BoolSet("RiskyTut"); }
    static void SetShownRiskyTutorial(bool value) { SetBool("RiskyTut", value); }
    static bool ShownAimTutorial() { return BoolSet("AimTut"); }
    static void SetShownAimTutorial(bool value) { SetBool("AimTut", value); }
    static bool PassedCancelTutorial() { return BoolSet("CancelTut"); }
    static void SetPassedCancelTutorial(bool value) { SetBool("CancelTut", value); }
    static bool AudioOn() { return !BoolSet("NoAudio"); }
    static void SetAudioOn(bool value) { SetBool("NoAudio", !value); }
    static bool InvertAimDir() { return BoolSet("InvertAimDir"); }
    static void SetInvertAimDir(bool value) { SetBool("InvertAimDir", value); }
    static bool DismissedCloudSync() { return BoolSet("NoCloudSync"); }
    static void SetDismissedCloudSync(bool value) { SetBool("NoCloudSync", value); }
    static bool TetheredToCloud() { return BoolSet("OnCloud"); }
    static void SetTetheredToCloud(bool value) { SetBool("OnCloud", value); }
    static QualitySettingData::Setting QualityType();
    static void SetQualityType(QualitySettingData::Setting quality);

    static void SetBool(const std::string& boolName, bool value);
    static bool BoolSet(const std::string& boolName);
    // The system language when the localisation table lists it, else "English".
    static std::string GetDeviceLocale();
    // A language name as the game applies it: the legacy "Chinese" is "ChineseSimplified", and a name
    // the localisation table does not list is the device language.
    static std::string NormaliseLanguage(const std::string& language);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
