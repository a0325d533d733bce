#pragma once

#include <memory>
#include <string>

namespace qv {

class ScriptCommandTable;

// Script commands of ball play for scripted runs:
//   ball-drag DX DY FRAMES  press the primary button at the ball's screen point, move DX, DY pixels
//                           (y up: a negative DY pulls back) over FRAMES frames, release in the next
//   wait EVENT [MAXFRAMES]  wait until the event log gains a line of that event (default 1800 frames);
//                           past MAXFRAMES the run stops and WaitTimedOut is set (exit code 3)
//   load SCENE              load a scene by name
class BallScriptCommands {
public:
    static constexpr int WAIT_TIMEOUT_EXIT_CODE = 3;
    static constexpr long DEFAULT_WAIT_FRAMES = 1800;

    // What the commands share with the one who runs the script.
    struct State {
        // The event log file (`--log-events FILE`); `wait` fails at once without one.
        std::string EventLogPath;
        // Set when a `wait` ran out of frames: the run's exit code is then WAIT_TIMEOUT_EXIT_CODE.
        bool WaitTimedOut = false;
    };

    static void Register(ScriptCommandTable& table, std::shared_ptr<State> state);

    // Lines of the event log file from byte `offset` on naming `event`; `offset` moves to the end of
    // the last whole line read.
    static int CountEvents(const std::string& path, const std::string& event, std::streamoff& offset);
};

}  // namespace qv
