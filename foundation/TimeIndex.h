#pragma once

namespace qv {

// One of the game's clocks. Shared by reference: timers hold a pointer to the clock they measure against.
struct TimeIndex {
    float CurrentTime = 0;  // seconds since the clock was created, advanced by its steps
    float DeltaTime = 0;    // seconds of the last step
};

}  // namespace qv
