#pragma once

#include <cassert>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace qv {

// A 4x4 transform acting on column vectors (M * v), stored column-major: element (row, col) is
// m[col * 4 + row], so m[12..14] hold the translation. It knows nothing of a graphics API; render/ converts
// the projection conventions.
struct Matrix4x4 {
    float m[16] = {};  // all zero by default

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }

    Vector4 GetColumn(int col) const {
        assert(col >= 0 && col < 4);
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    Vector4 GetRow(int row) const {
        assert(row >= 0 && row < 4);
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    void SetColumn(int col, Vector4 v) {
        assert(col >= 0 && col < 4);
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    void SetRow(int row, Vector4 v) {
        assert(row >= 0 && row < 4);
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Scale first, then rotate, then translate: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Projection for a camera at the origin looking down +z (left-handed, y up): points at z = near map to
    // depth -1 and points at z = far to +1, with clip w = z. fovY is the vertical field of view in degrees.
    // Degenerate input (fov or aspect <= 0, near == far) gives the identity.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the box [left, right] x [bottom, top] x [zNear, zFar] onto [-1, 1]^3,
    // same axes as Perspective. An empty box gives the identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The object-to-world matrix of something at from looking at to (not a view matrix; its Inverse is).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    float Determinant() const;
    // A singular (or non-finite) matrix has no inverse and gives the zero matrix, never NaN.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    // Full transform with the projective divide; a point mapped to w == 0 is returned undivided.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (the bottom row is taken as 0 0 0 1).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],  //
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],  //
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,  //
                m[1] * v.x + m[5] * v.y + m[9] * v.z,  //
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            r.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] +
                                 a.m[8 + row] * b.m[col * 4 + 2] + a.m[12 + row] * b.m[col * 4 + 3];
        }
    }
    return r;
}

constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

}  // namespace qv
