#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

// What the command line asks of one run of the game.
struct AppOptions {
    bool Headless = false;
    std::optional<long> Frames;          // stop after this many frames
    int Width = 1280;
    int Height = 720;
    bool SizeGiven = false;
    int Fps = 60;                        // fixed frame rate of the headless clock
    std::string DataDir;                 // empty: the default data folder
    std::string ScreenshotFile;
    long ScreenshotFrame = -1;           // -1: the last frame before exit
    std::string ScriptFile;
    std::string LogEventsFile;
    std::string SceneName;
};

struct AppOptionsResult {
    AppOptions Options;
    bool Exit = false;                   // --help, --version or a bad command line
    int ExitCode = 0;
    std::string Output;                  // what to print (stdout on success, stderr on error)
};

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args);

std::string AppUsage();

}  // namespace qv
