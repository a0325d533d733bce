#pragma once

namespace qv {

// The engine's clock. The engine (and tests) feed it once a frame; everyone else only reads it.
// Values are kept in double inside so that long runs do not lose precision, and read as float.
class Time {
public:
    // Scaled, capped frame time; inside a fixed step it is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative (and NaN) scales clamp to 0: time never runs backwards.
    static void SetTimeScale(float scale);
    // Scaled seconds since start.
    static float Now();
    static float UnscaledNow();
    static float RealtimeSinceStartup();
    // Frames begun so far: 1 during the first frame.
    static int FrameCount();
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    static float MaximumDeltaTime() { return MAXIMUM_DELTA_TIME; }
    static bool InFixedStep();

    // For the engine's frame loop.
    // The scaled delta is min(unscaledDelta, MaximumDeltaTime()) * TimeScale().
    static void BeginFrame(double unscaledDelta, double realtimeNow);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Back to the state before the first frame (time scale 1). For engine resets and tests.
    static void Reset();

    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float MAXIMUM_DELTA_TIME = 0.3333f;
};

}  // namespace qv
