#pragma once

#include <cstdint>
#include <functional>

namespace qv {

class Behaviour;

// Points of the frame where modules (input, audio, UI) plug in their own work.
enum class FrameStage {
    FrameStart,       // after the clock update, before the fixed steps
    BeforeUpdate,     // after the pending Start calls, before Update
    AfterLateUpdate,  // after LateUpdate, before the render hook
    FrameEnd,         // after deferred destroys and scene switches
};

// Owns the frame: drives every behaviour's life cycle, the fixed steps, routines and the hooks.
class Engine {
public:
    using FrameHookId = std::uint64_t;

    // One frame: clock; fixed steps (FixedUpdate, physics, fixed-update routines); pending Start calls;
    // Update; routines; LateUpdate; render hook; end-of-frame routines; deferred destroys; scene switches.
    static void RunFrame(double unscaledDelta, double realtimeNow);

    // Called once per fixed step, after FixedUpdate, with the fixed step in seconds.
    static void SetPhysicsStep(std::function<void(float)> step);
    static void SetRenderHook(std::function<void()> render);
    static FrameHookId AddFrameHook(FrameStage stage, std::function<void()> hook);
    static void RemoveFrameHook(FrameHookId id);

    // Passed to every awoken behaviour of an active object (focus lost or regained; the application quits).
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    // Destroys every scene, clears the hooks, the scene source, the routine runner and the clock.
    // Between tests.
    static void Reset();

    // Fixed steps run in the last frame.
    static int FixedStepsLastFrame();

private:
    friend class Behaviour;
    friend class GameObject;

    static void Register(Behaviour& behaviour);
    static void NoteDestroyed();
};

}  // namespace qv
