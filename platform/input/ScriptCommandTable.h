#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class InputSystem;

enum class ScriptStatus {
    Finished,  // done; the next line's delay starts counting in this frame
    Running,   // not finished yet: run again next frame
    Failed,    // the line cannot be carried out; the run stops (exit code 2)
};

// What a command sees while it runs.
struct ScriptContext {
    InputSystem& Input;
    long Frame = 0;       // frames since the script started, 0 in the first
    int Tick = 0;         // 0 on the command's first run, then 1, 2, ... while it answers Running
    int Line = 0;         // line number in the script file
    std::string Error;    // set by a command that answers Failed
};

using ScriptArgs = std::vector<std::string>;

// One command of the script language. Check runs when the script is read, so a bad line is found
// before anything plays; Run carries it out, possibly over several frames.
struct ScriptCommand {
    std::string Name;
    std::string Usage;                                          // "touch-down X Y", for messages
    std::function<std::string(const ScriptArgs&)> Check;        // "" when the arguments are fine
    std::function<ScriptStatus(ScriptContext&, const ScriptArgs&)> Run;
};

// The commands a script may use. The input layer registers its own; later layers add theirs
// (loading a scene, dragging from the ball, waiting for an event) before the script is read.
class ScriptCommandTable {
public:
    // Replaces a command of the same name.
    void Register(ScriptCommand command);
    const ScriptCommand* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ScriptCommand, std::less<>> _commands;
};

}  // namespace qv
