/*
 * Compares the project's localisation table with the keys and languages the program relies on. One
 * test scans source and data folders for quoted keys and looks them up through Localisation. The
 * second reads the same table as raw JSON, so that a gap which a fallback text would hide still
 * shows. The third switches through the languages and checks the name each gives itself. UsedKeys
 * feeds the first test through ReadFile and QuotedKeys; Table and Slots serve the second.
 */
#include "GameFlowTest.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Localisation.h"

namespace qv::gameflowtest {
namespace {

namespace fs = std::filesystem;

const std::string SOURCE = QV_SOURCE_DIR;
// Built from SOURCE at start-up, so SOURCE has to stay above it.
const std::string TABLE = SOURCE + "/assets/localisation/Localisation.json";
// The folders whose code and data the player sees texts of; tests and their fixtures invent keys.
const std::vector<std::string> SCANNED = {"platform", "foundation", "gameflow", "world", "ballplay", "main",
                                          "assets", "tools"};
// Compared with the table's "languages" as a whole, so the order counts: a new language goes to
// the same position in both.
const std::vector<std::string> LANGUAGES = {"English", "French", "German", "Spanish", "Japanese",
                                            "ChineseSimplified"};

// A file that cannot be opened gives an empty text instead of an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast matters because scanned files may hold UTF-8 bytes, which are negative where char is
// signed, and isalnum is undefined for those.
bool KeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The quoted "LOC_..." keys of a text.
std::vector<std::string> QuotedKeys(const std::string& text) {
    std::vector<std::string> keys;
    for (size_t at = text.find("\"LOC_"); at != std::string::npos; at = text.find("\"LOC_", at + 1)) {
        size_t end = at + 5;
        while (end < text.size() && KeyChar(text[end])) ++end;
        // In "LOC_Yes" with its quotes, at is 0 and end stops at 8, so substr(1, 7) gives LOC_Yes.
        // A bare "LOC_" is dropped, but a longer literal prefix completed at run time counts as a
        // key.
        if (end < text.size() && text[end] == '"' && end > at + 5) keys.push_back(text.substr(at + 1, end - at - 1));
    }
    return keys;
}

// The "{n}" slots of a text.
std::multiset<std::string> Slots(const std::string& text) {
    // A multiset, so a slot used twice in one language must be used twice in the others, while the
    // order is free. In "Joueur {0}" at is 7 and end 9, which gives "{0}"; "{}" and "{x}" are
    // passed over.
    std::multiset<std::string> slots;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at + 1 && end < text.size() && text[end] == '}') slots.insert(text.substr(at, end - at + 1));
    }
    return slots;
}

// Every quoted "LOC_..." key in the scanned folders, with one file that uses it.
std::map<std::string, std::string> UsedKeys() {
    static const std::set<std::string> EXTENSIONS = {".h", ".cpp", ".json", ".txt"};
    std::map<std::string, std::string> keys;
    for (const std::string& folder : SCANNED) {
        const fs::path root = fs::path(SOURCE) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || EXTENSIONS.count(entry.path().extension().string()) == 0) continue;
            // The table quotes its own keys, which could push the scan past its minimum size even
            // if no other file were read.
            if (fs::equivalent(entry.path(), TABLE)) continue;
            const std::string text = ReadFile(entry.path());
            for (const std::string& key : QuotedKeys(text)) keys.emplace(key, fs::relative(entry.path(), SOURCE).string());
        }
    }
    return keys;
}

// Parse errors give a discarded value instead of an exception, so the caller has to check
// is_discarded() first.
nlohmann::json Table() { return nlohmann::json::parse(ReadFile(TABLE), nullptr, false); }

class LocalisationKeysTest : public GameFlowTest {};

TEST_F(LocalisationKeysTest, EveryKeyUsedInCodeOrDataHasEnglishText) {
    LogCapture log;
    ASSERT_TRUE(Localisation::LoadFile(TABLE));
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
    const auto keys = UsedKeys();
    // The catalogue alone names a course, its location and its holes: an empty scan means the scan broke.
    ASSERT_GT(keys.size(), 10u);
    for (const auto& [key, file] : keys) {
        EXPECT_TRUE(Localisation::HasKey(key)) << key << " (used in " << file << ") is not in the table";
        if (!Localisation::HasKey(key)) continue;
        const std::string text = Localisation::Get(key);
        EXPECT_FALSE(text.empty() || text == key) << key << " (used in " << file << ") has no English text";
    }
}

TEST_F(LocalisationKeysTest, EveryRowIsTranslatedIntoEveryLanguageWithTheSamePlaceholders) {
    const nlohmann::json table = Table();
    ASSERT_FALSE(table.is_discarded());
    EXPECT_EQ(table["languages"].get<std::vector<std::string>>(), LANGUAGES);
    for (const auto& [key, row] : table["entries"].items()) {
        ASSERT_TRUE(row.is_object()) << key;
        const std::string english = row.value("English", "");
        const std::multiset<std::string> englishSlots = Slots(english);
        for (const std::string& language : LANGUAGES) {
            // An ASSERT, because the get below needs a string; it ends the test at the first
            // missing cell, while the EXPECTs let the loop go on.
            ASSERT_TRUE(row.contains(language) && row[language].is_string()) << key << " lacks " << language;
            const std::string text = row[language].get<std::string>();
            EXPECT_FALSE(text.empty()) << key << " is empty in " << language;
            EXPECT_EQ(Slots(text), englishSlots) << key << " in " << language << " does not fill the same slots";
        }
    }
}

TEST_F(LocalisationKeysTest, TheTableNamesEachOfItsLanguagesInThatLanguage) {
    ASSERT_TRUE(Localisation::LoadFile(TABLE));
    const std::map<std::string, std::string> ownNames = {
        {"English", "English"},  {"French", "Français"},  {"German", "Deutsch"},
        {"Spanish", "Español"},  {"Japanese", "日本語"}, {"ChineseSimplified", "简体中文"}};
    for (const auto& [language, name] : ownNames) {
        ASSERT_TRUE(Localisation::SetLanguage(language));
        // The names are compared byte for byte, so this file must stay UTF-8.
        EXPECT_EQ(Localisation::Get("LOC_Language_" + language), name);
    }
}

}  // namespace
}  // namespace qv::gameflowtest
