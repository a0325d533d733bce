/*
 * Turns a JSON document into a table of texts and answers lookups from it in the current language.
 * LoadFile hands the file's contents to LoadText, which has BuildTable fill a separate table and
 * moves it into the one shared State only on success. Get finds the key's row, then picks the cell
 * by the current language's position in the language list. Loading may change the language
 * silently, while SetLanguage raises the event.
 */
#include "platform/ui/Localisation.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"

namespace qv {

namespace {

// Each row has exactly as many cells as Languages has names, so an index found in Languages is
// valid in every row.
struct Table {
    std::vector<std::string> Languages;
    // Key -> one text per language column; an empty optional cell is held as absent.
    std::map<std::string, std::vector<std::pair<bool, std::string>>, std::less<>> Rows;
};

// ReportedMissing holds the keys Get has already warned about, so a text asked for repeatedly does
// not flood the log.
struct State {
    Table Current;
    std::string Language = Localisation::DEFAULT_LANGUAGE;
    std::set<std::string, std::less<>> ReportedMissing;
};

// A function-local static is built on first use, so it is ready even for calls made while other
// statics are being initialised.
State& S() {
    static State state;
    return state;
}

// Faults in the overall structure return false and may leave the table half filled, so the caller
// must pass a fresh one and discard it on failure. Faults in a single row or cell are logged and
// skipped.
bool BuildTable(const nlohmann::json& document, const std::string& source, Table& table) {
    if (!document.is_object()) {
        Log::Warning("Localisation " + source + ": expected an object with \"languages\" and \"entries\"");
        return false;
    }
    auto languages = document.find("languages");
    if (languages == document.end() || !languages->is_array() || languages->empty()) {
        Log::Warning("Localisation " + source + ": /languages: expected a non-empty list of language names");
        return false;
    }
    for (const auto& name : *languages) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            Log::Warning("Localisation " + source + ": /languages: every name must be a non-empty text");
            return false;
        }
        const std::string text = name.get<std::string>();
        // Columns are found by name and the first match wins, so a second column of the same name
        // could never be reached.
        if (std::find(table.Languages.begin(), table.Languages.end(), text) != table.Languages.end()) {
            Log::Warning("Localisation " + source + ": /languages: \"" + text + "\" is listed twice");
            return false;
        }
        table.Languages.push_back(text);
    }
    auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        Log::Warning("Localisation " + source + ": /entries: expected an object of keys");
        return false;
    }
    for (const auto& [key, row] : entries->items()) {
        if (!row.is_object()) {
            Log::Warning("Localisation " + source + ": /entries/" + key + ": expected an object of texts; row left out");
            continue;
        }
        // Only a warning: the row is still stored and can be looked up.
        if (key.rfind("LOC_", 0) != 0)
            Log::Warning("Localisation " + source + ": /entries/" + key + ": key does not start with \"LOC_\"");
        // Every cell starts as {false, ""}. With English and French listed, a row giving only
        // French ends as {false, ""}, {true, "Oui"}.
        std::vector<std::pair<bool, std::string>> cells(table.Languages.size());
        for (const auto& [language, text] : row.items()) {
            auto column = std::find(table.Languages.begin(), table.Languages.end(), language);
            if (column == table.Languages.end()) {
                Log::Warning("Localisation " + source + ": /entries/" + key + "/" + language +
                             ": not a language of the table; ignored");
                continue;
            }
            if (!text.is_string()) {
                Log::Warning("Localisation " + source + ": /entries/" + key + "/" + language +
                             ": expected a text; ignored");
                continue;
            }
            // The flag marks presence, not content: an empty string in the file counts as a text,
            // and Get returns it without falling back.
            cells[static_cast<size_t>(column - table.Languages.begin())] = {true, text.get<std::string>()};
        }
        table.Rows[key] = std::move(cells);
    }
    return true;
}

}  // namespace

bool Localisation::LoadText(std::string_view text, const std::string& source) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Log::Warning("Localisation " + source + ": not valid JSON; the table stays as it was");
        return false;
    }
    Table table;
    if (!BuildTable(document, source, table)) return false;
    State& s = S();
    s.Current = std::move(table);
    s.ReportedMissing.clear();
    // Has to follow the move above, since HasLanguage searches the current table. front() is valid
    // because BuildTable refuses an empty language list.
    if (!HasLanguage(s.Language)) {
        // The previous language may not exist in the new table; fall back the same way a stored
        // name would, without announcing a change nobody asked for.
        s.Language = HasLanguage(DEFAULT_LANGUAGE) ? DEFAULT_LANGUAGE : s.Current.Languages.front();
    }
    return true;
}

bool Localisation::LoadFile(const std::string& path) {
    const std::string file = AssetFilePath(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Localisation " + file + ": cannot be opened; the table stays as it was");
        return false;
    }
    std::stringstream text;
    // An empty file yields an empty string, which LoadText then refuses as invalid JSON.
    text << in.rdbuf();
    return LoadText(text.str(), file);
}

const std::vector<std::string>& Localisation::Languages() { return S().Current.Languages; }

bool Localisation::HasLanguage(std::string_view name) {
    const auto& languages = S().Current.Languages;
    return std::find(languages.begin(), languages.end(), name) != languages.end();
}

const std::string& Localisation::CurrentLanguage() { return S().Language; }

bool Localisation::SetLanguage(const std::string& name) {
    // Runs before the table is consulted, so naming the current language succeeds even with no
    // table loaded, and no event is raised.
    if (S().Language == name) return true;
    if (!HasLanguage(name)) {
        Log::Warning("Localisation: \"" + name + "\" is not a language of the table; staying with " + S().Language);
        return false;
    }
    // Stored before the event is raised, so subscribers that call Get already receive the new
    // language's texts.
    S().Language = name;
    OnLanguageChanged.Invoke();
    return true;
}

bool Localisation::HasKey(std::string_view key) { return S().Current.Rows.find(key) != S().Current.Rows.end(); }

std::string Localisation::Get(std::string_view key) {
    State& s = S();
    auto row = s.Current.Rows.find(key);
    if (row == s.Current.Rows.end()) {
        if (s.ReportedMissing.insert(std::string(key)).second)
            Log::Warning("Localisation: no text for \"" + std::string(key) + "\"; the key is shown");
        return std::string(key);
    }
    const auto& languages = s.Current.Languages;
    const size_t column = static_cast<size_t>(std::find(languages.begin(), languages.end(), s.Language) - languages.begin());
    // With English and French listed, French current and only English filled in, column is 1, that
    // cell is absent, and the next line returns the English text. Columns other than the current
    // and the first are not tried.
    if (column < row->second.size() && row->second[column].first) return row->second[column].second;
    if (!row->second.empty() && row->second.front().first) return row->second.front().second;
    // Shares its set with the unknown-key warning and is not cleared by SetLanguage, so a key is
    // reported once per loaded table, whatever the language.
    if (s.ReportedMissing.insert(std::string(key)).second)
        Log::Warning("Localisation: \"" + std::string(key) + "\" has no text in " + s.Language + " nor " +
                     languages.front() + "; the key is shown");
    return std::string(key);
}

// Must not be called from an OnLanguageChanged subscriber, as it would destroy the event while its
// Invoke is still running.
void Localisation::Reset() {
    S() = State{};
    // Made anew rather than cleared: Event::Clear is not safe while it has subscribers.
    std::destroy_at(&OnLanguageChanged);
    // Rebuilds the event in the same storage, so the static is a live object again for later
    // subscribers and for its own destruction at exit.
    std::construct_at(&OnLanguageChanged);
}

}  // namespace qv
