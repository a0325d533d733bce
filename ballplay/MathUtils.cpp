/*
 * Supplies the easing curve and the quaternion interpolation for smooth paths through several
 * rotations. GetSquadIntermediate makes a control rotation at each key by way of logarithm and
 * exponential, and GetQuatSquad blends two keys with their two control rotations through three
 * calls of Slerp.
 */
#include "ballplay/MathUtils.h"

#include <cmath>

namespace qv {

namespace {

constexpr float PI_F = 3.14159265358979f;

Quaternion Scaled(Quaternion q, float s) { return Quaternion(q.x * s, q.y * s, q.z * s, q.w * s); }

Quaternion Sum(Quaternion a, Quaternion b) { return Quaternion(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }

// A sum that cancels to almost nothing, or holds NaN or infinity, has no usable direction, so the
// identity is returned instead of a division by zero.
Quaternion NormalisedOrIdentity(Quaternion q) {
    const float length = MathUtils::GetQuatLength(q);
    if (!(length > 1e-6f) || !std::isfinite(length)) return Quaternion::Identity();
    return Scaled(q, 1.0f / length);
}

}  // namespace

float MathUtils::Ease(float t, float k1, float k2) {
    // The unscaled distance of the whole curve; dividing by it makes the curve end at 1. For k1 =
    // 0.3 and k2 = 0.7 it is 0.191 + 0.4 + 0.191 = 0.782, and t = 0.5 gives (0.191 + 0.2) / 0.782
    // = 0.5.
    const float f = k1 * 2.0f / PI_F + k2 - k1 + (1.0f - k2) * 2.0f / PI_F;
    if (!(std::abs(f) > 1e-6f)) return t;
    float s = 0.0f;
    if (t < k1) {
        s = k1 * (2.0f / PI_F) * (std::sin((t / k1) * PI_F / 2.0f - PI_F / 2.0f) + 1.0f);
    } else if (t < k2) {
        s = 2.0f * k1 / PI_F + t - k1;
    } else if (k2 < 1.0f) {
        s = 2.0f * k1 / PI_F + k2 - k1 + (1.0f - k2) * (2.0f / PI_F) * std::sin(((t - k2) / (1.0f - k2)) * PI_F / 2.0f);
    } else {
        // The ease-out part is empty: past its start the curve simply goes on.
        s = 2.0f * k1 / PI_F + t - k1;
    }
    return s / f;
}

Quaternion MathUtils::Slerp(Quaternion p, Quaternion q, float t) {
    const float c = Quaternion::Dot(p, q);
    if (1.0f + c > 0.00001f) {
        float wp = 1.0f - t;
        float wq = t;
        // For nearly equal inputs sinOmega goes to 0, so the plain linear weights stay. This also
        // keeps acos away from a dot product that rounding pushed above 1.
        if (1.0f - c > 0.00001f) {
            const float omega = std::acos(c);
            const float sinOmega = std::sin(omega);
            wp = std::sin((1.0f - t) * omega) / sinOmega;
            wq = std::sin(t * omega) / sinOmega;
        }
        return NormalisedOrIdentity(Sum(Scaled(p, wp), Scaled(q, wq)));
    }
    // Nearly opposite: turn through a rotation perpendicular to p; all four components take part.
    const float a = std::sin((1.0f - t) * PI_F / 2.0f);
    const float b = std::sin(t * PI_F / 2.0f);
    const Quaternion perpendicular(-p.y, p.x, -p.w, p.z);
    return NormalisedOrIdentity(Sum(Scaled(p, a), Scaled(perpendicular, b)));
}

Quaternion MathUtils::GetQuatSquad(float t, Quaternion q0, Quaternion q1, Quaternion a0, Quaternion a1) {
    // The blend weight is 0 at both ends and 0.5 in the middle, so the curve passes through q0 and
    // q1 and is merely drawn towards a0 and a1.
    return Slerp(Slerp(q0, q1, t), Slerp(a0, a1, t), 2.0f * t * (1.0f - t));
}

Quaternion MathUtils::GetSquadIntermediate(Quaternion q0, Quaternion q1, Quaternion q2) {
    const Quaternion c = GetQuatConjugate(q1);
    const Quaternion l0 = GetQuatLog(c * q0);
    const Quaternion l2 = GetQuatLog(c * q2);
    return q1 * GetQuatExp(Scaled(Sum(l0, l2), -0.25f));
}

Quaternion MathUtils::GetQuatLog(Quaternion q) {
    Quaternion result(q.x, q.y, q.z, 0.0f);
    // acos is defined just up to 1; at or beyond it the vector part is kept unscaled.
    if (std::abs(q.w) < 1.0f) {
        const float angle = std::acos(q.w);
        const float sinAngle = std::sin(angle);
        if (std::abs(sinAngle) > 0.0001f) {
            const float k = angle / sinAngle;
            result.x *= k;
            result.y *= k;
            result.z *= k;
        }
    }
    return result;
}

Quaternion MathUtils::GetQuatExp(Quaternion q) {
    const float a = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const float sinA = std::sin(a);
    Quaternion result(q.x, q.y, q.z, std::cos(a));
    if (std::abs(sinA) > 0.0001f) {
        const float k = sinA / a;
        result.x *= k;
        result.y *= k;
        result.z *= k;
    }
    return result;
}

Quaternion MathUtils::GetQuatConjugate(Quaternion q) { return Quaternion(-q.x, -q.y, -q.z, q.w); }

float MathUtils::GetQuatLength(Quaternion q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

}  // namespace qv
