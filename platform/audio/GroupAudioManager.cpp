/*
 * Turns group names into playing voices and steers them until they end. Play draws a variation and
 * a pitch from the table, asks the back end to start the voice and keeps it in _voices. The stop
 * calls halt a voice but only mark it Ended. Update, run by the frame hook, polls, fades and mixes
 * the live voices, then erases the ended ones and calls their listeners. A stopped voice therefore
 * stays in _voices until the next Update, which also sends its notice.
 */
#include "platform/audio/GroupAudioManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace qv {

namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// std::clamp would hand NaN straight back, so it is turned into 0 first and gives silence.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

GroupAudioManager::GroupAudioManager() { EnsureHook(); }

GroupAudioManager::~GroupAudioManager() {
    // The hook's lambda captures this, so a hook that is still registered must go before the
    // object does. After an engine reset the guard has expired and _hookId is stale.
    if (!_hookAlive.expired()) Engine::RemoveFrameHook(_hookId);
}

float GroupAudioManager::Now() { return Time::UnscaledNow(); }

void GroupAudioManager::EnsureHook() {
    // The lambda holds the only lasting reference to the guard, so an expired _hookAlive means the
    // hook itself is gone. Play checks again because a reset can come long after construction.
    if (!_hookAlive.expired()) return;
    if (_hookEverSet) {
        // The engine was reset: its clock starts again, so the old run's voices and notices are dropped
        // without a word rather than ending at meaningless times.
        for (Voice& voice : _voices)
            if (!voice.Ended) StopVoice(voice);
        _voices.clear();
        _listeners.clear();
    }
    auto guard = std::make_shared<int>(0);
    _hookAlive = guard;
    _hookEverSet = true;
    _hookId = Engine::AddFrameHook(FrameStage::AfterLateUpdate, [this, guard] { Update(); });
}

void GroupAudioManager::SetMasterVolume(float volume) {
    _masterVolume = Clamp01(volume);
    Record("volume " + Number(_masterVolume));
}

float GroupAudioManager::Random01() {
    // Keeps the top 24 of 32 random bits, which a float holds exactly, and scales them by 2^-24.
    // The largest result is 16777215 / 16777216, so 1 is never returned.
    return static_cast<float>(_random() >> 8) * (1.0f / 16777216.0f);
}

SoundHandle GroupAudioManager::Play(const std::string& group, const PlayOptions& options) {
    EnsureHook();
    std::string line = (options.Loop ? "loop " : "play ") + group;
    if (options.Follow) {
        line += " following " + options.Follow->Name();
    } else if (options.Positional) {
        const Vector3 p = options.Position;
        line += " at (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")";
    }
    const float volume = Clamp01(options.Volume);
    if (volume != 1.0f) line += " volume " + Number(volume);
    // Recorded before the lookup, so plays of unknown groups and plays the back end refuses are
    // recorded too.
    Record(line);

    const SoundGroup* found = _table.Find(group);
    if (found == nullptr) {
        // insert succeeds only for a new name, so a missing group played over and over warns once.
        if (_reportedNames.insert(group).second) {
            if (group.empty())
                Log::Warning("Audio: an empty sound-group name plays nothing");
            else
                Log::Warning("Audio: there is no sound group \"" + group + "\"; it plays nothing");
        }
        return {};
    }

    const size_t count = found->Variations.size();
    // With 3 variations a draw of 0.5 gives 1.5, so index 1. The pitch draw below must stay
    // second, and it is made even for a single-valued range: runs repeat because each play of a
    // known group takes exactly two numbers from the seeded generator.
    const size_t pick = std::min(count - 1, static_cast<size_t>(Random01() * static_cast<float>(count)));
    const SoundVariation& variation = found->Variations[pick];
    Voice voice;
    voice.Id = ++_nextVoiceId;
    voice.Group = group;
    voice.Bus = found->Bus;
    voice.File = variation.File;
    voice.FilePath = variation.FilePath;
    voice.Volume = found->Volume * volume;
    // A range of 0.8 to 1.2 and a draw of 0.25 give pitch 0.9; a 1.8 s clip then lasts 2 s.
    voice.Pitch = found->PitchMin + (found->PitchMax - found->PitchMin) * Random01();
    voice.Length = variation.Length / voice.Pitch;
    voice.Loop = options.Loop || found->Loop;
    voice.Follow = options.Follow;
    voice.Positional = options.Positional || static_cast<bool>(options.Follow);
    voice.Position = options.Follow ? options.Follow->Position() : options.Position;
    voice.StartTime = Now();

    Transform* listener = voice.Positional ? CurrentListener() : nullptr;
    float gain = voice.Volume * _masterVolume;
    float pan = 0.0f;
    if (voice.Positional) {
        float distanceGain = 1.0f;
        Spatialise(listener, voice.Position, distanceGain, pan);
        gain *= distanceGain;
    }
    if (!StartVoice(voice, gain, pan)) return {};
    _voices.push_back(std::move(voice));
    return SoundHandle{_voices.back().Id};
}

GroupAudioManager::Voice* GroupAudioManager::FindVoice(std::uint64_t id) {
    for (Voice& voice : _voices)
        if (voice.Id == id) return &voice;
    return nullptr;
}

const GroupAudioManager::Voice* GroupAudioManager::FindVoice(std::uint64_t id) const {
    for (const Voice& voice : _voices)
        if (voice.Id == id) return &voice;
    return nullptr;
}

bool GroupAudioManager::IsPlaying(SoundHandle sound) const {
    if (!sound) return false;
    const Voice* voice = FindVoice(sound.Id);
    // The back end is asked as well, because a voice that ran out since the last Update is not
    // marked Ended yet.
    return voice != nullptr && !voice->Ended && !VoiceEnded(*voice);
}

void GroupAudioManager::EndVoice(Voice& voice) {
    // Keeps the back end from being told twice, as when StopSound follows Stop before the next
    // Update.
    if (voice.Ended) return;
    StopVoice(voice);
    voice.Ended = true;
}

void GroupAudioManager::Stop(SoundHandle sound) {
    Voice* voice = sound ? FindVoice(sound.Id) : nullptr;
    if (voice == nullptr || voice->Ended) return;
    Record("stop one " + voice->Group);
    EndVoice(*voice);
}

void GroupAudioManager::StopSound(const std::string& group) {
    Record("stop " + group);
    for (Voice& voice : _voices)
        if (voice.Group == group) EndVoice(voice);
}

void GroupAudioManager::FadeOutSound(const std::string& group, float seconds) {
    Record("fade " + group + " " + Number(seconds));
    const float now = Now();
    for (Voice& voice : _voices) {
        if (voice.Group != group || voice.Ended) continue;
        // Written as a negation so that NaN ends the voice at once, as zero and negative times do.
        if (!(seconds > 0.0f)) {
            EndVoice(voice);
            continue;
        }
        // A second fade goes on from the level the first one reached, never back up.
        voice.FadeFrom = FadeGain(voice, now);
        // FadeGain reads these two fields, so FadeFrom had to be worked out before they change.
        // One second into a 2 s fade it is 0.5, and the new fade falls from there.
        voice.FadeStart = now;
        voice.FadeSeconds = seconds;
    }
}

std::vector<PlayingVariation> GroupAudioManager::PlayingOnBus(const std::string& bus) const {
    std::vector<PlayingVariation> playing;
    for (const Voice& voice : _voices)
        if (voice.Bus == bus && !voice.Ended && !VoiceEnded(voice))
            playing.push_back({SoundHandle{voice.Id}, voice.Group, voice.File});
    return playing;
}

void GroupAudioManager::StopBus(const std::string& bus) {
    Record("stop bus " + bus);
    for (Voice& voice : _voices)
        if (voice.Bus == bus) EndVoice(voice);
}

AudioManager::FinishedId GroupAudioManager::OnFinished(SoundHandle sound, std::function<void()> onFinished,
                                                       std::weak_ptr<const bool> listenerAlive) {
    const Voice* voice = sound ? FindVoice(sound.Id) : nullptr;
    // A voice that has run out but is not yet marked Ended is still accepted, and the next Update
    // sends its notice. Real ids start at 1, so 0 means nothing was registered.
    if (voice == nullptr || voice->Ended || !onFinished) return 0;
    _listeners.push_back({++_nextListenerId, sound.Id, std::move(onFinished), std::move(listenerAlive)});
    return _nextListenerId;
}

bool GroupAudioManager::RemoveFinished(FinishedId id) {
    const auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const Listener& l) { return l.Id == id; });
    if (it == _listeners.end()) return false;
    _listeners.erase(it);
    return true;
}

size_t GroupAudioManager::PlayingCount() const {
    return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(),
                                             [&](const Voice& v) { return !v.Ended && !VoiceEnded(v); }));
}

float GroupAudioManager::FadeGain(const Voice& voice, float now) const {
    // FadeSeconds 0 means no fade. With FadeFrom 0.5, one second into a 4 s fade leaves 0.75 of
    // it, so the gain is 0.375.
    if (voice.FadeSeconds <= 0.0f) return 1.0f;
    const float left = 1.0f - (now - voice.FadeStart) / voice.FadeSeconds;
    return voice.FadeFrom * std::clamp(left, 0.0f, 1.0f);
}

Transform* GroupAudioManager::CurrentListener() const {
    // A listener that was set wins over the tagged camera. If neither exists the result is null,
    // and Spatialise then gives full gain and a centred pan.
    if (Transform* set = _listener.Get()) return set;
    Transform* found = nullptr;
    VisitComponentsInLoadedScenes(false, [&](Component& component) {
        auto* transform = dynamic_cast<Transform*>(&component);
        if (transform == nullptr || !component.CompareTag("MainCamera")) return false;
        found = transform;
        return true;
    });
    return found;
}

void GroupAudioManager::Spatialise(const Transform* listener, Vector3 position, float& gain, float& pan) {
    gain = 1.0f;
    pan = 0.0f;
    if (listener == nullptr) return;
    const Vector3 offset = position - listener->Position();
    const float distance = offset.Magnitude();
    if (distance > MIN_DISTANCE) {
        // At distance 6 the taper is 54 / 57 = 0.947 and the gain 3 / 6 * 0.947 = 0.474. The taper
        // is what brings the gain to 0 at 60, where the inverse alone would leave 0.05.
        const float taper = std::clamp((MAX_DISTANCE - distance) / (MAX_DISTANCE - MIN_DISTANCE), 0.0f, 1.0f);
        gain = MIN_DISTANCE / distance * taper;
    }
    // An offset of 3 to the right and 4 ahead gives 3 / 5 = 0.6 when Right() has unit length.
    // Almost on top of the listener the pan stays centred, which avoids dividing by nearly zero.
    if (distance > 1e-4f) pan = std::clamp(Vector3::Dot(offset, listener->Right()) / distance, -1.0f, 1.0f);
}

void GroupAudioManager::Mix(Voice& voice, Transform* listener, float now) {
    // When the reference gives null, the voice keeps its last position and sounds on from there.
    if (Transform* followed = voice.Follow.Get()) voice.Position = followed->Position();
    float gain = voice.Volume * _masterVolume * FadeGain(voice, now);
    float pan = 0.0f;
    if (voice.Positional) {
        float distanceGain = 1.0f;
        Spatialise(listener, voice.Position, distanceGain, pan);
        gain *= distanceGain;
    }
    MixVoice(voice, gain, pan);
}

void GroupAudioManager::Update() {
    if (_updating) return;
    _updating = true;
    const float now = Now();
    Transform* listener = nullptr;
    bool listenerFound = false;
    for (Voice& voice : _voices) {
        if (voice.Ended) continue;
        if (VoiceEnded(voice)) {
            EndVoice(voice);
            continue;
        }
        if (voice.FadeSeconds > 0.0f && now - voice.FadeStart >= voice.FadeSeconds) {
            EndVoice(voice);
            continue;
        }
        // The search can walk the loaded scenes, so it runs at most once per step and only for a
        // positional voice. The flag is separate because null is a valid result.
        if (voice.Positional && !listenerFound) {
            listener = CurrentListener();
            listenerFound = true;
        }
        Mix(voice, listener, now);
    }

    // Notices go out after the voice list is settled, so a listener may play or stop sounds at will.
    std::vector<Listener> due;
    for (const Voice& voice : _voices) {
        // This takes in voices the game stopped since the last step as well as those ended above,
        // so an explicit stop also sends a notice.
        if (!voice.Ended) continue;
        Record("end " + voice.Group);
        for (auto it = _listeners.begin(); it != _listeners.end();) {
            if (it->Voice == voice.Id) {
                due.push_back(std::move(*it));
                it = _listeners.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.Ended; });
    _updating = false;
    for (Listener& listenerEntry : due) {
        // Tested right before the call, since an earlier callback may have ended this listener.
        // The locked pointer keeps the flag alive during the callback.
        const std::shared_ptr<const bool> alive = listenerEntry.Alive.lock();
        if (alive && *alive) listenerEntry.Callback();
    }
}

}  // namespace qv
