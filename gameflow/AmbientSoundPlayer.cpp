/*
 * Keeps one channel per channel number and moves them from one ambient set to the next. Install
 * connects the game flow's hooks to StartSoundsForHole, which rebuilds the channels, and to Step,
 * which starts sounds on idle ones. A started sound marks its channel busy until the audio manager
 * reports the end, and the channel's own timer then spaces out the next one.
 */
#include "gameflow/AmbientSoundPlayer.h"

#include <algorithm>

#include "gameflow/BackgroundAudioData.h"
#include "gameflow/GameData.h"
#include "gameflow/GameFlowHooks.h"
#include "gameflow/GameScene.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace qv {

void AmbientSoundPlayer::Install() {
    GameFlowHooks::StartSoundsForHole = [](BackgroundAudioData* audioEntries) { StartSoundsForHole(audioEntries); };
    GameFlowHooks::AmbientSoundStep = [] { Step(); };
}

void AmbientSoundPlayer::Reset() {
    _backgroundAudio = nullptr;
    _channels.clear();
}

void AmbientSoundPlayer::StartSoundsForHole(BackgroundAudioData* audioEntries) {
    // Compares the pointer, not the contents, so asking again for the current set does not restart
    // waits or fades.
    if (audioEntries == _backgroundAudio) return;

    for (auto it = _channels.begin(); it != _channels.end();) {
        AudioChannel& channel = *it->second;
        // A channel that has not played yet has no current sound and is dropped as well; if the
        // new set uses its number, it starts over with a new first wait.
        const bool kept = channel.CurrentAudio && audioEntries != nullptr &&
                          std::any_of(audioEntries->Entries.begin(), audioEntries->Entries.end(),
                                      [&](const BackgroundAudioData::AudioDataEntry& entry) {
                                          return entry.Audio == channel.CurrentAudio;
                                      });
        if (kept) {
            // The entries come from the new set alone; the old set's would otherwise pile up with
            // every switch and keep playing sounds the new place does not have.
            channel.Data.clear();
            ++it;
            continue;
        }
        if (channel.CurrentAudio) Audio().FadeOutSound(channel.CurrentAudio->Sound, FADE_OUT_SECONDS);
        // Erasing destroys the channel and its alive token, so a finish notice still due for it
        // finds nothing to call.
        it = _channels.erase(it);
    }

    if (audioEntries != nullptr) {
        for (size_t i = 0; i < audioEntries->Entries.size(); ++i) {
            const BackgroundAudioData::AudioDataEntry& entry = audioEntries->Entries[i];
            if (!entry.Audio) {
                Log::Warning("Ambient sounds: entry " + std::to_string(i) + " of '" + audioEntries->Path() +
                             "' has no sound; it is left out");
                continue;
            }
            const AudioData& audio = *entry.Audio;
            // Indexing creates an empty slot for a new number. A kept channel is found here
            // instead and retains its timer and playing state.
            std::unique_ptr<AudioChannel>& channel = _channels[audio.ChannelId];
            if (!channel) {
                // Only the entry that creates the channel decides its first wait; later entries
                // with the same number just join its choices.
                const float delay = audio.StartImmediately ? AudioChannel::MIN_DELAY
                                                           : AudioChannel::RandomDelay(audio.MinDelay, audio.MaxDelay);
                channel = std::make_unique<AudioChannel>(delay);
            }
            channel->Data.push_back(entry);
        }
    }

    // Runs after all entries are in, since PlayNext draws against this total.
    for (auto& [number, channel] : _channels) channel->SumWeights();
    _backgroundAudio = audioEntries;
}

void AmbientSoundPlayer::Step() {
    // Waits keep running while this returns early, so several channels may start together once
    // sounds are allowed again.
    if (_backgroundAudio == nullptr || GameScene::IsFadingOutScene || !GameData::AudioOn()) return;
    for (auto& [number, channel] : _channels)
        if (channel->CanPlay && channel->Timer.Expired()) PlayNext(*channel);
}

void AmbientSoundPlayer::PlayNext(AudioChannel& channel) {
    // Weights that add up to nothing choose nothing, rather than an entry no weight asked for.
    if (channel.TotalWeighting <= 0 || channel.Data.empty()) return;
    const int r = Random::Range(0, channel.TotalWeighting) + 1;
    const int index = channel.Pick(r);
    if (index < 0) return;
    const std::shared_ptr<AudioData> audio = channel.Data[static_cast<size_t>(index)].Audio;

    PlayOptions options;
    SoundHandle sound = Audio().Play(audio->Sound, options);
    if (!sound) {
        // A refused play is retried once after stopping that sound. If it fails again, the channel
        // stays idle with its wait over, and the next Step draws anew.
        Audio().StopSound(audio->Sound);
        sound = Audio().Play(audio->Sound, options);
        if (!sound) return;
    }
    channel.CanPlay = false;
    channel.CurrentAudio = audio;
    AudioChannel* target = &channel;
    // The raw pointer stays good because the map owns channels through unique_ptr, and the token
    // covers removal.
    Audio().OnFinished(sound, [target] { target->OnFinished(); }, channel.AliveToken());
}

}  // namespace qv
