#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/AppRunner.h"
#include "platform/storage/DataPaths.h"

namespace {

// The start screen until the game's own screens take over.
class StartScreen : public qv::AppGame {
public:
    bool Start(const qv::AppOptions& options, std::string& error) override {
        _dataDir = options.DataDir.empty() ? qv::DefaultDataDir() : options.DataDir;
        return qv::EnsureDataDir(_dataDir, error);
    }
    void Update(const qv::FrameInfo&) override {}
    qv::ClearColour Background() const override { return {0.42f, 0.71f, 0.93f, 1.0f}; }

private:
    std::string _dataDir;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    qv::AppOptionsResult parsed = qv::ParseAppOptions(args);
    if (parsed.Exit) {
        std::fputs(parsed.Output.c_str(), parsed.ExitCode == 0 ? stdout : stderr);
        return parsed.ExitCode;
    }
    StartScreen game;
    return qv::RunApp(parsed.Options, game);
}
