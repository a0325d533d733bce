#pragma once

#include "platform/math/Quaternion.h"

namespace qv {

// Quaternion and easing helpers of the camera splines. Quaternions here are plain four-component
// values: logarithms and exponentials are not unit rotations, so every product is the raw one.
class MathUtils {
public:
    // Ease-in over [0, k1], linear in between, ease-out over [k2, 1]; the identity for (0, 1).
    static float Ease(float t, float k1, float k2);
    // Spherical interpolation, normalised. Nearly opposite inputs go through a perpendicular
    // rotation with every component (w included) weighted, so the result stays a rotation.
    static Quaternion Slerp(Quaternion p, Quaternion q, float t);
    static Quaternion GetQuatSquad(float t, Quaternion q0, Quaternion q1, Quaternion a0, Quaternion a1);
    static Quaternion GetSquadIntermediate(Quaternion q0, Quaternion q1, Quaternion q2);
    static Quaternion GetQuatLog(Quaternion q);
    static Quaternion GetQuatExp(Quaternion q);
    static Quaternion GetQuatConjugate(Quaternion q);
    static float GetQuatLength(Quaternion q);
};

}  // namespace qv
