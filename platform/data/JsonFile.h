#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace qv {

// Reads and parses a JSON file. On failure returns false and a reason that names the file and, for a
// parse error, the line and column.
bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& error);

// Kind of a JSON value for log lines ("a string", "an array", ...).
const char* JsonKindName(const nlohmann::json& value);

// One key as a JSON pointer token ("/" and "~" escaped), so that log lines name places exactly.
std::string JsonPointerToken(const std::string& key);

}  // namespace qv
