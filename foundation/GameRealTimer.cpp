/*
 * Puts a Timer on TimeHelper::GameRealTime and starts it, even for a zero duration.
 */
#include "foundation/GameRealTimer.h"

#include "foundation/TimeHelper.h"

namespace qv {

GameRealTimer::GameRealTimer(float duration) : Timer(0.0f) {
    SetTimeIndex(&TimeHelper::GameRealTime);
    Start(duration);
}

}  // namespace qv
