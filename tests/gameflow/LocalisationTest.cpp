/*
 * Exercises Localisation through small tables given as text: loading, choosing a language, looking
 * up keys and reporting bad input. The table, the current language and the change event are
 * reached through the class itself, so a test first calls LoadSmallTable when it needs a known
 * state. LogCapture objects are created after that call, so that they see just the messages of the
 * step under test.
 */
#include "GameFlowTest.h"

#include "platform/core/Log.h"
#include "platform/ui/Localisation.h"

namespace qv::gameflowtest {
namespace {

class LocalisationTest : public GameFlowTest {};

TEST_F(LocalisationTest, TextsByLanguageWithTheFirstColumnAsFallback) {
    LoadSmallTable();
    EXPECT_EQ(Localisation::Languages(), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_EQ(Localisation::Get("LOC_ButtonYes"), "Yes");
    int changes = 0;
    Localisation::OnLanguageChanged.Add([&] { ++changes; });
    EXPECT_TRUE(Localisation::SetLanguage("French"));
    // Choosing the current language again succeeds but raises no event, so the count stays at 1.
    EXPECT_TRUE(Localisation::SetLanguage("French"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localisation::Get("LOC_MultiplayerPlayerNum"), "Joueur {0}");
    // Under French this key still reads as in the first column, while the key above has its own
    // French text.
    EXPECT_EQ(Localisation::Get("LOC_ButtonYes"), "Yes");
}

TEST_F(LocalisationTest, UnknownKeysShowTheKeyAndAreLoggedOnce) {
    LoadSmallTable();
    LogCapture log;
    EXPECT_EQ(Localisation::Get("LOC_Nothing"), "LOC_Nothing");
    EXPECT_EQ(Localisation::Get("LOC_Nothing"), "LOC_Nothing");
    // Two failed lookups, one message: the key is remembered after the first.
    EXPECT_EQ(log.Count("LOC_Nothing"), 1u);
    EXPECT_FALSE(Localisation::HasKey("LOC_Nothing"));
    EXPECT_TRUE(Localisation::HasKey("LOC_ButtonYes"));
}

TEST_F(LocalisationTest, UnknownLanguagesAreRefused) {
    LoadSmallTable();
    LogCapture log;
    EXPECT_FALSE(Localisation::SetLanguage("Chinese"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_TRUE(log.Contains("\"Chinese\" is not a language of the table", LogLevel::Warning));
}

TEST_F(LocalisationTest, UnusableTablesLeaveTheCurrentOneAndBadCellsAreLeftOut) {
    LoadSmallTable();
    // In turn: no JSON, a root that is no object, no languages, an empty list, a name given twice,
    // a name that is a number, and no entries.
    const char* bad[] = {"not json", "[]", R"({"entries": {}})", R"({"languages": [], "entries": {}})",
                         R"({"languages": ["English", "English"], "entries": {}})",
                         R"({"languages": ["English", 3], "entries": {}})", R"({"languages": ["English"]})"};
    for (const char* text : bad) {
        // A new capture for each table, so a warning about one cannot satisfy the check for the
        // next.
        LogCapture log;
        EXPECT_FALSE(Localisation::LoadText(text, "bad")) << text;
        EXPECT_TRUE(log.Contains("Localisation bad", LogLevel::Warning)) << text;
        EXPECT_EQ(Localisation::Get("LOC_ButtonYes"), "Yes") << text;
    }
    LogCapture log;
    // Faults inside entries do not refuse the table. The number under German, the unlisted Dutch
    // cell and the flat LOC_B are left out with a message; NoPrefix is reported too, but stays
    // usable.
    EXPECT_TRUE(Localisation::LoadText(
        R"({"languages": ["English", "German"], "entries": {
              "LOC_A": {"English": "A", "German": 5, "Dutch": "x"},
              "LOC_B": "flat",
              "NoPrefix": {"English": "n"}}})",
        "mixed"));
    EXPECT_EQ(Localisation::Get("LOC_A"), "A");
    EXPECT_FALSE(Localisation::HasKey("LOC_B"));
    EXPECT_EQ(Localisation::Get("NoPrefix"), "n");
    EXPECT_TRUE(log.Contains("/entries/LOC_A/German: expected a text"));
    EXPECT_TRUE(log.Contains("/entries/LOC_A/Dutch: not a language of the table"));
    EXPECT_TRUE(log.Contains("/entries/LOC_B: expected an object"));
    EXPECT_TRUE(log.Contains("NoPrefix: key does not start with"));
}

TEST_F(LocalisationTest, AMissingFileIsReported) {
    LogCapture log;
    EXPECT_FALSE(Localisation::LoadFile(FixturesDir() + "/no/such/table.json"));
    EXPECT_TRUE(log.Contains("cannot be opened", LogLevel::Warning));
    // Holds only if no table is left over from an earlier test.
    EXPECT_TRUE(Localisation::Languages().empty());
}

TEST_F(LocalisationTest, ANewTableWithoutTheCurrentLanguageFallsBackQuietly) {
    LoadSmallTable();
    ASSERT_TRUE(Localisation::SetLanguage("French"));
    int changes = 0;
    Localisation::OnLanguageChanged.Add([&] { ++changes; });
    ASSERT_TRUE(Localisation::LoadText(R"({"languages": ["German", "English"], "entries": {}})", "t"));
    // German is the first column here, yet English becomes current. The event stays silent
    // although the language has changed from French, so listeners cannot count on it after a load.
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace qv::gameflowtest
