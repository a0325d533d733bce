/*
 * Loads a whole file into a JSON tree and supplies the wording and pointer escaping that log lines
 * use.
 */
#include "platform/data/JsonFile.h"

#include <fstream>
#include <sstream>

namespace qv {

// Parsing throws before the assignment, so out keeps its content on failure. An empty file counts
// as a parse error.
bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Turns the parser's exception into a false return, so callers handle only one kind of
    // failure.
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        error = file + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

const char* JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        // Signed and unsigned are separate storage types in the library but read the same in a
        // message.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
    }
    return "?";
}

std::string JsonPointerToken(const std::string& key) {
    std::string token;
    token.reserve(key.size());
    // Escaping in one pass keeps the added tildes from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}

}  // namespace qv
