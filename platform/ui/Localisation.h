#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace qv {

// The table of interface texts: one row per "LOC_..." key, one column per language, and the
// current language. Read from a JSON file (see docs/platform-api.md):
//   {"languages": ["English", "French"],
//    "entries": {"LOC_ButtonYes": {"English": "Yes", "French": "Oui"}}}
// The first language is the fallback for a row that lacks the current one.
class Localisation {
public:
    static constexpr const char* DEFAULT_FILE = "localisation/Localisation.json";
    static constexpr const char* DEFAULT_LANGUAGE = "English";

    // Replaces the table with the file's (a path under the assets folder, or absolute). A file that
    // cannot be used leaves the table as it was and logs why; bad rows or cells are left out, each logged.
    static bool LoadFile(const std::string& path = DEFAULT_FILE);
    // The same from text; `source` names it in log lines.
    static bool LoadText(std::string_view text, const std::string& source);

    // The languages of the table, in column order; empty before a table is loaded.
    static const std::vector<std::string>& Languages();
    static bool HasLanguage(std::string_view name);

    // "English" until a language of the table is chosen.
    static const std::string& CurrentLanguage();
    // Switches to a language of the table and raises OnLanguageChanged when it changed. A name the
    // table does not list is refused with a warning and the current language stays.
    static bool SetLanguage(const std::string& name);

    static bool HasKey(std::string_view key);
    // The key's text in the current language (else in the first language). A key the table does not
    // hold gives the key itself, logged once per key.
    static std::string Get(std::string_view key);

    // Raised after the current language changed.
    static inline Event<> OnLanguageChanged;

    // Empty table, English, subscribers dropped (tests).
    static void Reset();
};

}  // namespace qv
