#pragma once

#include <string>

namespace qv::e2e {

struct RunResult {
    int ExitCode = -1;
    std::string Output;  // stdout and stderr together
};

// Runs the game with the given arguments (already quoted as needed) and a fresh data folder.
RunResult RunGame(const std::string& args);

// A fresh, empty folder for one test.
std::string FreshDir(const std::string& name);

bool HasDisplay();

}  // namespace qv::e2e
