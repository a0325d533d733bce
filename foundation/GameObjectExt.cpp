#include "foundation/GameObjectExt.h"

#include <iterator>

namespace qv {

namespace {

// Handles are unique across every object, so a stale handle never stops a newer routine.
std::uint64_t NextGameRoutineId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

RoutineHandle GameObjectExt::StartGameCoroutine(Routine routine) {
    ++_walking;
    const bool running = routine.Step();
    --_walking;
    RoutineHandle handle;
    if (running) {
        handle.Id = NextGameRoutineId();
        _activeRoutines.push_back(ActiveRoutine{handle.Id, std::move(routine), false});
    }
    SweepIfIdle();
    return handle;
}

void GameObjectExt::StopGameCoroutine(RoutineHandle routine) {
    if (!routine) return;
    for (ActiveRoutine& entry : _activeRoutines) {
        if (entry.Id == routine.Id && !entry.Stopped) {
            entry.Stopped = true;
            _dirty = true;
            break;
        }
    }
    SweepIfIdle();
}

void GameObjectExt::StopAllGameCoroutines() {
    for (ActiveRoutine& entry : _activeRoutines) entry.Stopped = true;
    _dirty = !_activeRoutines.empty();
    SweepIfIdle();
}

void GameObjectExt::UpdateCoroutines() {
    ++_walking;
    auto it = _activeRoutines.begin();
    while (it != _activeRoutines.end()) {
        // The follower is taken before the step: a routine started by the step of the last entry is
        // appended behind the walk's end and waits for the next frame.
        const auto next = std::next(it);
        const bool wasLast = next == _activeRoutines.end();
        if (!it->Stopped && !it->Body.Step()) {
            it->Stopped = true;
            _dirty = true;
        }
        // A routine that destroyed its own object ends the walk: the rest belongs to a dead object.
        if (wasLast || IsDestroyed()) break;
        it = next;
    }
    --_walking;
    SweepIfIdle();
}

size_t GameObjectExt::GameCoroutineCount() const {
    size_t n = 0;
    for (const ActiveRoutine& entry : _activeRoutines) {
        if (!entry.Stopped) ++n;
    }
    return n;
}

void GameObjectExt::Deactivate() {
    if (OnDeactivated.HasSubscribers()) OnDeactivated.Invoke();
}

void GameObjectExt::Update() {
    OnUpdate();
    UpdateCoroutines();
}

void GameObjectExt::SweepIfIdle() {
    if (_walking > 0 || !_dirty) return;
    _dirty = false;
    // Spliced out first: destroying a frame may run code that starts or stops routines here.
    std::list<ActiveRoutine> dead;
    for (auto it = _activeRoutines.begin(); it != _activeRoutines.end();) {
        auto next = std::next(it);
        if (it->Stopped) dead.splice(dead.end(), _activeRoutines, it);
        it = next;
    }
    ++_walking;
    dead.clear();
    --_walking;
    SweepIfIdle();
}

}  // namespace qv
