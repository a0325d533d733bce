/*
 * Turns changes of state into life-cycle hooks, guarded by flags so that they keep their order:
 * OnEnable needs a past Awake, Start needs a current OnEnable, and OnDisable runs only to match an
 * OnEnable. Each Run method sets its flag before calling the hook, so a hook that leads back here
 * does not run twice.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace qv {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (IsDestroyed()) return;
    if (enabled) {
        RunEnable();
    } else {
        RunDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return !IsDestroyed() && _enabled && GetGameObject() != nullptr && GetGameObject()->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (IsDestroyed() || GetGameObject() == nullptr || !GetGameObject()->ActiveInHierarchy()) {
        Log::Warning("Routine not started: '" + Name() + "' is inactive or destroyed");
        return {};
    }
    // The instance id marks the owner, by which StopAllCoroutines and DestroyNow find the routine
    // again.
    return Routines().Start(std::move(routine), InstanceId());
}

void Behaviour::StopCoroutine(RoutineHandle handle) { Routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { Routines().StopAllOf(InstanceId()); }

void Behaviour::RunAwake() {
    if (_awoken || _inBatch || IsDestroyed() || !GetGameObject()->ActiveInHierarchy()) return;
    _awoken = true;
    Awake();
}

void Behaviour::RunEnable() {
    if (_onEnableCalled || !_awoken || !_enabled || _inBatch || IsDestroyed()) return;
    if (!GetGameObject()->ActiveInHierarchy()) return;
    _onEnableCalled = true;
    OnEnable();
}

void Behaviour::RunDisable() {
    if (!_onEnableCalled) return;
    _onEnableCalled = false;
    OnDisable();
}

void Behaviour::RunStart() {
    // _started is never cleared, so enabling again repeats OnEnable but not Start.
    if (_started || !_onEnableCalled) return;
    _started = true;
    Start();
}

void Behaviour::DestroyNow() {
    if (!BeginDestroying()) return;
    RunDisable();
    // Comes after OnDisable, so that a routine started by that hook is stopped as well.
    Routines().StopAllOf(InstanceId());
    if (_awoken) OnDestroy();
    // A hook above may have enabled the behaviour again; the engine's update walks test this flag,
    // so it must end up false.
    _onEnableCalled = false;
    Engine::NoteDestroyed();
    FinishDestroying();
}

}  // namespace qv
