#pragma once

#include "foundation/Timer.h"

namespace qv {

// Waits that stop with the game: runs on the game clock. A duration <= 0 leaves it unstarted.
class GameTimer : public Timer {
public:
    explicit GameTimer(float duration = 0.0f);
};

}  // namespace qv
