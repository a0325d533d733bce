/*
 * Steps coroutines that pause on timed waits and resumes them at set points of the frame. A
 * co_awaited wait writes its kind, deadline or condition into the coroutine's promise; the runner
 * reads it back from the innermost child and steps the routine once the wait is met. Stopping
 * merely marks an entry, and SweepIfIdle frees marked entries once no step or walk is on the
 * stack. The runner's depth counter and dirty flag carry that rule through its methods.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <string>

namespace qv {

namespace {

void LogEscaped(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the stored pointer's concrete type, and so its message, is recovered.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception of unknown type");
    }
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        // Leaves the source empty, so that exactly one Routine destroys the frame.
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Follows the Child links down to the deepest unfinished routine, whose promise holds the wait
// that counts. The pointer lasts as long as that routine's frame.
const Routine::promise_type* Routine::Innermost() const {
    if (Done()) return nullptr;
    Handle h = _handle;
    while (h.promise().Child && !h.promise().Child.done()) h = h.promise().Child;
    return &h.promise();
}

bool Routine::Step() {
    // Resuming a finished coroutine is undefined behaviour, so an empty or finished routine stops
    // here.
    if (Done()) return false;
    Handle h = _handle;
    while (h.promise().Child && !h.promise().Child.done()) h = h.promise().Child;
    // A finishing child hands control back to its parent itself (see FinalAwaiter).
    h.resume();
    // Asks the outermost handle, not the one resumed: a child that ends runs its parent on within
    // the same resume, which may finish the whole chain.
    if (!_handle.done()) return true;
    if (_handle.promise().Error) {
        LogEscaped(_handle.promise().Error);
        _handle.promise().Error = nullptr;
    }
    return false;
}

// Links both frames before the child runs, since the child's end looks up Parent and the next Step
// looks up Child. The returned handle is resumed in place of the parent.
std::coroutine_handle<> RoutineChildAwaiter::await_suspend(Routine::Handle parent) {
    Parent = parent;
    Routine::Handle child = Target()._handle;
    child.promise().Parent = parent;
    parent.promise().Child = child;
    parent.promise().Wait = RoutineWait::Child;
    // The child's first step runs at once, in the parent's step.
    Routine::Handle innermost = child;
    while (innermost.promise().Child && !innermost.promise().Child.done()) innermost = innermost.promise().Child;
    return innermost;
}

void RoutineChildAwaiter::await_resume() {
    Routine& child = Target();
    // Parent is empty when the child was already finished at the co_await: no suspension took
    // place, so there are no links to undo.
    if (Parent) {
        Parent.promise().Child = {};
        Parent.promise().Wait = RoutineWait::None;
    }
    if (child._handle) {
        // A borrowed child can outlive this await, so it must not keep a handle to the parent's
        // frame.
        child._handle.promise().Parent = {};
        // A failure of the child is a failure of the parent, as for a function call.
        if (std::exception_ptr error = std::exchange(child._handle.promise().Error, nullptr)) {
            std::rethrow_exception(error);
        }
    }
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle h) {
    Suspended = h;
    auto& p = h.promise();
    p.Wait = Kind;
    p.SuspendFrame = Time::FrameCount();
    p.Condition = std::move(Condition);
    if (Kind == RoutineWait::Seconds) {
        p.Deadline = static_cast<double>(Time::Now()) + Seconds;
    } else if (Kind == RoutineWait::SecondsRealtime) {
        p.Deadline = static_cast<double>(Time::RealtimeSinceStartup()) + Seconds;
    }
}

void RoutineWaitAwaiter::await_resume() noexcept {
    if (!Suspended) return;
    auto& p = Suspended.promise();
    p.Wait = RoutineWait::None;
    // Releases whatever the condition captured as soon as the wait is over.
    p.Condition = nullptr;
}

// These functions just describe a wait. Clock and frame are read at the co_await, so a wait built
// earlier does not start counting early.
RoutineWaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, nullptr, {}}; }
RoutineWaitAwaiter WaitForSeconds(float seconds) { return {RoutineWait::Seconds, seconds, nullptr, {}}; }
RoutineWaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {RoutineWait::SecondsRealtime, seconds, nullptr, {}};
}
RoutineWaitAwaiter WaitForEndOfFrame() { return {RoutineWait::EndOfFrame, 0, nullptr, {}}; }
RoutineWaitAwaiter WaitForFixedUpdate() { return {RoutineWait::FixedUpdate, 0, nullptr, {}}; }
RoutineWaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Until, 0, std::move(condition), {}};
}
RoutineWaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {RoutineWait::While, 0, std::move(condition), {}};
}

// --- RoutineRunner ---

RoutineRunner::~RoutineRunner() {
    // Frames may hold lambdas that touch the runner; drop them while it is still whole.
    _entries.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine, std::uint64_t ownerId) {
    if (routine.Done()) return {};
    auto entry = std::make_unique<Entry>();
    // Ids start at 1, which leaves 0 for the empty handle.
    entry->Id = ++_nextId;
    entry->Owner = ownerId;
    entry->Body = std::move(routine);
    // Marked with the running pass (if any), so that pass does not resume it a second time.
    entry->StartedInPass = _depth > 0 ? _passCount : 0;
    Entry& started = *entry;
    // Listed before its first step, so that a StopAllOf(owner) in that step also reaches it.
    _entries.push_back(std::move(entry));
    bool running;
    // Holds off sweeping, which could otherwise free this entry while its own step is still
    // running.
    ++_depth;
    running = started.Body.Step();
    --_depth;
    RoutineHandle handle{started.Id};
    // The first step may have finished the routine or stopped it, through its owner for example.
    if (!running || started.Stopped) {
        started.Stopped = true;
        _dirty = true;
        handle = {};
    }
    SweepIfIdle();
    return handle;
}

// An empty, unknown or already stopped handle changes nothing. Called from within a step, this
// leaves the frame alive until the sweep.
void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& entry : _entries) {
        if (entry->Id == handle.Id && !entry->Stopped) {
            entry->Stopped = true;
            _dirty = true;
            break;
        }
    }
    SweepIfIdle();
}

void RoutineRunner::StopAllOf(std::uint64_t ownerId) {
    for (auto& entry : _entries) {
        if (entry->Owner == ownerId && !entry->Stopped) {
            entry->Stopped = true;
            _dirty = true;
        }
    }
    SweepIfIdle();
}

void RoutineRunner::ResumeFixedUpdate() { Resume(Pass::FixedUpdate); }
void RoutineRunner::ResumeAfterUpdate() { Resume(Pass::AfterUpdate); }
void RoutineRunner::ResumeEndOfFrame() { Resume(Pass::EndOfFrame); }

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (const auto& entry : _entries) {
        // Marked entries stay listed until the sweep, so they are left out here.
        if (!entry->Stopped && !entry->Body.Done()) ++n;
    }
    return n;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& entry : _entries) {
        if (entry->Id == handle.Id) return !entry->Stopped && !entry->Body.Done();
    }
    return false;
}

// Ids keep counting afterwards, so a handle from before cannot match a later routine.
void RoutineRunner::Clear() {
    for (auto& entry : _entries) entry->Stopped = true;
    _dirty = !_entries.empty();
    SweepIfIdle();
}

bool RoutineRunner::Ready(const Entry& entry, Pass pass) {
    const Routine::promise_type* p = entry.Body.Innermost();
    if (p == nullptr) return false;
    // A wait begun in frame 7 is first considered in frame 8, even WaitForSeconds(0).
    const bool nextFrame = pass == Pass::AfterUpdate && Time::FrameCount() > p->SuspendFrame;
    switch (p->Wait) {
        case RoutineWait::FixedUpdate:
            return pass == Pass::FixedUpdate;
        case RoutineWait::EndOfFrame:
            return pass == Pass::EndOfFrame;
        case RoutineWait::None:  // a foreign awaitable: polled like the next frame
        case RoutineWait::Child:
            return pass == Pass::AfterUpdate;
        case RoutineWait::NextFrame:
            return nextFrame;
        case RoutineWait::Seconds:
            return nextFrame && static_cast<double>(Time::Now()) >= p->Deadline;
        case RoutineWait::SecondsRealtime:
            return nextFrame && static_cast<double>(Time::RealtimeSinceStartup()) >= p->Deadline;
        case RoutineWait::Until:
        case RoutineWait::While: {
            if (!nextFrame) return false;
            // An empty condition counts as met, for Until and While alike.
            if (!p->Condition) return true;
            const bool value = p->Condition();
            return p->Wait == RoutineWait::Until ? value : !value;
        }
    }
    return false;
}

void RoutineRunner::Resume(Pass pass) {
    const std::uint64_t passId = ++_passCount;
    // Routines started during this walk land beyond `count` (and carry this pass id) and wait.
    const size_t count = _entries.size();
    // While this is raised no entry is removed, so the indexes below stay valid even when steps
    // start or stop routines.
    ++_depth;
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.Stopped || entry.StartedInPass == passId) continue;
        bool ready = false;
        try {
            ready = Ready(entry, pass);
        } catch (const std::exception& e) {
            // The exception ends the routine here and is not passed into its body; the walk goes
            // on with the others.
            Log::Error(std::string("routine wait condition threw: ") + e.what());
            entry.Stopped = true;
            _dirty = true;
            continue;
        } catch (...) {
            Log::Error("routine wait condition threw an exception of unknown type");
            entry.Stopped = true;
            _dirty = true;
            continue;
        }
        // The condition may have stopped this very routine.
        if (!ready || entry.Stopped) continue;
        if (!entry.Body.Step()) {
            entry.Stopped = true;
            _dirty = true;
        }
    }
    --_depth;
    SweepIfIdle();
}

void RoutineRunner::SweepIfIdle() {
    if (_depth > 0 || !_dirty) return;
    // Cleared before frames are destroyed, so that a stop made by a destructor sets it again.
    _dirty = false;
    // Move the dead out first: destroying a frame may run destructors that call back into the runner.
    std::vector<std::unique_ptr<Entry>> dead;
    std::vector<std::unique_ptr<Entry>> kept;
    kept.reserve(_entries.size());
    for (auto& e : _entries) {
        if (e->Stopped || e->Body.Done()) {
            dead.push_back(std::move(e));
        } else {
            kept.push_back(std::move(e));
        }
    }
    _entries = std::move(kept);
    // Calls from those destructors now mark entries without starting a nested sweep.
    ++_depth;
    dead.clear();
    --_depth;
    // Picks up what the destructors marked, and returns at once if they marked nothing.
    SweepIfIdle();
}

RoutineRunner& Routines() {
    static RoutineRunner runner;
    return runner;
}

}  // namespace qv
