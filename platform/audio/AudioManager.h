#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundHandle.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace qv {

class Object;

// How one sound is started.
struct PlayOptions {
    // Times the group's own volume and the master volume; clamped to [0, 1].
    float Volume = 1.0f;
    // Plays until stopped. A group marked "loop" in the table loops anyway.
    bool Loop = false;
    // Heard from Position, attenuated by distance and panned relative to the listener.
    bool Positional = false;
    Vector3 Position;
    // When set the sound is positional and follows this transform; once it is gone the sound stays
    // where the transform was last seen.
    Ref<Transform> Follow;
};

// A variation that is playing, as a bus listing reports it.
struct PlayingVariation {
    SoundHandle Sound;
    std::string Group;
    std::string File;
};

// The audio manager as the game calls it: named sound groups from the group table, each with its
// variations, volume, random pitch range and bus. An empty or unknown group name plays nothing (logged
// once per name). Everything runs on the main thread; finished notices are delivered during a frame.
class AudioManager {
public:
    using FinishedId = std::uint64_t;

    virtual ~AudioManager() = default;

    // 0 is silent, 1 full volume; values outside [0, 1] are clamped.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;

    // Starts one variation of the group; an empty handle when nothing plays.
    virtual SoundHandle Play(const std::string& group, const PlayOptions& options) = 0;

    // Plays one variation of the group once; false when nothing plays (unknown or empty name).
    bool PlaySound(const std::string& group, float volume = 1.0f);
    SoundHandle PlaySoundAt(const std::string& group, Vector3 position, float volume = 1.0f);
    // Null `target` plays the sound where nothing is heard from: as a plain, non-positional sound.
    SoundHandle PlaySoundFollowing(const std::string& group, Transform* target, float volume = 1.0f);
    SoundHandle PlayLoop(const std::string& group, float volume = 1.0f);
    SoundHandle PlayLoopFollowing(const std::string& group, Transform* target, float volume = 1.0f);

    // False for an empty handle and once the variation has finished or was stopped.
    virtual bool IsPlaying(SoundHandle sound) const = 0;
    virtual void Stop(SoundHandle sound) = 0;
    // Stops every playing instance of the group.
    virtual void StopSound(const std::string& group) = 0;
    // Fades every playing instance of the group to silence over `seconds` of real time, then stops it.
    virtual void FadeOutSound(const std::string& group, float seconds) = 0;

    // The variations playing on a bus, oldest first; and stopping them all.
    virtual std::vector<PlayingVariation> PlayingOnBus(const std::string& bus) const = 0;
    virtual void StopBus(const std::string& bus) = 0;

    // Calls `onFinished` once, in a later frame step, when the variation ends, is stopped or faded out
    // - unless the listener is gone by then: `listenerAlive` is a liveness flag (an object's
    // AliveToken, or a flag the listener owns); expired or false means gone. A handle that is not
    // playing gets no notice and 0 back.
    virtual FinishedId OnFinished(SoundHandle sound, std::function<void()> onFinished,
                                  std::weak_ptr<const bool> listenerAlive) = 0;
    FinishedId OnFinished(SoundHandle sound, const Object& listener, std::function<void()> onFinished);
    virtual bool RemoveFinished(FinishedId id) = 0;

    virtual bool HasGroup(const std::string& group) const = 0;

    // Positional sounds are heard from this transform; null (the default) means the first active
    // object tagged "MainCamera".
    virtual void SetListener(Transform* listener) = 0;
};

// The manager the game uses. Until something is installed it is a NullAudioManager without a table.
AudioManager& Audio();

// Installs the manager that Audio() returns from now on; null installs a fresh NullAudioManager.
void SetAudioManager(std::unique_ptr<AudioManager> manager);

}  // namespace qv
