/*
 * Chooses a channel's next sound by weight and, when one finishes, frees the channel and starts a
 * random wait taken from that sound's own limits.
 */
#include "gameflow/AudioChannel.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace qv {

void AudioChannel::OnFinished() {
    CanPlay = true;
    if (CurrentAudio) Timer = GameRealTimer(RandomDelay(CurrentAudio->MinDelay, CurrentAudio->MaxDelay));
}

void AudioChannel::SumWeights() {
    TotalWeighting = 0;
    for (const BackgroundAudioData::AudioDataEntry& entry : Data) TotalWeighting += entry.Weighting;
}

int AudioChannel::Pick(int r) const {
    if (Data.empty() || TotalWeighting <= 0) return -1;
    int sum = 0;
    for (size_t i = 0; i < Data.size(); ++i) {
        sum += Data[i].Weighting;
        // With weights 2 and 3, a draw of 1 gives entry 0, draws 2 to 4 give entry 1, and 5
        // reaches the final return.
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

float AudioChannel::RandomDelay(float minDelay, float maxDelay) {
    return std::max(MIN_DELAY, Random::Range(minDelay, maxDelay));
}

}  // namespace qv
