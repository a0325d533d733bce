#include "platform/audio/NullAudioManager.h"

namespace qv {

bool NullAudioManager::StartVoice(Voice& voice, float gain, float pan) {
    _mixed[voice.Id] = {gain, pan};
    return true;
}

void NullAudioManager::MixVoice(Voice& voice, float gain, float pan) { _mixed[voice.Id] = {gain, pan}; }

bool NullAudioManager::LastMix(SoundHandle sound, float& gain, float& pan) const {
    const auto it = _mixed.find(sound.Id);
    if (it == _mixed.end() || !IsPlaying(sound)) return false;
    gain = it->second.Gain;
    pan = it->second.Pan;
    return true;
}

bool NullAudioManager::VoiceEnded(const Voice& voice) const {
    // The clock is a float sum of frame times, so a clip that ends on a frame boundary may read a hair short.
    constexpr float END_TOLERANCE = 1e-4f;
    return !voice.Loop && Now() - voice.StartTime >= voice.Length - END_TOLERANCE;
}

}  // namespace qv
