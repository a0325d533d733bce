/*
 * Plays voices on SDL_mixer channels. StartVoice fetches the cached clip, makes a resampled copy
 * if the pitch calls for one, and takes a free channel; the other overrides find that channel
 * again by the voice's id. Two tables work together: Voices leads from an id to its channel and
 * copy, and ChannelOwner leads from a channel back to the id that holds it. A voice may touch its
 * channel only while it is the owner. Device holds the mixer state and shuts the audio down when
 * it is destroyed.
 */
#include "platform/audio/SdlAudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/Log.h"

namespace qv {

namespace {

// A pitch this close to 1, such as 1.001, plays the shared clip without a resampled copy.
constexpr float PITCH_EPSILON = 0.002f;

}  // namespace

struct SdlAudioManager::Device {
    struct Playing {
        int Channel = -1;
        Mix_Chunk* Pitched = nullptr;
        std::vector<Uint8> Samples;  // backs Pitched; freed only after its channel stopped
    };

    std::map<std::string, Mix_Chunk*> Clips;  // null: failed to load (logged once)
    std::map<std::uint64_t, Playing> Voices;
    // Indexed by channel; 0 means no owner, which cannot clash with a voice because voice ids
    // start at 1.
    std::vector<std::uint64_t> ChannelOwner;
    int Frequency = SAMPLE_RATE;
    Uint16 Format = AUDIO_S16SYS;
    int Channels = 2;
    bool NoChannelLogged = false;

    // The mixer reads chunk memory until its channels halt, so halting comes first and closing
    // comes after the chunks are freed. The Samples buffers go last, with the members.
    ~Device() {
        Mix_HaltChannel(-1);
        for (auto& [id, playing] : Voices)
            if (playing.Pitched != nullptr) Mix_FreeChunk(playing.Pitched);
        for (auto& [path, chunk] : Clips)
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* Clip(const std::string& path) {
        const auto it = Clips.find(path);
        if (it != Clips.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) Log::Warning("Audio: cannot load '" + path + "': " + Mix_GetError() + "; it will not play");
        // A failure is stored as null, so a bad path is neither loaded nor logged again.
        Clips[path] = chunk;
        return chunk;
    }

    // A copy of `clip` played `pitch` times faster, by linear interpolation between frames.
    bool Resample(const Mix_Chunk& clip, float pitch, Playing& out) const {
        // On false StartVoice falls back to the clip at its own pitch.
        if (Format != AUDIO_S16SYS || Channels < 1) return false;
        const size_t frameSamples = static_cast<size_t>(Channels);
        // One second of 44.1 kHz stereo is 176400 bytes, so 44100 frames; at pitch 2 that becomes
        // 44099 / 2 = 22049. The last frame is not counted as a start because each output frame
        // also reads the one after it.
        const size_t inFrames = clip.alen / (2 * frameSamples);
        if (inFrames < 2) return false;
        const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(inFrames - 1) / pitch));
        out.Samples.assign(outFrames * frameSamples * 2, 0);
        const auto* in = reinterpret_cast<const Sint16*>(clip.abuf);
        auto* dst = reinterpret_cast<Sint16*>(out.Samples.data());
        for (size_t f = 0; f < outFrames; ++f) {
            const double at = static_cast<double>(f) * pitch;
            // At pitch 1.5, output frame 3 falls at 4.5, halfway between input frames 4 and 5. The
            // cap keeps i + 1 inside the clip.
            const size_t i = std::min(inFrames - 2, static_cast<size_t>(at));
            const double t = std::min(1.0, at - static_cast<double>(i));
            for (size_t c = 0; c < frameSamples; ++c) {
                const double a = in[i * frameSamples + c];
                const double b = in[(i + 1) * frameSamples + c];
                dst[f * frameSamples + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
            }
        }
        // The chunk points into Samples without copying, so the buffer must outlive it.
        out.Pitched = Mix_QuickLoad_RAW(out.Samples.data(), static_cast<Uint32>(out.Samples.size()));
        return out.Pitched != nullptr;
    }
};

std::unique_ptr<SdlAudioManager> SdlAudioManager::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = std::string("no audio device opens: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // From here on Device's destructor does the closing, so it is created only once both SDL audio
    // and the mixer are open.
    auto device = std::make_unique<Device>();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Resample relies on the format and channel count actually in use, so they are asked for
    // rather than assumed.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        device->Frequency = frequency;
        device->Format = format;
        device->Channels = channels;
    }
    Mix_AllocateChannels(MIXING_CHANNELS);
    device->ChannelOwner.assign(MIXING_CHANNELS, 0);
    return std::unique_ptr<SdlAudioManager>(new SdlAudioManager(std::move(device)));
}

SdlAudioManager::SdlAudioManager(std::unique_ptr<Device> device) : _device(std::move(device)) {}

// Defined here because unique_ptr needs the complete Device to delete it.
SdlAudioManager::~SdlAudioManager() = default;

std::string SdlAudioManager::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

bool SdlAudioManager::StartVoice(Voice& voice, float gain, float pan) {
    Mix_Chunk* clip = _device->Clip(voice.FilePath);
    if (clip == nullptr) return false;
    Device::Playing playing;
    Mix_Chunk* chunk = clip;
    if (std::fabs(voice.Pitch - 1.0f) > PITCH_EPSILON && _device->Resample(*clip, voice.Pitch, playing))
        chunk = playing.Pitched;
    const int channel = Mix_PlayChannel(-1, chunk, voice.Loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_device->ChannelOwner.size())) {
        if (channel >= 0) Mix_HaltChannel(channel);
        if (!_device->NoChannelLogged) {
            _device->NoChannelLogged = true;
            Log::Warning(std::string("Audio: no free mixing channel; sounds are dropped while all are busy (") +
                         Mix_GetError() + ")");
        }
        if (playing.Pitched != nullptr) Mix_FreeChunk(playing.Pitched);
        return false;
    }
    // A channel that ended by itself may be taken again before its old voice was polled: ownership
    // tells the old voice that it is over.
    _device->ChannelOwner[static_cast<size_t>(channel)] = voice.Id;
    playing.Channel = channel;
    // Moving the vector hands over its buffer, so the address held by the chunk stays valid.
    _device->Voices[voice.Id] = std::move(playing);
    // The channel may still carry the volume of an earlier sound, so the mix is set now and not
    // left to the next Update.
    MixVoice(voice, gain, pan);
    return true;
}

void SdlAudioManager::MixVoice(Voice& voice, float gain, float pan) {
    const auto it = _device->Voices.find(voice.Id);
    if (it == _device->Voices.end()) return;
    const int channel = it->second.Channel;
    if (_device->ChannelOwner[static_cast<size_t>(channel)] != voice.Id) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Pan only lowers the far side: 0.5 gives left 128 and right 255, and 0 gives 255 on both.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioManager::StopVoice(Voice& voice) {
    const auto it = _device->Voices.find(voice.Id);
    if (it == _device->Voices.end()) return;
    const int channel = it->second.Channel;
    if (_device->ChannelOwner[static_cast<size_t>(channel)] == voice.Id) {
        Mix_HaltChannel(channel);
        _device->ChannelOwner[static_cast<size_t>(channel)] = 0;
    }
    // The copy is freed only after the halt above, and erasing the entry then releases its
    // samples.
    if (it->second.Pitched != nullptr) Mix_FreeChunk(it->second.Pitched);
    _device->Voices.erase(it);
}

bool SdlAudioManager::VoiceEnded(const Voice& voice) const {
    const auto it = _device->Voices.find(voice.Id);
    if (it == _device->Voices.end()) return true;
    const int channel = it->second.Channel;
    // A channel that has passed to another voice counts as ended, although Mix_Playing would
    // report the newer sound.
    return _device->ChannelOwner[static_cast<size_t>(channel)] != voice.Id || Mix_Playing(channel) == 0;
}

}  // namespace qv
