#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioManager.h"

namespace qv {

// Plays nothing and remembers every call, as "volume 0.5", "play UI_Button", "stop UI_Button".
// Headless runs and tests use it.
class NullAudioManager final : public AudioManager {
public:
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _volume; }
    // Always true for a non-empty name, so callers behave as if the sound played.
    bool PlaySound(const std::string& group) override;
    void StopSound(const std::string& group) override;

    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    float _volume = 1.0f;
    std::vector<std::string> _calls;
};

}  // namespace qv
