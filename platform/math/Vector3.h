/*
 * Supplies the float triple for 3D positions and directions, with the interpolation, projection,
 * angle and spring functions built on it. The short members are written inside the struct; the
 * longer ones are only declared there and defined after the free operators, which they use.
 * Directions pass through Normalized, whose exact zero result for very short input is what later
 * code tests to pick a fallback. Apart from the mutating members, only SmoothDamp and
 * OrthoNormalize write to their arguments; SmoothDamp expects the same velocity variable on every
 * call for one motion.
 */
#pragma once

#include <cassert>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace qv {

// A point or direction in world space: left-handed, y up, +z forward, +x right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Lifts a 2D vector to the given depth. XY drops z again, so a round trip keeps z only if the
    // caller stores it.
    static constexpr Vector3 FromXY(Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
    constexpr Vector2 XY() const { return {x, y}; }

    // With NDEBUG defined the assert is gone, and every index other than 0 and 1 selects z.
    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Vectors of length <= 1e-5 have no usable direction and give zero, never NaN.
    Vector3 Normalized() const {
        const float length = Magnitude();
        if (length > 1e-5f) return {x / length, y / length, z / length};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) == Forward in this left-handed space, as Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Turns a towards b as directions and blends their lengths.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Turns current towards target by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // The normal must have unit length; Project and ProjectOnPlane accept other lengths, this does
    // not.
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Unsigned angle in degrees; 0 when either vector is too short to have a direction.
    static float Angle(Vector3 from, Vector3 to);
    // Angle signed as a rotation about axis: positive when AngleAxis(+angle, axis) turns from towards to.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The component-wise product has only this name here: unlike Vector2, there is no operator*
    // for two Vector3 values.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Critically damped spring; see Mathf::SmoothDamp. The speed limit applies to the whole vector.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Makes normal unit length and tangent a unit vector perpendicular to it (a zero normal becomes +x, a
    // tangent along the normal is replaced by some perpendicular).
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // The three arguments must be separate variables, since each is overwritten while the others
    // are still needed.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
// Has no guard for s == 0, which yields infinities or NaN; callers in this header test the length
// first.
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

namespace detail {
// Some unit vector perpendicular to the unit vector n.
inline Vector3 AnyPerpendicular(Vector3 n) {
    // Crossing with an axis close to n would give almost nothing to normalise. Below 0.9 the cross
    // product with Right has length of at least about 0.44; otherwise n leans along x and Up is
    // well clear of it. For n = Right the result is Forward.
    const Vector3 other = Mathf::Abs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(n, other).Normalized();
}
}  // namespace detail

// Direction and length are blended separately: (2, 0, 0) and (0, 4, 0) at t = 0.5 give length 3 at
// 45 degrees, about (2.12, 2.12, 0), where a straight blend would give (1, 2, 0).
inline Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // Without a direction there is nothing to turn, and the divisions below would blow up, so the
    // blend is linear.
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    const float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // Within about 0.8 degrees the perpendicular part of dirB is too small to normalise reliably,
    // and a straight blend is practically the same as the arc.
    if (cosine > 0.9999f) return LerpUnclamped(dirA, dirB, t).Normalized() * length;
    // Opposite directions give no plane to turn in; any perpendicular one will do.
    const Vector3 across =
        cosine < -0.9999f ? detail::AnyPerpendicular(dirA) : (dirB - dirA * cosine).Normalized();
    // t scales the angle, so values outside [0, 1] keep turning in the same plane. dirA and across
    // are perpendicular unit vectors, which makes the sum below a unit vector.
    const float angle = Mathf::Acos(cosine) * t;
    return (dirA * Mathf::Cos(angle) + across * Mathf::Sin(angle)) * length;
}

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float distance = to.Magnitude();
    // Also covers a negative step at zero distance, which would otherwise divide by zero. A
    // negative step elsewhere moves away from target.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + to * (maxDistanceDelta / distance);
}

inline Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                      float maxMagnitudeDelta) {
    const float lengthCurrent = current.Magnitude();
    const float lengthTarget = target.Magnitude();
    // A vector with no direction cannot be turned, so the move is a straight line limited by
    // maxMagnitudeDelta alone.
    if (lengthCurrent <= 1e-5f || lengthTarget <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / lengthCurrent;
    const Vector3 to = target / lengthTarget;
    const float angle = Mathf::Acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    // The direction arrives here, but the length may still be on its way, so this is not always
    // target. The zero test keeps the division below valid when maxRadiansDelta is negative.
    if (angle <= maxRadiansDelta || angle == 0.0f) return to * length;
    // The fraction is the allowed part of the whole angle: 0.1 radians out of a right angle
    // (1.571) is t = 0.064.
    return SlerpUnclamped(from, to, maxRadiansDelta / angle).Normalized() * length;
}

// Dividing by the squared length lets onNormal have other than unit length: (3, 4, 0) onto (0, 2,
// 0) gives 8 / 4 = 2 and so (0, 4, 0).
inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = Dot(onNormal, onNormal);
    // A vanishing onNormal gives zero, which makes ProjectOnPlane return v unchanged.
    if (sqrLength < Mathf::Epsilon) return Zero();
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

inline Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Length counts twice here: (0, -1, 0) against (0, 1, 0) gives (0, 1, 0), but against (0, 2,
    // 0) it gives (0, 7, 0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // The clamp absorbs rounding that would take the ratio outside the arc cosine's domain.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis decides only the sign; the size is the full angle between the vectors, not its part
    // about the axis. Forward to Right is 90 about Up and -90 about Down.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    // An infinite maxLength never passes this test, so SmoothDamp can be given an infinite
    // maxSpeed to lift its limit.
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite: a smoothTime of 0 gives 20000.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    // Traced along one axis from 0 at rest to 10, with smoothTime 0.5, deltaTime 0.25 and no speed
    // limit: omega is 4, x is 1, decay 0.368, change and temp are both -10. The velocity becomes
    // 14.7 and the output 10 - 20 * 0.368 = 2.6.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Compares against the real target, not the one shifted by the speed limit, so only true
    // overshoot snaps.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Zero();
    }
    return output;
}

inline void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal.Normalized();
    // The exact comparison works because Normalized returns either a unit vector or exactly zero.
    if (normal.SqrMagnitude() == 0.0f) normal = Right();
    // The normal has to be settled first, as the tangent is flattened against it: normal (0, 5, 0)
    // with tangent (3, 4, 0) gives (0, 1, 0) and (1, 0, 0).
    tangent = ProjectOnPlane(tangent, normal).Normalized();
    if (tangent.SqrMagnitude() == 0.0f) tangent = detail::AnyPerpendicular(normal);
}

inline void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    // Must run first: taking out both projections in one step below is right only once normal and
    // tangent are perpendicular.
    OrthoNormalize(normal, tangent);
    // Keep the binormal on the side it was given; one along the others becomes Cross(normal, tangent).
    binormal = (binormal - Project(binormal, normal) - Project(binormal, tangent)).Normalized();
    if (binormal.SqrMagnitude() == 0.0f) binormal = Cross(normal, tangent).Normalized();
}

}  // namespace qv
