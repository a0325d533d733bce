/*
 * Runs the game executable through a shell and returns its exit code with everything it printed.
 * Both run functions share one helper and differ in the environment prefix they put before the
 * command.
 */
#include "E2eSupport.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace qv::e2e {

namespace {

RunResult Run(const std::string& prefix, const std::string& args) {
    RunResult r;
    const std::string cmd = prefix + "'" + QV_GAME_EXE + "' " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.Output.append(buf.data(), n);
    const int status = pclose(pipe);
    // A process ended by a signal has no exit status and is reported as -1, the same value as a
    // pipe that failed to open.
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

RunResult RunGame(const std::string& args) { return Run("", args); }

RunResult RunWindowedGame(const std::string& args) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Appended last, so it overrides an earlier detect_leaks while the caller's other options
    // stay.
    const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
    return Run("ASAN_OPTIONS='" + options + "' ", args);
}

std::string FreshDir(const std::string& name) {
    auto dir = std::filesystem::path(QV_BINARY_DIR) / "e2e-work" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d != nullptr && d[0] != '\0';
}

}  // namespace qv::e2e
