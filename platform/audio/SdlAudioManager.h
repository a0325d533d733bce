#pragma once

#include <memory>
#include <string>

#include "platform/audio/GroupAudioManager.h"

namespace qv {

// The desktop back end: SDL_mixer on the default audio device (44.1 kHz, 16-bit stereo). Clips are
// loaded on first use and kept; a clip that does not load is logged once and its plays are refused.
// Pitch is applied by resampling the clip for that one play; pan is a balance between the two
// speakers. Game code never sees an SDL type: it holds this as an AudioManager.
class SdlAudioManager final : public GroupAudioManager {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int MIXING_CHANNELS = 32;

    // Opens the audio device; null, with the reason in `error`, when no device opens.
    static std::unique_ptr<SdlAudioManager> Open(std::string& error);
    ~SdlAudioManager() override;

    // The driver SDL opened ("pulseaudio", "dummy", ...).
    std::string DriverName() const;

protected:
    bool StartVoice(Voice& voice, float gain, float pan) override;
    void MixVoice(Voice& voice, float gain, float pan) override;
    void StopVoice(Voice& voice) override;
    bool VoiceEnded(const Voice& voice) const override;

private:
    struct Device;
    explicit SdlAudioManager(std::unique_ptr<Device> device);

    std::unique_ptr<Device> _device;
};

}  // namespace qv
