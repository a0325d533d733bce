#pragma once

#include <string>

namespace qv::e2e {

struct RunResult {
    int ExitCode = -1;
    std::string Output;  // stdout and stderr together
};

// Runs the game with the given arguments (already quoted as needed).
RunResult RunGame(const std::string& args);

// The same for a run with a window. The system's GL drivers are loaded and unloaded at run time and
// leave allocations that leak checking cannot attribute, so it is off for windowed runs only.
RunResult RunWindowedGame(const std::string& args);

// A fresh, empty folder for one test.
std::string FreshDir(const std::string& name);

bool HasDisplay();

}  // namespace qv::e2e
