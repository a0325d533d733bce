#pragma once

#include "platform/app/AppOptions.h"
#include "platform/input/ScriptCommandTable.h"

namespace qv {

struct FrameInfo {
    long Index = 0;          // frames since start, from 0
    double DeltaTime = 0;    // seconds since the previous frame (fixed when headless)
    double Time = 0;         // seconds since start
    int Width = 0;
    int Height = 0;
    bool Headless = false;
};

struct ClearColour {
    float R = 0, G = 0, B = 0, A = 1;
};

// The game as the runner sees it. The runner owns the window and the clock.
class AppGame {
public:
    virtual ~AppGame() = default;
    // Called once the window (and its GL context) exists, or at once when headless.
    virtual bool Start(const AppOptions& options, std::string& error) = 0;
    virtual void Update(const FrameInfo& frame) = 0;
    virtual ClearColour Background() const { return {}; }
    // Escape (or the back button). Return true to quit.
    virtual bool OnBack() { return true; }
    virtual bool QuitRequested() const { return false; }
    // The game adds its own script commands (loading a scene, waiting for an event...).
    virtual void RegisterScriptCommands(ScriptCommandTable&) {}
    // The exit code of a run whose script failed; the game may tell its own failures apart.
    virtual int ScriptFailureExitCode(int scriptExitCode) const { return scriptExitCode; }
    virtual void Stop() {}
};

// Runs the main loop until the game or the window asks to stop, or until --frames is reached.
// Returns the process exit code.
int RunApp(const AppOptions& options, AppGame& game);

}  // namespace qv
