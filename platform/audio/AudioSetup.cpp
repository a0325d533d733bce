/*
 * Settles the back end once and loads the table into whichever one results, so the caller gets a
 * manager in either case.
 */
#include "platform/audio/AudioSetup.h"

#include "platform/audio/NullAudioManager.h"
#include "platform/audio/SdlAudioManager.h"
#include "platform/core/Log.h"

namespace qv {

std::unique_ptr<GroupAudioManager> CreateAudioManager(bool headless, const std::string& tablePath) {
    std::unique_ptr<GroupAudioManager> manager;
    if (!headless) {
        std::string error;
        std::unique_ptr<SdlAudioManager> sdl = SdlAudioManager::Open(error);
        if (sdl) {
            Log::Info("Audio: playing through SDL_mixer (" + sdl->DriverName() + ")");
            manager = std::move(sdl);
        } else {
            Log::Warning("Audio: " + error + "; the game runs without sound");
        }
    }
    if (!manager) manager = std::make_unique<NullAudioManager>();
    // A failed load is not passed on: LoadFile has logged it and left the table empty, so each
    // name is then unknown.
    manager->LoadTable(tablePath);
    return manager;
}

}  // namespace qv
