#pragma once

#include "platform/storage/SettingsTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The settings file is one JSON object: ints as JSON integers, floats as JSON numbers that always
// carry a fraction or an exponent (1.0f is written 1.0), strings as JSON strings. A float is written
// as the shortest number that reads back as exactly the same float (0.1f is written 0.1).
std::string EncodeSettings(const SettingsTable& table);

struct DecodedSettings {
    // False when the text as a whole is no settings object; Error says why and Table is empty.
    bool Readable = false;
    std::string Error;
    SettingsTable Table;
    // One line per value that was left out (its key and why); the other values are in Table.
    std::vector<std::string> Skipped;
};

DecodedSettings DecodeSettings(std::string_view text);

}  // namespace qv
