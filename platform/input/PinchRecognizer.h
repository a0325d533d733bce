#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

namespace qv {

class InputSystem;

// A two-finger pinch in this frame. On a desktop without touches a right-button drag stands in for it:
// the centre follows the mouse and the finger distance stays the same (a pan without zoom); the
// wheel zooms through the mouse scroll delta, which is why it is not folded in here as well.
struct PinchState {
    bool Active = false;         // two fingers (or the right mouse button) are down
    bool Began = false;          // became active this frame
    bool Ended = false;          // stopped this frame (the values are the last ones seen)
    float StartDistance = 0.0f;  // finger distance in pixels when it began
    float Distance = 0.0f;       // finger distance now
    Vector2 Center;              // between the two fingers, pixels with y up

    bool operator==(const PinchState&) const = default;
};

// Reports pinches to whoever subscribes: OnRecognized every frame a pinch is active, OnCompleted in
// the frame it ends. Register it with an input system; it leaves that system when destroyed.
class PinchRecognizer {
public:
    PinchRecognizer() = default;
    ~PinchRecognizer();
    PinchRecognizer(const PinchRecognizer&) = delete;
    PinchRecognizer& operator=(const PinchRecognizer&) = delete;

    Event<PinchRecognizer&> OnRecognized;
    Event<PinchRecognizer&> OnCompleted;

    const PinchState& State() const { return _state; }
    float StartDistance() const { return _state.StartDistance; }
    float Distance() const { return _state.Distance; }
    Vector2 Location() const { return _state.Center; }

private:
    friend class InputSystem;
    void Feed(const PinchState& state);

    PinchState _state;
    InputSystem* _system = nullptr;
};

}  // namespace qv
