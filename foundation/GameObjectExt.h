#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <list>

namespace qv {

// Base behaviour of the screens, the player camera and the particle groups: a per-frame hook, the
// activate/deactivate hooks, and a list of the object's own frame-stepped routines, independent of
// the engine's runner. Each listed routine is stepped exactly once a frame, in start order, whatever
// it awaited; a routine waits by polling a timer.
class GameObjectExt : public Behaviour {
public:
    using OnDeactivatedDelegate = std::function<void()>;

    // Raised by Deactivate when it has subscribers.
    Event<> OnDeactivated;

    // Steps the routine once at once. Returns an empty handle (keeping nothing) when that step
    // finished it; otherwise lists it last and returns the handle to stop it with.
    RoutineHandle StartGameCoroutine(Routine routine);
    // A routine that is not listed is ignored.
    void StopGameCoroutine(RoutineHandle routine);
    void StopAllGameCoroutines();
    // One step of every listed routine, in start order. Stopping routines (this one, the next, all)
    // from inside a step is safe: entries are only marked during the walk and swept after it.
    void UpdateCoroutines();
    // Routines listed and not stopped.
    size_t GameCoroutineCount() const;

    virtual void Activate() {}
    virtual void Deactivate();
    virtual void OnUpdate() {}

    // OnUpdate, then UpdateCoroutines.
    void Update() override;
    const char* TypeName() const override { return "GameObjectExt"; }

private:
    struct ActiveRoutine {
        std::uint64_t Id = 0;
        Routine Body;
        bool Stopped = false;
    };

    void SweepIfIdle();

    std::list<ActiveRoutine> _activeRoutines;
    int _walking = 0;
    bool _dirty = false;
};

}  // namespace qv
