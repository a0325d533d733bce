#pragma once

#include "foundation/Timer.h"

namespace qv {

// Runs on the game-real clock (unscaled frame time). Always started.
class GameRealTimer : public Timer {
public:
    explicit GameRealTimer(float duration = 0.0f);
};

}  // namespace qv
