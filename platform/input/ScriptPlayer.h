#pragma once

#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/ScriptCommandTable.h"

namespace qv {

class InputSystem;

// Plays a parsed script frame by frame. Call Step once a frame, after the input system's BeginFrame
// and before its Update, so that what a command feeds counts for that frame.
class ScriptPlayer {
public:
    // The commands are copied from the table: the table need not outlive the player.
    ScriptPlayer(std::vector<ScriptLine> lines, const ScriptCommandTable& table);

    void Step(InputSystem& input);

    bool Finished() const { return _failed || _next >= _lines.size(); }
    bool Failed() const { return _failed; }
    const std::string& Error() const { return _error; }
    int ExitCode() const { return _failed ? ScriptParseResult::BAD_SCRIPT_EXIT_CODE : 0; }
    // Frames stepped so far.
    long Frames() const { return _frame; }

private:
    struct Entry {
        ScriptLine Line;
        ScriptCommand Command;
    };

    std::vector<Entry> _lines;
    size_t _next = 0;
    long _frame = 0;
    long _due = 0;
    bool _running = false;
    int _tick = 0;
    bool _failed = false;
    std::string _error;
};

}  // namespace qv
