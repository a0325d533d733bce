#pragma once

#include "platform/math/Vector2.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during this frame. Positions are pixels, y up from the bottom-left.
// A finger that lifted this frame is still listed once, with the phase Ended.
struct Touch {
    int FingerId = 0;            // small number, stable while the finger is down, reused afterwards
    Vector2 Position;
    Vector2 DeltaPosition;       // movement since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};

}  // namespace qv
