#pragma once

#include "foundation/TimeIndex.h"

namespace qv {

// Measures a duration against one of the game's clocks (see TimeHelper). Without a clock "now" is 0.
// Unstarted (duration 0, not running), running, paused (elapsed frozen) or stopped.
class Timer {
public:
    // A positive duration starts the timer at once (against no clock yet, so its start times are 0).
    explicit Timer(float duration = 0.0f);

    // A duration of exactly 0 leaves the timer not running.
    void Start(float duration);
    void SetTimeIndex(TimeIndex* time) { _time = time; }
    // Restarts the same duration.
    void Reset();
    void Pause();
    void Resume();
    void Stop() { _running = false; }

    float CurrentTime() const { return _time != nullptr ? _time->CurrentTime : 0.0f; }
    bool Running() const { return _running; }
    float StartTime() const { return _originalStartTime; }
    float Elapsed() const;
    // Strictly greater: a timer read exactly at its duration has not expired yet.
    bool Expired() const;
    float TimeRemaining() const;
    // 0..1 progress for fades and slides; never above 1.
    float ElapsedFraction() const;

private:
    TimeIndex* _time = nullptr;
    float _startTime = 0;
    float _previousElapsed = 0;  // accumulated before the current running stretch
    float _originalStartTime = 0;
    bool _running = false;
    float _duration = 0;
};

}  // namespace qv
