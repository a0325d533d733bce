#pragma once

#include "platform/core/Behaviour.h"

namespace qv {

// Marks the object the player camera starts a hole from: its spline controller flies the opening,
// or, without one, its position is where the camera first looks.
class CameraTarget : public Behaviour {
public:
    const char* TypeName() const override { return "CameraTarget"; }
};

}  // namespace qv
