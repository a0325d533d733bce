#include "platform/audio/AudioManager.h"

#include "platform/audio/NullAudioManager.h"

namespace qv {

namespace {

std::unique_ptr<AudioManager>& Installed() {
    static std::unique_ptr<AudioManager> manager = std::make_unique<NullAudioManager>();
    return manager;
}

}  // namespace

AudioManager& Audio() { return *Installed(); }

void SetAudioManager(std::unique_ptr<AudioManager> manager) {
    Installed() = manager ? std::move(manager) : std::make_unique<NullAudioManager>();
}

}  // namespace qv
