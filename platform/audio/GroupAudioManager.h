#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioManager.h"
#include "platform/audio/SoundTable.h"
#include "platform/core/Engine.h"

namespace qv {

// The part of the audio manager that does not depend on where the sound goes: the group table, the
// playing voices with their handles, pitch and variation draws, follows, fades, distance and pan, buses
// and finished notices. A back end (null or SDL_mixer) only starts, mixes, stops and polls voices.
//
// The manager steps itself from an engine frame hook after LateUpdate (so followed objects have
// moved); it re-registers the hook after an engine reset, dropping the voices of the old run.
// Times are the engine's unscaled clock: a paused game still hears its sounds end.
class GroupAudioManager : public AudioManager {
public:
    // Inverse-distance attenuation: full volume up to MIN_DISTANCE, tapering to silence at MAX_DISTANCE.
    static constexpr float MIN_DISTANCE = 3.0f;
    static constexpr float MAX_DISTANCE = 60.0f;
    static constexpr std::uint32_t RANDOM_SEED = 0x51A7u;

    GroupAudioManager();
    ~GroupAudioManager() override;
    GroupAudioManager(const GroupAudioManager&) = delete;
    GroupAudioManager& operator=(const GroupAudioManager&) = delete;

    // The group table; replacing it stops nothing that plays.
    void SetTable(SoundTable table) { _table = std::move(table); }
    bool LoadTable(const std::string& path = SoundTable::DEFAULT_FILE) { return _table.LoadFile(path); }
    const SoundTable& Table() const { return _table; }

    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _masterVolume; }
    SoundHandle Play(const std::string& group, const PlayOptions& options) override;
    bool IsPlaying(SoundHandle sound) const override;
    void Stop(SoundHandle sound) override;
    void StopSound(const std::string& group) override;
    void FadeOutSound(const std::string& group, float seconds) override;
    std::vector<PlayingVariation> PlayingOnBus(const std::string& bus) const override;
    void StopBus(const std::string& bus) override;
    using AudioManager::OnFinished;
    FinishedId OnFinished(SoundHandle sound, std::function<void()> onFinished,
                          std::weak_ptr<const bool> listenerAlive) override;
    bool RemoveFinished(FinishedId id) override;
    bool HasGroup(const std::string& group) const override { return _table.Find(group) != nullptr; }
    void SetListener(Transform* listener) override { _listener = Ref<Transform>(listener); }

    // One step: ends, follows, fades and mixes every voice, then delivers the finished notices.
    void Update();
    size_t PlayingCount() const;
    // The gain and pan (-1 left .. 1 right) a sound at `position` gets from `listener` (null: 1, 0).
    static void Spatialise(const Transform* listener, Vector3 position, float& gain, float& pan);

protected:
    struct Voice {
        std::uint64_t Id = 0;
        std::string Group;
        std::string Bus;
        std::string FilePath;
        std::string File;
        float Volume = 1.0f;  // group volume times the play volume
        float Pitch = 1.0f;
        float Length = 0.0f;  // seconds at this pitch
        bool Loop = false;
        bool Positional = false;
        Vector3 Position;
        Ref<Transform> Follow;
        float StartTime = 0.0f;
        float FadeSeconds = 0.0f;
        float FadeStart = 0.0f;
        float FadeFrom = 1.0f;
        bool Ended = false;
    };

    // Back end: start the voice with this gain and pan (false: it cannot play), change them, stop it,
    // and tell whether it ended by itself.
    virtual bool StartVoice(Voice& voice, float gain, float pan) = 0;
    virtual void MixVoice(Voice& voice, float gain, float pan) = 0;
    virtual void StopVoice(Voice& voice) = 0;
    virtual bool VoiceEnded(const Voice& voice) const = 0;
    // Each call of the game, as a short line (the null back end keeps them).
    virtual void Record(const std::string& line) { (void)line; }

    static float Now();

private:
    struct Listener {
        FinishedId Id = 0;
        std::uint64_t Voice = 0;
        std::function<void()> Callback;
        std::weak_ptr<const bool> Alive;
    };

    void EnsureHook();
    Voice* FindVoice(std::uint64_t id);
    const Voice* FindVoice(std::uint64_t id) const;
    void EndVoice(Voice& voice);
    float Random01();
    float FadeGain(const Voice& voice, float now) const;
    Transform* CurrentListener() const;
    void Mix(Voice& voice, Transform* listener, float now);

    SoundTable _table;
    float _masterVolume = 1.0f;
    std::vector<Voice> _voices;
    std::vector<Listener> _listeners;
    std::set<std::string> _reportedNames;
    Ref<Transform> _listener;
    std::mt19937 _random{RANDOM_SEED};
    std::uint64_t _nextVoiceId = 0;
    FinishedId _nextListenerId = 0;
    std::weak_ptr<int> _hookAlive;
    Engine::FrameHookId _hookId = 0;
    bool _hookEverSet = false;
    bool _updating = false;
};

}  // namespace qv
