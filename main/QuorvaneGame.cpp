/*
 * Brings the game up, runs it frame by frame and takes it down again. Start sets up the
 * directories and settings, then the event log, type registrations, renderer, physics and audio,
 * and loads the first scene last, when all of these are in place. Script commands share a state
 * object with the game, which later decides the exit code of a failed script. Stop undoes the
 * setup in an order that the scenes and devices depend on.
 */
#include "main/QuorvaneGame.h"

#include <filesystem>
#include <memory>

#include "ballplay/BallPlayTypes.h"
#include "ballplay/BallScriptCommands.h"
#include "ballplay/CameraTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameLayers.h"
#include "gameflow/AmbientSoundPlayer.h"
#include "gameflow/EventLog.h"
#include "gameflow/GameFlowTypes.h"
#include "platform/audio/AudioSetup.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonScene.h"
#include "platform/data/PlatformDataTypes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SceneRenderer.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Localisation.h"
#include "world/ContentTypes.h"
#include "world/EnvironmentTypes.h"
#include "world/WorldTypes.h"

namespace qv {

// The link /proc/self/exe gives the running program's path on Linux. If it cannot be read, or no
// "assets" directory lies beside the program, the path built in as QV_ASSETS_DIR is used.
std::string FindAssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return QV_ASSETS_DIR;
}

QuorvaneGame::QuorvaneGame() = default;
QuorvaneGame::~QuorvaneGame() = default;

bool QuorvaneGame::Start(const AppOptions& options, std::string& error) {
    _dataDir = options.DataDir.empty() ? DefaultDataDir() : options.DataDir;
    if (!EnsureDataDir(_dataDir, error)) return false;
    Application::SetDataDir(_dataDir);
    Application::SetAssetsDir(FindAssetsDir());
    SetSettingsStore(std::make_unique<FileSettingsStore>(_dataDir));

    _eventLogPath = options.LogEventsFile;
    // An empty path means no log was asked for; a log that was asked for but cannot be opened
    // stops the start.
    if (!options.LogEventsFile.empty() && !EventLog::Open(options.LogEventsFile)) {
        error = "cannot write the event log '" + options.LogEventsFile + "'";
        return false;
    }
    GameLayers::Install();
    RegisterPlatformDataTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterFoundationTypes();
    RegisterGameFlowTypes();
    RegisterWorldTypes();
    RegisterEnvironmentTypes();
    RegisterContentTypes();
    RegisterBallPlayTypes();
    RegisterCameraTypes();
    Localisation::LoadFile();
    SceneManager::SetSceneSource(LoadJsonScene);

    if (Application::IsHeadless()) {
        _renderDevice = std::make_unique<NullRenderDevice>();
    } else {
        // Only this branch can fail: a null device ends the start, with the error string handed to
        // Create for the reason.
        _renderDevice = GlRenderDevice::Create(error);
        if (!_renderDevice) return false;
    }
    InstallRenderer(*_renderDevice);
    InstallPhysics();
    SetAudioManager(CreateAudioManager(Application::IsHeadless()));
    AmbientSoundPlayer::Install();

    SceneManager::LoadScene(options.SceneName.empty() ? FIRST_SCENE : options.SceneName);
    return true;
}

// The log path is copied here and is set by Start, so commands registered before Start would get
// an empty one. The state is shared with the table, so what the commands record stays readable
// afterwards.
void QuorvaneGame::RegisterScriptCommands(ScriptCommandTable& table) {
    auto state = std::make_shared<BallScriptCommands::State>();
    state->EventLogPath = _eventLogPath;
    BallScriptCommands::Register(table, state);
    _scriptState = state;
}

int QuorvaneGame::ScriptFailureExitCode(int scriptExitCode) const {
    // A timed-out wait replaces the script's own exit code. Without registered commands there is
    // no state, and the given code passes through.
    return _scriptState && _scriptState->WaitTimedOut ? BallScriptCommands::WAIT_TIMEOUT_EXIT_CODE : scriptExitCode;
}

void QuorvaneGame::Update(const FrameInfo& frame) {
    Engine::RunFrame(frame.DeltaTime, frame.Time);
    // Checked after the frame, so a quit requested during it takes effect once that frame has run
    // in full.
    if (Application::QuitRequested()) _quit = true;
}

// Settings are saved as they change and progress when it is made, so nothing is written here.
void QuorvaneGame::Stop() {
    // Sent before the reset, while the scenes still exist to receive it.
    Engine::SendApplicationQuit();
    // The scenes go before the device they draw with, and the device while its GL context is current.
    Engine::Reset();
    // Audio closes before the runner shuts SDL down.
    SetAudioManager(nullptr);
    _renderDevice.reset();
    // Closed last, so the teardown above can still write events.
    EventLog::Close();
}

}  // namespace qv
