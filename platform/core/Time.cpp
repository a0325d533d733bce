/*
 * Keeps one shared set of clock values that BeginFrame advances and the getters hand back narrowed
 * to float. BeginFixedStep and EndFixedStep bracket a fixed step, during which DeltaTime reports
 * the fixed step instead of the frame's own delta. The state has no locking, so calls belong on
 * one thread.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

struct TimeState {
    double DeltaTime = 0;
    double UnscaledDeltaTime = 0;
    double TimeScale = 1;
    double Now = 0;
    double UnscaledNow = 0;
    double Realtime = 0;
    int FrameCount = 0;
    int FixedDepth = 0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    if (s.FixedDepth > 0) return FIXED_DELTA_TIME;
    return static_cast<float>(s.DeltaTime);
}

float Time::UnscaledDeltaTime() { return static_cast<float>(State().UnscaledDeltaTime); }
float Time::TimeScale() { return static_cast<float>(State().TimeScale); }

void Time::SetTimeScale(float scale) {
    State().TimeScale = (std::isnan(scale) || scale < 0) ? 0.0 : static_cast<double>(scale);
}

float Time::Now() { return static_cast<float>(State().Now); }
float Time::UnscaledNow() { return static_cast<float>(State().UnscaledNow); }
float Time::RealtimeSinceStartup() { return static_cast<float>(State().Realtime); }
int Time::FrameCount() { return State().FrameCount; }
bool Time::InFixedStep() { return State().FixedDepth > 0; }

void Time::BeginFrame(double unscaledDelta, double realtimeNow) {
    TimeState& s = State();
    // A clock that went backwards or a broken delta must not make time run backwards.
    const double unscaled = (std::isnan(unscaledDelta) || unscaledDelta < 0) ? 0.0 : unscaledDelta;
    s.UnscaledDeltaTime = unscaled;
    // The cap comes before the scale: a 2 second hitch at scale 0.5 gives 0.3333 * 0.5, about
    // 0.167, while UnscaledNow still advances by the full 2.
    s.DeltaTime = std::min(unscaled, static_cast<double>(MAXIMUM_DELTA_TIME)) * s.TimeScale;
    s.UnscaledNow += unscaled;
    s.Now += s.DeltaTime;
    if (!std::isnan(realtimeNow)) s.Realtime = std::max(s.Realtime, realtimeNow);
    ++s.FrameCount;
}

void Time::BeginFixedStep() { ++State().FixedDepth; }

void Time::EndFixedStep() {
    TimeState& s = State();
    // An end without a matching begin is ignored, which keeps the depth from going negative.
    if (s.FixedDepth > 0) --s.FixedDepth;
}

void Time::Reset() { State() = TimeState{}; }

}  // namespace qv
