#pragma once

#include "foundation/GameRealTimer.h"
#include "foundation/GameTimer.h"
#include "foundation/RealTimer.h"
#include "foundation/TimeIndex.h"
#include "platform/core/Behaviour.h"

namespace qv {

// Drives the game's three clocks once a frame. Each step of each clock is capped at MaxTimeDelta, so a
// long frame (a scene load, a hitch) moves every clock by at most 0.04 s.
//
// The clocks are shared by every scene, so however many TimeHelpers are enabled, only the first one
// updated in an engine frame steps them. For the same reason the real clock's baseline (the engine's
// time since start-up at the previous step) belongs to the clocks, not to one TimeHelper: it starts at
// 0, so the very first step is the cap, and a TimeHelper that takes over after a scene load goes on
// from the last step instead of adding a fixed 0.04 s of its own.
class TimeHelper : public Behaviour {
public:
    static constexpr float MaxTimeDelta = 0.04f;

    static TimeIndex GameTime;      // scaled frame time: stands still at time scale 0
    static TimeIndex RealTime;      // the engine's time since start-up
    static TimeIndex GameRealTime;  // unscaled frame time
    static qv::GameTimer GameTimer;
    static qv::RealTimer RealTimer;
    static qv::GameRealTimer GameRealTimer;

    // Frames counted in the last whole second of the real clock.
    static int FPS() { return _fps; }
    // Frames whose scaled frame time was above 0.
    static int FrameCount() { return _frameCount; }
    // A stored flag only; the clocks do not look at it.
    static bool Paused() { return _paused; }
    static void SetPaused(bool paused) { _paused = paused; }

    // One step of the clocks from the engine's readings.
    static void Step(float realtimeSinceStartup, float unscaledDelta, float scaledDelta);
    // Steps unless a step already ran in this engine frame; returns whether it stepped.
    static bool StepForFrame(int engineFrame, float realtimeSinceStartup, float unscaledDelta, float scaledDelta);
    // Back to the state of first use. The game never calls it (the clocks only grow); tests do.
    static void ResetClocks();

    void Update() override;
    const char* TypeName() const override { return "TimeHelper"; }

private:
    static float _lastRealTime;
    static float _secondTime;
    static int _numFramesForSecond;
    static int _fps;
    static int _frameCount;
    static bool _paused;
    static int _lastSteppedFrame;
};

}  // namespace qv
