/*
 * Puts a Timer on TimeHelper::GameTime and starts it only for a positive duration.
 */
#include "foundation/GameTimer.h"

#include "foundation/TimeHelper.h"

namespace qv {

GameTimer::GameTimer(float duration) : Timer(0.0f) {
    SetTimeIndex(&TimeHelper::GameTime);
    if (duration > 0) Start(duration);
}

}  // namespace qv
