/*
 * Pairs script lines with their commands up front, then runs the lines in order as frames are
 * stepped. A line waits until its due frame, may stay current over several frames while its
 * command answers Running, and on finishing sets the due frame of the next. A failure ends the run
 * for good and keeps the message.
 */
#include "platform/input/ScriptPlayer.h"

#include "platform/core/Log.h"

namespace qv {

ScriptPlayer::ScriptPlayer(std::vector<ScriptLine> lines, const ScriptCommandTable& table) {
    for (ScriptLine& line : lines) {
        const ScriptCommand* command = table.Find(line.Command);
        if (command == nullptr) {
            _failed = true;
            _error = "line " + std::to_string(line.Number) + ": unknown command \"" + line.Command + "\"";
            Log::Error("Script: " + _error);
            // Nothing of a script with an unknown command is played, not even the lines before it.
            _lines.clear();
            return;
        }
        _lines.push_back({std::move(line), *command});
    }
    if (!_lines.empty()) _due = _lines.front().Line.Delay;
}

void ScriptPlayer::Step(InputSystem& input) {
    const long frame = _frame++;
    while (!Finished()) {
        Entry& entry = _lines[_next];
        if (!_running) {
            if (frame < _due) return;
            _running = true;
            _tick = 0;
        }
        ScriptContext context{input, frame, _tick, entry.Line.Number, {}};
        const ScriptStatus status = entry.Command.Run ? entry.Command.Run(context, entry.Line.Args)
                                                      : ScriptStatus::Finished;
        if (status == ScriptStatus::Running) {
            ++_tick;
            return;
        }
        _running = false;
        if (status == ScriptStatus::Failed) {
            _failed = true;
            _error = "line " + std::to_string(entry.Line.Number) + ": " + entry.Line.Command + ": " +
                     (context.Error.empty() ? std::string("failed") : context.Error);
            Log::Error("Script: " + _error);
            return;
        }
        ++_next;
        // Counted from the finishing frame: delays 2, 0, 3 with one-frame commands run at frames
        // 2, 2 and 5.
        if (_next < _lines.size()) _due = frame + _lines[_next].Line.Delay;
    }
}

}  // namespace qv
