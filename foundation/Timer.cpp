/*
 * Computes elapsed time on demand from a start time and a total saved at each pause, so a timer
 * needs no update of its own.
 */
#include "foundation/Timer.h"

#include <algorithm>

namespace qv {

Timer::Timer(float duration) {
    if (duration > 0) Start(duration);
}

void Timer::Start(float duration) {
    _duration = duration;
    // A negative duration runs too, but Expired stays false for it.
    _running = duration != 0;
    _startTime = _originalStartTime = CurrentTime();
    _previousElapsed = 0;
}

void Timer::Reset() {
    _running = true;
    _startTime = _originalStartTime = CurrentTime();
    _previousElapsed = 0;
}

void Timer::Pause() {
    if (!_running) return;
    // Started at 10, paused at 12 and resumed at 20, the timer reads 2 + 1 = 3 at 21.
    _previousElapsed += CurrentTime() - _startTime;
    _running = false;
}

void Timer::Resume() {
    if (_running) return;
    _running = true;
    _startTime = CurrentTime();
}

float Timer::Elapsed() const {
    if (!_running) return _previousElapsed;
    return _previousElapsed + (CurrentTime() - _startTime);
}

bool Timer::Expired() const { return _duration > 0 && Elapsed() > _duration; }

float Timer::TimeRemaining() const {
    if (_duration <= 0) return 0;
    return std::max(0.0f, _duration - Elapsed());
}

float Timer::ElapsedFraction() const {
    if (_duration <= 0) return 0;
    return std::min(1.0f, Elapsed() / _duration);
}

}  // namespace qv
