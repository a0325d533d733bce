/*
 * Runs a group of particle systems through start, timed stop and fade-out, using coroutines. A
 * start waits out its delay, plays, then launches the timed stop; the stop ends emission and hands
 * over to UpdateStoppedParticles, which restarts the group, switches it off or destroys it. The
 * routines talk through two flags: _wantsActive says the group should be playing, _wantsStopped
 * that a stop is due. Changing either one steers a routine that is already waiting.
 */
#include "world/ParticleGroup.h"

#include <cmath>
#include <utility>

#include "foundation/GameTimer.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"

namespace qv {

void ParticleGroup::VisitFields(FieldVisitor& v) {
    v.Field("Particles", Particles);
    v.Field("AutoPlay", AutoPlay);
    v.Field("PlayDelayMin", PlayDelayMin);
    v.Field("PlayDelayMax", PlayDelayMax);
    v.Field("Loop", Loop);
    v.Field("KillAtEnd", KillAtEnd);
    v.Field("PlayWhenStarted", PlayWhenStarted);
    v.Field("Duration", Duration);
    v.Field("Sound", Sound);
}

void ParticleGroup::Awake() {
    if (!std::isfinite(PlayDelayMin) || !std::isfinite(PlayDelayMax)) {
        Log::Warning("ParticleGroup \"" + Name() + "\": the play delay range is not a number; starting without delay");
        // Both ends are reset even if one was finite, so DrawDelay never sees a half-valid range.
        PlayDelayMin = PlayDelayMax = 0.0f;
    } else if (PlayDelayMin > PlayDelayMax) {
        Log::Warning("ParticleGroup \"" + Name() + "\": play delay range " + std::to_string(PlayDelayMin) + " to " +
                     std::to_string(PlayDelayMax) + " is reversed; its ends are swapped");
        std::swap(PlayDelayMin, PlayDelayMax);
    }
    if (!std::isfinite(Duration)) {
        Log::Warning("ParticleGroup \"" + Name() + "\": Duration is not a number; no timed stop");
        Duration = 0.0f;
    }
}

void ParticleGroup::OnEnable() {
    // Without the _activating check, StartParticles on an inactive auto-play group would launch a
    // start here and another itself.
    if (AutoPlay && !_activating) LaunchStart(DrawDelay());
}

float ParticleGroup::DrawDelay() const { return Random::Range(PlayDelayMin, PlayDelayMax); }

bool ParticleGroup::StartPending() const { return _pendingStart && Routines().IsRunning(_pendingStart); }

bool ParticleGroup::AnyAlive() const {
    for (const Ref<ParticleSystem>& system : Particles) {
        if (system && system->IsAlive()) return true;
    }
    return false;
}

void ParticleGroup::StartParticles() {
    _wantsActive = true;
    _wantsStopped = false;
    // Switching the object on would start an auto-play group by itself; this start is the one.
    _activating = true;
    GetGameObject()->SetActive(true);
    _activating = false;
    LaunchStart(DrawDelay());
}

void ParticleGroup::StopParticles() {
    if (!_wantsActive || !GetGameObject()->ActiveSelf()) return;
    // Cleared before the fade-out routine starts, because that routine runs only while the flag is
    // false.
    _wantsActive = false;
    for (const Ref<ParticleSystem>& system : Particles) {
        if (!system) continue;
        system->SetEmissionEnabled(false);
        system->Stop();
    }
    if (GetGameObject()->ActiveSelf()) StartGameCoroutine(UpdateStoppedParticles());
}

void ParticleGroup::StopParticlesAfterTime(float durationOverride) {
    _wantsStopped = true;
    LaunchStop(durationOverride > 0.0f ? durationOverride : Duration);
}

void ParticleGroup::LaunchStart(float delay) {
    // Drops a start still waiting for its delay, so that the sound is not played twice.
    if (StartPending()) StopCoroutine(_pendingStart);
    _pendingStart = StartCoroutine(StartParticlesDelayed(delay));
}

void ParticleGroup::LaunchStop(float duration) {
    StopGameCoroutine(_pendingStop);
    _pendingStop = StartGameCoroutine(StopParticlesDelayed(duration));
}

Routine ParticleGroup::StartParticlesDelayed(float duration) {
    // Set before the delay, so StopParticles also works on a group that is still waiting; the
    // check after the wait then sees the flag cleared.
    _wantsActive = true;
    _wantsStopped = false;
    if (duration > 0.0f) {
        GameTimer timer(duration);
        while (!_wantsStopped && !timer.Expired()) co_await NextFrame();
    }
    // A stop requested during the delay ends up here, before any sound or emission.
    if (_wantsStopped || !_wantsActive) {
        StopParticles();
        co_return;
    }
    if (!Sound.empty()) Audio().PlaySoundAt(Sound, GetTransform()->Position());
    for (const Ref<ParticleSystem>& system : Particles) {
        if (!system) continue;
        system->SetEmissionEnabled(true);
        if (PlayWhenStarted) system->Play();
    }
    // Raised only once playing has begun: it is what keeps StopParticlesDelayed waiting. A new
    // start lowers it, and the old timed stop then ends without effect.
    _wantsStopped = true;
    LaunchStop(Duration);
}

Routine ParticleGroup::StopParticlesDelayed(float duration) {
    // A timer of no length never expires: the group then plays until something else stops it.
    GameTimer timer(duration);
    while (_wantsStopped && !timer.Expired()) co_await NextFrame();
    if (_wantsStopped) {
        _wantsStopped = false;
        StopParticles();
    }
}

Routine ParticleGroup::UpdateStoppedParticles() {
    // A new start raises _wantsActive and ends this loop, so a group brought back during its
    // fade-out is neither switched off nor destroyed.
    while (!_wantsActive) {
        if (!AnyAlive()) {
            // KillAtEnd counts only when Loop is off; a looping group keeps its object.
            if (!Loop) {
                if (KillAtEnd) {
                    _wantsActive = false;
                    Object::Destroy(GetGameObject());
                } else {
                    GetGameObject()->SetActive(false);
                }
            }
            break;
        }
        co_await NextFrame();
    }
    // Reached with _wantsActive still false only when the particles have died; each round draws a
    // new delay.
    if (!_wantsActive && Loop) LaunchStart(DrawDelay());
}

}  // namespace qv
