/*
 * Exercises the player settings that GameData keeps in the settings store: on/off flags, sound,
 * quality and language. Getters read the store on demand and turn missing or unusable values into
 * defaults, leaving the stored text alone. The quality and language setters also act at once, on
 * the frame rate and on the localisation table, so those tests check both the store and the
 * effect.
 */
#include "GameFlowTest.h"

#include "gameflow/GameScene.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Localisation.h"

namespace qv::gameflowtest {
namespace {

class SettingsTest : public GameFlowTest {};

using Setting = QualitySettingData::Setting;

TEST_F(SettingsTest, AFreshInstallReadsTheDefaults) {
    // Sound is on without any key because the store holds the opposite flag, NoAudio.
    EXPECT_TRUE(GameData::AudioOn());
    EXPECT_FALSE(GameData::ShownRiskyTutorial());
    EXPECT_FALSE(GameData::ShownAimTutorial());
    EXPECT_FALSE(GameData::PassedCancelTutorial());
    EXPECT_FALSE(GameData::InvertAimDir());
    EXPECT_FALSE(GameData::DismissedCloudSync());
    EXPECT_FALSE(GameData::TetheredToCloud());
    EXPECT_EQ(GameData::QualityType(), Setting::High);
    EXPECT_EQ(GameData::Language(), "English");
}

TEST_F(SettingsTest, PresenceFlagsWriteOneOrDeleteTheirKey) {
    // Plain function pointers are enough because the accessors are static; this lets one loop run
    // the same checks over all six flags.
    struct Flag {
        const char* Key;
        void (*Set)(bool);
        bool (*Get)();
    };
    const Flag flags[] = {
        {"RiskyTut", GameData::SetShownRiskyTutorial, GameData::ShownRiskyTutorial},
        {"AimTut", GameData::SetShownAimTutorial, GameData::ShownAimTutorial},
        {"CancelTut", GameData::SetPassedCancelTutorial, GameData::PassedCancelTutorial},
        {"InvertAimDir", GameData::SetInvertAimDir, GameData::InvertAimDir},
        {"NoCloudSync", GameData::SetDismissedCloudSync, GameData::DismissedCloudSync},
        {"OnCloud", GameData::SetTetheredToCloud, GameData::TetheredToCloud},
    };
    for (const Flag& flag : flags) {
        flag.Set(true);
        EXPECT_TRUE(Settings().HasKey(flag.Key)) << flag.Key;
        EXPECT_EQ(Settings().GetInt(flag.Key), 1) << flag.Key;
        EXPECT_TRUE(flag.Get()) << flag.Key;
        // Clearing a flag removes the key rather than storing 0, because the getter looks at
        // whether the key exists and not at its value. A stored 0 would still read as set.
        flag.Set(false);
        EXPECT_FALSE(Settings().HasKey(flag.Key)) << flag.Key;
        EXPECT_FALSE(flag.Get()) << flag.Key;
        // Any stored value counts as set.
        Settings().SetString(flag.Key, "no");
        EXPECT_TRUE(flag.Get()) << flag.Key;
        Settings().DeleteKey(flag.Key);
    }
}

TEST_F(SettingsTest, SoundIsTheInvertedFlag) {
    GameData::SetAudioOn(false);
    // Switching sound off is what creates the key; switching it on deletes it.
    EXPECT_EQ(Settings().GetInt("NoAudio"), 1);
    EXPECT_FALSE(GameData::AudioOn());
    GameData::SetAudioOn(true);
    EXPECT_FALSE(Settings().HasKey("NoAudio"));
    EXPECT_TRUE(GameData::AudioOn());
}

TEST_F(SettingsTest, StoredQualityIsParsedByExactName) {
    struct Case {
        const char* Stored;
        Setting Read;
        bool Warns;
    };
    // Names must match in full, including case and spaces: "medium" and " Low" are both rejected.
    // A number in text form is no level either. Every rejected value reads as High and logs a
    // warning.
    const Case cases[] = {{"Low", Setting::Low, false},   {"Medium", Setting::Medium, false},
                          {"High", Setting::High, false}, {"Max", Setting::Max, false},
                          {"medium", Setting::High, true}, {"LOW", Setting::High, true},
                          {"1", Setting::High, true},      {"", Setting::High, true},
                          {" Low", Setting::High, true},   {"Ultra", Setting::High, true}};
    for (const Case& c : cases) {
        Settings().SetString("Quality", c.Stored);
        // A new capture for each row keeps a warning from an earlier row from being counted for
        // this one.
        LogCapture log;
        EXPECT_EQ(GameData::QualityType(), c.Read) << c.Stored;
        EXPECT_EQ(log.Contains("\"Quality\" holds", LogLevel::Warning), c.Warns) << c.Stored;
        // The key is never rewritten by reading it.
        EXPECT_EQ(Settings().GetString("Quality"), c.Stored);
    }
    // A value stored as an integer is not taken as a level number; it also falls back to High.
    Settings().SetInt("Quality", 0);
    EXPECT_EQ(GameData::QualityType(), Setting::High);
}

TEST_F(SettingsTest, StoringTheQualityWritesItsNameAndUpdatesTheFrameRate) {
    // With a single processor the rate would be 30 at every level, which would hide the step to 60
    // at High.
    SystemInfo::SetProcessorCountOverride(4);
    const std::pair<Setting, const char*> cases[] = {{Setting::Low, "Low"}, {Setting::Medium, "Medium"},
                                                     {Setting::High, "High"}};
    for (auto [setting, name] : cases) {
        GameData::SetQualityType(setting);
        EXPECT_EQ(Settings().GetString("Quality"), name);
        EXPECT_EQ(Application::TargetFrameRate(), setting == Setting::High ? 60 : 30) << name;
    }
}

TEST_F(SettingsTest, LanguageFromTheStoreIsNormalisedByTheTable) {
    // Only the list of languages matters for this test, so the table has no entries.
    ASSERT_TRUE(Localisation::LoadText(
        R"({"languages": ["English", "French", "ChineseSimplified"], "entries": {}})", "languages"));
    struct Case {
        const char* Stored;  // null: no key
        const char* Read;
        bool Warns;
    };
    // The short name "Chinese" is accepted and read as "ChineseSimplified" without a warning.
    // Names the table does not list, or lists in another case such as "french", are expected to
    // read as English with a warning.
    const Case cases[] = {{nullptr, "English", false},     {"French", "French", false},
                          {"Chinese", "ChineseSimplified", false}, {"ChineseSimplified", "ChineseSimplified", false},
                          {"Klingon", "English", true},    {"french", "English", true},
                          {"", "English", true}};
    for (const Case& c : cases) {
        if (c.Stored != nullptr)
            Settings().SetString("Language", c.Stored);
        else
            Settings().DeleteKey("Language");
        LogCapture log;
        EXPECT_EQ(GameData::Language(), c.Read) << (c.Stored ? c.Stored : "(none)");
        EXPECT_EQ(log.Contains("\"Language\" holds", LogLevel::Warning), c.Warns) << (c.Stored ? c.Stored : "(none)");
        // Reading must not write the normalised name back: after "Chinese" is read as
        // "ChineseSimplified", the store still holds "Chinese".
        if (c.Stored != nullptr) {
            EXPECT_EQ(Settings().GetString("Language"), c.Stored);
        }
    }
}

TEST_F(SettingsTest, DeviceLanguageIsUsedOnlyWhenTheTableListsIt) {
    // The system language depends on the machine running the test, so the table is built around
    // whatever it reports.
    const std::string system = Application::SystemLanguage();
    EXPECT_EQ(GameData::GetDeviceLocale(), "English");  // no table: nothing is listed
    // German comes first in the list, so the device language has to be found by name and not taken
    // from the front.
    ASSERT_TRUE(Localisation::LoadText("{\"languages\": [\"German\", \"" + system + "\"], \"entries\": {}}", "t"));
    EXPECT_EQ(GameData::GetDeviceLocale(), system);
    // A name the table does not list falls back to the device language, which this table does
    // list.
    EXPECT_EQ(GameData::NormaliseLanguage("Unknown"), system == "Unknown" ? "Unknown" : system);
}

TEST_F(SettingsTest, SettingTheLanguageStoresItAndSwitchesTheTable) {
    LoadSmallTable();
    int changes = 0;
    // Added after the table is loaded, so the counter sees just the switch made by SetLanguage,
    // which must raise the event once.
    Localisation::OnLanguageChanged.Add([&] { ++changes; });
    GameData::SetLanguage("French");
    EXPECT_EQ(Settings().GetString("Language"), "French");
    EXPECT_EQ(Localisation::CurrentLanguage(), "French");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace qv::gameflowtest
