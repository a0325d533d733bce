#pragma once

#include <memory>
#include <vector>

#include "foundation/GameRealTimer.h"
#include "gameflow/AudioData.h"
#include "gameflow/BackgroundAudioData.h"

namespace qv {

// One numbered ambient channel: it plays one sound of its entries at a time, chosen by weight, and
// waits a random delay after each before choosing again.
class AudioChannel {
public:
    // A timer of 0 s never starts, so a wait is never shorter than this.
    static constexpr float MIN_DELAY = 0.01f;

    // The wait before the next sound.
    GameRealTimer Timer;
    std::vector<BackgroundAudioData::AudioDataEntry> Data;
    // No sound of this channel is playing.
    bool CanPlay = true;
    // The last sound chosen.
    std::shared_ptr<AudioData> CurrentAudio;
    int TotalWeighting = 0;

    explicit AudioChannel(float firstDelay) : Timer(firstDelay) {}
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // The audio manager's notice that the playing variation has finished: a new random wait.
    void OnFinished();

    // TotalWeighting from Data.
    void SumWeights();
    // The entry for a draw r in 1..TotalWeighting: the first at which the running sum of weights exceeds
    // r, else entry 0; -1 when there are no entries or the total weight is not positive.
    int Pick(int r) const;

    // A random float in [minDelay, maxDelay] from the engine's generator, at least MIN_DELAY.
    static float RandomDelay(float minDelay, float maxDelay);

    // Lives exactly as long as the channel, so a notice for a removed channel is dropped.
    const std::shared_ptr<const bool>& AliveToken() const { return _alive; }

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace qv
