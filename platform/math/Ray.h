#pragma once

#include "platform/math/Vector3.h"

namespace qv {

// A half-line. The direction is normalised on construction (a zero direction stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace qv
