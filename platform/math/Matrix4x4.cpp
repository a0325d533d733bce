/*
 * Builds transform and projection matrices and implements the operations too long for the header.
 * All of it assumes column vectors and column-major storage, whether through (row, col) access or
 * raw indices into m. Determinant and Inverse share one set of 2x2 minors, so both judge
 * singularity by the same value. Degenerate input gives a fixed fallback: the identity for
 * projections, the zero matrix for an inverse.
 */
#include "platform/math/Matrix4x4.h"

namespace qv {

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = Identity();
    // The fourth column is multiplied by w, so points (w = 1) move and directions (w = 0) do not.
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The columns are the images of the axes, which keeps this consistent with Quaternion * Vector3.
    const Vector3 right = q * Vector3::Right();
    const Vector3 up = q * Vector3::Up();
    const Vector3 forward = q * Vector3::Forward();
    return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    return {{s.x, 0.0f, 0.0f, 0.0f}, {0.0f, s.y, 0.0f, 0.0f}, {0.0f, 0.0f, s.z, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

// Equals Translate * Rotate * Scale without the two matrix products, since scaling each rotated
// axis has the same effect as scaling first. With no rotation, scale (2, 1, 1) and position (5, 0,
// 0), the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 right = rotation * Vector3::Right() * scale.x;
    const Vector3 up = rotation * Vector3::Up() * scale.y;
    const Vector3 forward = rotation * Vector3::Forward() * scale.z;
    return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float tanHalf = Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Both angle tests are needed: 200 degrees is positive but has a negative half-angle tangent,
    // and -200 degrees has a positive one. The negated comparisons reject NaN as well.
    if (!(fovYDegrees > 0.0f) || !(aspect > 0.0f) || zNear == zFar || !(tanHalf > 0.0f)) return Identity();
    const float f = 1.0f / tanHalf;
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 this row computes 2z - 3: z = 1 gives -1 over w = 1, and z = 3 gives 3
    // over w = 3, so depths -1 and +1.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies z into w for the later divide; (3, 3) must stay 0, as the default constructor leaves
    // it.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) return Identity();
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // Shifts the box centre to 0 after scaling: left 0 and right 10 give 0.2x - 1, which takes 0
    // to -1 and 10 to 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

namespace {

// The 2x2 minors of the bottom two and top two rows that both the determinant and the inverse use
// (Laplace expansion by complementary minors).
struct Minors {
    // s comes from rows 0 and 1, c from rows 2 and 3. In both, indices 0 to 5 stand for the column
    // pairs 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] cover complementary columns.
    float s[6];
    float c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    auto e = [&a](int row, int col) { return a.m[col * 4 + row]; };
    Minors n{};
    n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

// Each product pairs complementary columns, with a minus for 02 with 13 and for 13 with 02. For
// the identity only s[0] * c[5] = 1 remains.
float DeterminantOf(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Matrix4x4::Determinant() const { return DeterminantOf(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const float det = DeterminantOf(n);
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    const float inv = 1.0f / det;
    // A tiny determinant can pass the zero test and still have a reciprocal beyond float range:
    // 1e-39 would give 1e39.
    if (!std::isfinite(inv)) return Zero();
    auto e = [this](int row, int col) { return m[col * 4 + row]; };
    const float* s = n.s;
    const float* c = n.c;
    Matrix4x4 r;
    // Each entry is a cofactor from the transposed position, divided by the determinant. Columns 0
    // and 1 of the result use c, columns 2 and 3 use s. For Scale (2, 4, 5), c[5] is 5 and the
    // determinant 40, so this entry is 4 * 5 / 40 = 0.5.
    r(0, 0) = (e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * inv;
    r(0, 1) = (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * inv;
    r(0, 2) = (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * inv;
    r(0, 3) = (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * inv;
    r(1, 0) = (-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * inv;
    r(1, 1) = (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * inv;
    r(1, 2) = (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * inv;
    r(1, 3) = (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * inv;
    r(2, 0) = (e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * inv;
    r(2, 1) = (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * inv;
    r(2, 2) = (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * inv;
    r(2, 3) = (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * inv;
    r(3, 0) = (-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * inv;
    r(3, 1) = (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * inv;
    r(3, 2) = (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * inv;
    r(3, 3) = (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * inv;
    // A finite determinant does not rule out overflow in single entries, and one bad entry
    // discards the whole result.
    for (float v : r.m) {
        if (!std::isfinite(v)) return Zero();
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 h = *this * Vector4(p, 1.0f);
    // For a Perspective matrix w is the point's z, so this covers points in the camera's own
    // plane. For affine matrices w stays 1 and the divide changes nothing.
    if (h.w == 0.0f) return h.XYZ();
    return h.XYZ() / h.w;
}

}  // namespace qv
