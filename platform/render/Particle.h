#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

// One particle of a ParticleSystem, in the system's simulation space.
struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    Vector3 Rotation3D;  // degrees, applied z, then x, then y
    float StartSize = 1.0f;
    float StartLifetime = 1.0f;
    // Seconds left; an infinite (or the largest float) lifetime never runs out.
    float RemainingLifetime = 1.0f;
    Color StartColor = Color::White();
};

}  // namespace qv
