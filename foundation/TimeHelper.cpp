/*
 * Advances three shared clocks from the engine's time readings and derives a frame counter and a
 * frames-per-second figure from the same step. Update passes the readings to StepForFrame, which
 * lets one call per engine frame through to Step. All state is static, so every instance works on
 * the same clocks.
 */
#include "foundation/TimeHelper.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace qv {

// Clocks first: the shared timers below bind to them while they are constructed.
TimeIndex TimeHelper::GameTime;
TimeIndex TimeHelper::RealTime;
TimeIndex TimeHelper::GameRealTime;
qv::GameTimer TimeHelper::GameTimer(0.0f);
qv::RealTimer TimeHelper::RealTimer(0.0f);
qv::GameRealTimer TimeHelper::GameRealTimer(0.0f);

float TimeHelper::_lastRealTime = 0;
float TimeHelper::_secondTime = 0;
int TimeHelper::_numFramesForSecond = 0;
int TimeHelper::_fps = 0;
int TimeHelper::_frameCount = 0;
bool TimeHelper::_paused = false;
// Matches no frame number counted up from zero, so the first update steps.
int TimeHelper::_lastSteppedFrame = -1;

namespace {

// Never negative: a time source that went back (an engine reset) must not run the clocks backwards.
float CappedStep(float delta) { return std::clamp(delta, 0.0f, TimeHelper::MaxTimeDelta); }

}  // namespace

void TimeHelper::Step(float realtimeSinceStartup, float unscaledDelta, float scaledDelta) {
    RealTime.DeltaTime = CappedStep(realtimeSinceStartup - _lastRealTime);
    // The baseline takes the full reading, so time cut off by the cap is dropped, not caught up
    // later: from 10.0 to 12.5 the clock gains 0.04.
    _lastRealTime = realtimeSinceStartup;
    RealTime.CurrentTime += RealTime.DeltaTime;

    GameRealTime.DeltaTime = CappedStep(unscaledDelta);
    GameRealTime.CurrentTime += GameRealTime.DeltaTime;

    GameTime.DeltaTime = CappedStep(scaledDelta);
    GameTime.CurrentTime += GameTime.DeltaTime;

    if (scaledDelta > 0) ++_frameCount;

    // Sums capped steps, so slow frames count as 0.04 s each and the figure does not fall below
    // about 25.
    _secondTime += RealTime.DeltaTime;
    ++_numFramesForSecond;
    if (_secondTime >= 1) {
        _fps = _numFramesForSecond;
        _numFramesForSecond = 0;
        // Keeps the remainder for the next second; a step is at most 0.04, so one subtraction is
        // enough.
        _secondTime -= 1;
    }
}

bool TimeHelper::StepForFrame(int engineFrame, float realtimeSinceStartup, float unscaledDelta, float scaledDelta) {
    if (engineFrame == _lastSteppedFrame) return false;
    _lastSteppedFrame = engineFrame;
    Step(realtimeSinceStartup, unscaledDelta, scaledDelta);
    return true;
}

void TimeHelper::ResetClocks() {
    // Assigned in place, so pointers that timers hold to these clocks stay valid.
    GameTime = {};
    RealTime = {};
    GameRealTime = {};
    GameTimer = qv::GameTimer(0.0f);
    RealTimer = qv::RealTimer(0.0f);
    GameRealTimer = qv::GameRealTimer(0.0f);
    _lastRealTime = 0;
    _secondTime = 0;
    _numFramesForSecond = 0;
    _fps = 0;
    _frameCount = 0;
    _paused = false;
    _lastSteppedFrame = -1;
}

void TimeHelper::Update() {
    StepForFrame(Time::FrameCount(), Time::RealtimeSinceStartup(), Time::UnscaledDeltaTime(), Time::DeltaTime());
}

}  // namespace qv
