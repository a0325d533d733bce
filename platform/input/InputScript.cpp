/*
 * Turns script text into a list of timed commands, or into one error naming the first bad line.
 * Load reads the file whole and hands it to Parse, which splits each line into words, reads the
 * delay and checks the command and its arguments against the table. Nothing is run here.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace qv {

namespace {

// Only a word that starts with '#' begins a comment, so "a#b" stays one word.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) {
        if (word[0] == '#') break;
        words.push_back(word);
    }
    return words;
}

// The whole word must be the number: "5x" stops before the end, "-3" fails the sign test, and a
// value too large for int comes back as an error code.
bool ParseDelay(const std::string& text, int& delay) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, delay);
    return ec == std::errc() && ptr == end && delay >= 0;
}

}  // namespace

ScriptParseResult InputScript::Parse(std::string_view text, std::string_view source, const ScriptCommandTable& table) {
    ScriptParseResult result;
    // Drops the lines gathered so far, so a failed result never carries half a script.
    auto fail = [&](int number, const std::string& why) {
        result.Ok = false;
        result.Lines.clear();
        result.ErrorLine = number;
        result.Error = std::string(source) + ":" + std::to_string(number) + ": " + why;
        return result;
    };

    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<std::string> words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptLine parsed;
        parsed.Number = number;
        if (!ParseDelay(words[0], parsed.Delay)) {
            return fail(number, "\"" + words[0] + "\" is no frame delay (a whole number of 0 or more)");
        }
        // Two words must exist before begin() + 2 below is a valid start for the arguments.
        if (words.size() < 2) return fail(number, "a delay without a command");
        parsed.Command = words[1];
        parsed.Args.assign(words.begin() + 2, words.end());
        const ScriptCommand* command = table.Find(parsed.Command);
        if (command == nullptr) return fail(number, "unknown command \"" + parsed.Command + "\"");
        if (command->Check) {
            const std::string why = command->Check(parsed.Args);
            if (!why.empty()) return fail(number, why + " (usage: " + command->Usage + ")");
        }
        result.Lines.push_back(std::move(parsed));
        if (end == text.size()) break;
    }
    return result;
}

ScriptParseResult InputScript::Load(const std::string& path, const ScriptCommandTable& table) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScriptParseResult result;
        result.Ok = false;
        result.Error = path + ": the script cannot be read";
        return result;
    }
    // An empty file still opens, and parses as Ok with no lines.
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, table);
}

}  // namespace qv
