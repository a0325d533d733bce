#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace qv {

// A rotation. Angles are degrees; Euler angles are applied z first, then x, then y (roll, pitch, yaw), so
// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward). Positive angles about an
// axis follow this left-handed space: AngleAxis(90, Up) turns Forward into Right, AngleAxis(90, Right)
// turns Forward into Down.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // A default rotation is the identity, not the unusable all-zero quaternion.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // The rotation whose +z is forward and whose +y is as close to up as it can be. A zero forward gives the
    // identity; an up along forward is ignored (the shortest turn from +z to forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation taking the direction from onto the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Spherical blend along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // The inverse rotation; the all-zero quaternion has none and gives the identity.
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two unit rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);

    // Degrees about x, y and z, each in [0, 360), such that Euler(EulerAngles()) is this rotation. At a
    // pitch of +-90 degrees the roll is folded into the yaw and z reads 0.
    Vector3 EulerAngles() const;
    // Angle in degrees [0, 360] and unit axis; the identity gives 0 about +x.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Unit length; a (near) zero quaternion gives the identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
};

// Rotation composition: (a * b) * v == a * (b * v), that is b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,  //
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,  //
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,  //
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the unit quaternion q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Approximate: the same rotation within about 0.16 degrees (q and -q are the same rotation).
inline bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace qv
