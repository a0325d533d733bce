#include "main/QuorvaneGame.h"

#include <filesystem>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/SettingsStore.h"

namespace qv {

std::string FindAssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return QV_ASSETS_DIR;
}

bool QuorvaneGame::Start(const AppOptions& options, std::string& error) {
    _dataDir = options.DataDir.empty() ? DefaultDataDir() : options.DataDir;
    if (!EnsureDataDir(_dataDir, error)) return false;
    Application::SetDataDir(_dataDir);
    Application::SetAssetsDir(FindAssetsDir());
    SetSettingsStore(std::make_unique<FileSettingsStore>(_dataDir));
    return true;
}

void QuorvaneGame::Update(const FrameInfo& frame) {
    Engine::RunFrame(frame.DeltaTime, frame.Time);
    if (Application::QuitRequested()) _quit = true;
}

// Settings are saved as they change and progress when it is made, so nothing is written here.
void QuorvaneGame::Stop() { Engine::SendApplicationQuit(); }

}  // namespace qv
