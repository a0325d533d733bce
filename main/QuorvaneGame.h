#pragma once

#include <memory>
#include <string>

#include "ballplay/BallScriptCommands.h"
#include "platform/app/AppRunner.h"

namespace qv {

class RenderDevice;

// Wires the engine layer and the game together for one run: data folders, settings, the frame.
class QuorvaneGame : public AppGame {
public:
    static constexpr const char* FIRST_SCENE = "Splash";

    QuorvaneGame();
    ~QuorvaneGame() override;
    bool Start(const AppOptions& options, std::string& error) override;
    void Update(const FrameInfo& frame) override;
    ClearColour Background() const override { return {0.42f, 0.71f, 0.93f, 1.0f}; }
    bool QuitRequested() const override { return _quit; }
    void RegisterScriptCommands(ScriptCommandTable& table) override;
    int ScriptFailureExitCode(int scriptExitCode) const override;
    void Stop() override;

private:
    std::string _dataDir;
    std::unique_ptr<RenderDevice> _renderDevice;
    std::string _eventLogPath;
    std::shared_ptr<BallScriptCommands::State> _scriptState;
    bool _quit = false;
};

// The assets folder: next to the executable when installed, else the source tree's.
std::string FindAssetsDir();

}  // namespace qv
