/*
 * Passes a frame's pinch on to subscribers and unregisters the recogniser on destruction.
 */
#include "platform/input/PinchRecognizer.h"

#include "platform/input/InputSystem.h"

namespace qv {

PinchRecognizer::~PinchRecognizer() {
    if (_system != nullptr) _system->RemovePinchRecognizer(this);
}

void PinchRecognizer::Feed(const PinchState& state) {
    // Stored first, so handlers reading the recogniser see this frame.
    _state = state;
    if (state.Active) OnRecognized.Invoke(*this);
    if (state.Ended) OnCompleted.Invoke(*this);
}

}  // namespace qv
