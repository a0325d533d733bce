#pragma once

#include <string>
#include <vector>

#include "foundation/GameObjectExt.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

// A set of particle systems played together after a random delay, with a sound, for a set duration,
// then stopped; once all their particles have died the group starts again (Loop), switches its object
// off, or destroys it (KillAtEnd).
//
// A group has at most one start waiting for its delay and one timed stop: a new start replaces the
// waiting one, and a new timed stop the running one, so each start plays its sound once and for its
// whole Duration.
class ParticleGroup : public GameObjectExt {
public:
    std::vector<Ref<ParticleSystem>> Particles;
    bool AutoPlay = false;
    float PlayDelayMin = 0.0f;
    float PlayDelayMax = 0.0f;
    bool Loop = false;
    bool KillAtEnd = false;
    bool PlayWhenStarted = true;
    float Duration = 0.0f;
    std::string Sound;

    // Activates the object and starts after a random delay.
    void StartParticles();
    // Switches emission off and lets the particles die; nothing unless the group is meant to be
    // playing and its object is active itself.
    void StopParticles();
    // Stops after durationOverride seconds of game time, or after Duration when durationOverride <= 0.
    void StopParticlesAfterTime(float durationOverride);

    bool WantsActive() const { return _wantsActive; }
    bool WantsStopped() const { return _wantsStopped; }
    // A start is waiting for its delay.
    bool StartPending() const;
    // Any of the systems is emitting or has living particles.
    bool AnyAlive() const;

    const char* TypeName() const override { return "ParticleGroup"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

private:
    Routine StartParticlesDelayed(float duration);
    Routine StopParticlesDelayed(float duration);
    Routine UpdateStoppedParticles();
    void LaunchStart(float delay);
    void LaunchStop(float duration);
    float DrawDelay() const;

    bool _wantsActive = false;
    bool _wantsStopped = true;
    RoutineHandle _pendingStart;
    RoutineHandle _pendingStop;
    bool _activating = false;  // StartParticles is switching the object on and starts the group itself
};

}  // namespace qv
