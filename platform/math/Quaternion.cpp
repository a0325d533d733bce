#include "platform/math/Quaternion.h"

namespace qv {

namespace {

// AngleAxis for an axis already known to be unit length.
Quaternion AboutUnitAxis(float degrees, Vector3 axis) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

// The quaternion of a rotation matrix given by its unit columns (Shepperd's method: divide by the largest
// of the four candidates so that no case loses precision).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Degrees wrapped into [0, 360); a tiny negative angle becomes 0 rather than a rounded-up 360.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d = 0.0f;
    return d + 0.0f;  // turns -0 into +0
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f) return Identity();
    return AboutUnitAxis(degrees, unit);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AboutUnitAxis(y, Vector3::Up()) * AboutUnitAxis(x, Vector3::Right()) *
           AboutUnitAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // The rotation matrix elements that R = Ry(b) * Rx(a) * Rz(c) pins down:
    //   m12 = -sin a, (m10, m11) = cos a * (sin c, cos c), (m00, m20) = (cos b, -sin b) once c is undone.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m21 = 2.0f * (q.y * q.z + q.w * q.x);

    const float cosPitch = Mathf::Sqrt(m10 * m10 + m11 * m11);
    const float pitch = Mathf::Atan2(-m12, cosPitch);
    // Looking straight up or down, roll and yaw turn about the same axis: give it all to the yaw.
    const float roll = cosPitch < 1e-5f ? 0.0f : Mathf::Atan2(m10, m11);
    // Yaw from the first column with the roll taken out, so that it stays consistent with the roll even
    // when the pitch is close to +-90 and (m10, m11) is mostly rounding noise.
    const float cr = Mathf::Cos(roll);
    const float sr = Mathf::Sin(roll);
    const float yaw = Mathf::Atan2(-(m20 * cr - m21 * sr), m00 * cr - m01 * sr);
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    const Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::Forward(), f);
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -0.999999f) return AboutUnitAxis(180.0f, detail::AnyPerpendicular(a));
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    const Vector3 axis = Vector3::Cross(a, b);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {  // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    if (cosine < 0.9995f) {  // nearly equal rotations blend linearly, where sin(angle) would be ~0
        const float angle = Mathf::Acos(cosine);
        const float s = Mathf::Sin(angle);
        wa = Mathf::Sin((1.0f - t) * angle) / s;
        wb = Mathf::Sin(t * angle) / s;
    }
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .Normalized();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const float s = 1.0f - t;
    return Quaternion(s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    if (!(sqrLength > 0.0f) || !std::isfinite(1.0f / sqrLength)) return Identity();
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (cosine > 1.0f - 1e-6f) return 0.0f;
    return Mathf::Acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    degrees = 2.0f * Mathf::Acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    if (s < 1e-6f) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::Normalized() const {
    const float length = Mathf::Sqrt(Dot(*this, *this));
    if (!(length > 1e-15f) || !std::isfinite(length)) return Identity();
    return {x / length, y / length, z / length, w / length};
}

}  // namespace qv
