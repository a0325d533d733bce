#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv {

// What a suspended routine waits for. The runner reads it from the innermost running child.
enum class RoutineWait {
    None,             // not suspended yet, or awaiting something foreign: treated as the next frame
    NextFrame,
    Seconds,          // scaled time (Time::Now())
    SecondsRealtime,  // Time::RealtimeSinceStartup()
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Child,            // awaiting another routine; the child's own wait applies
};

// A C++20 coroutine used for timed sequences: a function returning Routine that co_awaits the waits
// below or another Routine. It starts suspended; whoever owns it (the engine's runner, a behaviour's
// own list, a parent routine) steps it. Move-only; destroying it destroys its frame and its children.
struct RoutineChildAwaiter;

class Routine {
public:
    struct promise_type {
        RoutineWait Wait = RoutineWait::None;
        double Deadline = 0;
        int SuspendFrame = 0;  // Time::FrameCount() when the wait began
        std::function<bool()> Condition;
        std::coroutine_handle<promise_type> Child;   // the routine this one awaits, owned by this frame
        std::coroutine_handle<> Parent;              // resumed when this one ends
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().Parent) return h.promise().Parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Kept until the outermost routine ends, so the failure is logged once, where it stops.
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Resumes the innermost running child (or this routine) once, whatever it awaits.
    // Returns false once the whole routine has finished; an exception that escaped it is logged
    // as an error and ends it.
    bool Step();
    bool Done() const { return !_handle || _handle.done(); }
    // What the innermost running part of this routine waits for (None when finished).
    const promise_type* Innermost() const;

    // co_await child: runs the child's first step at once and continues this routine when the child
    // ends; a child that ends in that first step does not suspend the parent.
    RoutineChildAwaiter operator co_await() &&;
    RoutineChildAwaiter operator co_await() &;

private:
    explicit Routine(Handle h) : _handle(h) {}
    friend struct RoutineChildAwaiter;
    Handle _handle;
};

struct RoutineChildAwaiter {
    Routine Owned;
    Routine* Borrowed = nullptr;
    Routine::Handle Parent;
    Routine& Target() { return Borrowed ? *Borrowed : Owned; }
    bool await_ready() { return Target().Done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent);
    void await_resume();
};

inline RoutineChildAwaiter Routine::operator co_await() && { return RoutineChildAwaiter{std::move(*this), nullptr, {}}; }
inline RoutineChildAwaiter Routine::operator co_await() & { return RoutineChildAwaiter{Routine(), this, {}}; }

// The waits. Each suspends at least until the runner's next matching resume pass.
struct RoutineWaitAwaiter {
    RoutineWait Kind = RoutineWait::NextFrame;
    float Seconds = 0;
    std::function<bool()> Condition;

    Routine::Handle Suspended;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept;
};

RoutineWaitAwaiter NextFrame();
RoutineWaitAwaiter WaitForSeconds(float seconds);
RoutineWaitAwaiter WaitForSecondsRealtime(float seconds);
RoutineWaitAwaiter WaitForEndOfFrame();
RoutineWaitAwaiter WaitForFixedUpdate();
RoutineWaitAwaiter WaitUntil(std::function<bool()> condition);
RoutineWaitAwaiter WaitWhile(std::function<bool()> condition);

struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.Id == b.Id; }
};

// The engine's routine runner: routines started on behaviours, resumed at fixed points of the frame.
// Stopping routines from inside a step (itself, another, all of an owner) is safe: entries are only
// marked during a walk and swept after it. A routine started during a resume pass waits for the next.
// The waits polled after Update (NextFrame, seconds, conditions) are first looked at in the frame after
// the one they began in, so NextFrame from an Update, Start or LateUpdate means the next frame.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the first step at once; returns an empty handle when the routine finished in it.
    RoutineHandle Start(Routine routine, std::uint64_t ownerId);
    void Stop(RoutineHandle handle);
    // Called by the object core when the owner's object is deactivated or destroyed.
    void StopAllOf(std::uint64_t ownerId);
    void ResumeFixedUpdate();
    // NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil and WaitWhile (polled each frame).
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    // Routines still running.
    size_t Count() const;
    bool IsRunning(RoutineHandle handle) const;
    void Clear();

private:
    enum class Pass { FixedUpdate, AfterUpdate, EndOfFrame };
    struct Entry {
        std::uint64_t Id = 0;
        std::uint64_t Owner = 0;
        Routine Body;
        std::uint64_t StartedInPass = 0;
        bool Stopped = false;
    };

    void Resume(Pass pass);
    bool Ready(const Entry& entry, Pass pass);
    void SweepIfIdle();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    std::uint64_t _passCount = 0;
    int _depth = 0;
    bool _dirty = false;
};

RoutineRunner& Routines();

}  // namespace qv
