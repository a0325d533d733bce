#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

// One point of a camera path: where, how turned, when (seconds from the start) and how it eases.
struct SplineNode {
    Vector3 Point;
    Quaternion Rot;
    float Time = 0.0f;
    Vector2 EaseIO;

    SplineNode() = default;
    SplineNode(Vector3 point, Quaternion rot, float time, Vector2 easeIO)
        : Point(point), Rot(rot), Time(time), EaseIO(easeIO) {}
};

}  // namespace qv
