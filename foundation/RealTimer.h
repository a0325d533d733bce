#pragma once

#include "foundation/Timer.h"

namespace qv {

// Interface fades and slides that go on while the game is paused: runs on the real clock. Always started.
class RealTimer : public Timer {
public:
    explicit RealTimer(float duration = 0.0f);
};

}  // namespace qv
