#include "platform/audio/NullAudioManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

void NullAudioManager::SetMasterVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    char text[32];
    std::snprintf(text, sizeof text, "volume %g", static_cast<double>(_volume));
    _calls.emplace_back(text);
}

bool NullAudioManager::PlaySound(const std::string& group) {
    if (group.empty()) return false;
    _calls.push_back("play " + group);
    return true;
}

void NullAudioManager::StopSound(const std::string& group) { _calls.push_back("stop " + group); }

}  // namespace qv
