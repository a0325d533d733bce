#pragma once

#include <memory>
#include <string>

namespace qv {

// The audio manager as the game calls it: named sound groups and one master volume. The real back
// end and its group table come later; until then the null manager below stands in.
class AudioManager {
public:
    virtual ~AudioManager() = default;

    // 0 is silent, 1 full volume; values outside [0, 1] are clamped.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;

    // Plays one variation of the group once; false when nothing plays (unknown or empty name).
    virtual bool PlaySound(const std::string& group) = 0;
    // Stops every playing instance of the group.
    virtual void StopSound(const std::string& group) = 0;
};

// The manager the game uses. Until something is installed it is a NullAudioManager.
AudioManager& Audio();

// Installs the manager that Audio() returns from now on; null installs a fresh NullAudioManager.
void SetAudioManager(std::unique_ptr<AudioManager> manager);

}  // namespace qv
