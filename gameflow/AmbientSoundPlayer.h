#pragma once

#include <map>
#include <memory>

#include "gameflow/AudioChannel.h"

namespace qv {

class BackgroundAudioData;

// Plays the ambient set of the current hole or map selection on numbered channels through the audio
// manager. It belongs to the kept game-flow object, so its channels survive scene loads; the game flow
// reaches it through GameFlowHooks (StartSoundsForHole, AmbientSoundStep), which Install fills.
class AmbientSoundPlayer {
public:
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    // Fills the two ambient hooks of GameFlowHooks.
    static void Install();

    // Switches to a set (null: none). The same set again changes nothing. Channels whose last sound is
    // not in the new set fade it out and go; kept channels play on and take their entries from the new
    // set only; channels for new numbers start with their first wait.
    static void StartSoundsForHole(BackgroundAudioData* audioEntries);
    // Once a frame: every idle channel whose wait is over plays a sound chosen by weight.
    static void Step();

    static BackgroundAudioData* CurrentSet() { return _backgroundAudio; }
    static const std::map<int, std::unique_ptr<AudioChannel>>& Channels() { return _channels; }
    // No set, no channels (tests).
    static void Reset();

private:
    static void PlayNext(AudioChannel& channel);

    static inline BackgroundAudioData* _backgroundAudio = nullptr;
    static inline std::map<int, std::unique_ptr<AudioChannel>> _channels;
};

}  // namespace qv
