/*
 * Holds the installed audio manager and builds the convenience calls on top of its virtual
 * functions. Each play helper fills a PlayOptions and passes it to Play, so an implementation
 * needs to supply just that one way to start a sound.
 */
#include "platform/audio/AudioManager.h"

#include "platform/audio/NullAudioManager.h"
#include "platform/core/Object.h"

namespace qv {

namespace {

// Created on first use, which makes Audio() usable before anything is installed. The pointer is
// never left null.
std::unique_ptr<AudioManager>& Installed() {
    static std::unique_ptr<AudioManager> manager = std::make_unique<NullAudioManager>();
    return manager;
}

}  // namespace

bool AudioManager::PlaySound(const std::string& group, float volume) {
    PlayOptions options;
    options.Volume = volume;
    // An empty handle converts to false, meaning that nothing was started.
    return static_cast<bool>(Play(group, options));
}

SoundHandle AudioManager::PlaySoundAt(const std::string& group, Vector3 position, float volume) {
    PlayOptions options;
    options.Volume = volume;
    options.Positional = true;
    options.Position = position;
    return Play(group, options);
}

SoundHandle AudioManager::PlaySoundFollowing(const std::string& group, Transform* target, float volume) {
    PlayOptions options;
    options.Volume = volume;
    options.Follow = Ref<Transform>(target);
    return Play(group, options);
}

SoundHandle AudioManager::PlayLoop(const std::string& group, float volume) {
    PlayOptions options;
    options.Volume = volume;
    options.Loop = true;
    return Play(group, options);
}

SoundHandle AudioManager::PlayLoopFollowing(const std::string& group, Transform* target, float volume) {
    PlayOptions options;
    options.Volume = volume;
    options.Loop = true;
    options.Follow = Ref<Transform>(target);
    return Play(group, options);
}

AudioManager::FinishedId AudioManager::OnFinished(SoundHandle sound, const Object& listener,
                                                  std::function<void()> onFinished) {
    // Passes on the listener's liveness token instead of the listener, so the notice doesn't
    // depend on a pointer to it.
    return OnFinished(sound, std::move(onFinished), listener.AliveToken());
}

AudioManager& Audio() { return *Installed(); }

// Replacing the manager destroys the previous one, so a reference kept from an earlier Audio()
// call is no longer valid.
void SetAudioManager(std::unique_ptr<AudioManager> manager) {
    Installed() = manager ? std::move(manager) : std::make_unique<NullAudioManager>();
}

}  // namespace qv
