#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptCommandTable.h"

namespace qv {

// One line of a script: `<delay> <command> <args...>`.
struct ScriptLine {
    int Number = 0;   // line number in the file, from 1
    int Delay = 0;    // frames after the previous line's command finished (the first: after the first frame began)
    std::string Command;
    ScriptArgs Args;
};

struct ScriptParseResult {
    bool Ok = true;
    std::vector<ScriptLine> Lines;
    int ErrorLine = 0;       // 0 when the fault is not on a line (the file cannot be read)
    std::string Error;       // "script.txt:4: unknown command \"jump\""

    // What the app exits with when the script cannot be played.
    static constexpr int BAD_SCRIPT_EXIT_CODE = 2;
    int ExitCode() const { return Ok ? 0 : BAD_SCRIPT_EXIT_CODE; }
};

// Reads timed input scripts. One command a line; `#` starts a comment (a whole line, or a word
// beginning with it and the rest of the line); blank lines are skipped. Pixel positions have y up
// from the bottom-left. Every line is checked against the command table before anything plays.
class InputScript {
public:
    static ScriptParseResult Parse(std::string_view text, std::string_view source, const ScriptCommandTable& table);
    static ScriptParseResult Load(const std::string& path, const ScriptCommandTable& table);
};

}  // namespace qv
