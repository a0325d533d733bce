/*
 * Points a Timer at TimeHelper::RealTime before starting it with the given duration.
 */
#include "foundation/RealTimer.h"

#include "foundation/TimeHelper.h"

namespace qv {

RealTimer::RealTimer(float duration) : Timer(0.0f) {
    SetTimeIndex(&TimeHelper::RealTime);
    Start(duration);
}

}  // namespace qv
