/*
 * Computes the matrix that takes world points into a decal box and the axis-aligned world box
 * around it. Both take half sizes without their sign, so a negative size or aspect covers the same
 * box.
 */
#include "platform/render/ProjectorVolume.h"

#include <cmath>

namespace qv {

namespace {

float HalfWidth(const ProjectorVolume& p) { return std::fabs(p.OrthographicSize * p.AspectRatio); }
float HalfHeight(const ProjectorVolume& p) { return std::fabs(p.OrthographicSize); }

}  // namespace

Matrix4x4 ProjectorVolume::WorldToProjector() const {
    const Quaternion inverse = Quaternion::Inverse(Rotation);
    Matrix4x4 toLocal = Matrix4x4::Rotate(inverse);
    // Inverts a pose that turns and then moves: the negated position has to be turned by the
    // inverse rotation too.
    const Vector3 t = inverse * (Position * -1.0f);
    toLocal(0, 3) = t.x;
    toLocal(1, 3) = t.y;
    toLocal(2, 3) = t.z;

    // The tiny minimum keeps a flat box from dividing by zero below.
    const float hw = HalfWidth(*this) > 1e-6f ? HalfWidth(*this) : 1e-6f;
    const float hh = HalfHeight(*this) > 1e-6f ? HalfHeight(*this) : 1e-6f;
    const float depth = FarClip - NearClip > 1e-6f ? FarClip - NearClip : 1e-6f;
    Matrix4x4 toBox = Matrix4x4::Identity();
    // With a half width of 2, local x of -2, 0 and 2 becomes 0, 0.5 and 1.
    toBox(0, 0) = 0.5f / hw;
    toBox(0, 3) = 0.5f;
    toBox(1, 1) = 0.5f / hh;
    toBox(1, 3) = 0.5f;
    toBox(2, 2) = 1.0f / depth;
    toBox(2, 3) = -NearClip / depth;
    return toBox * toLocal;
}

Bounds ProjectorVolume::WorldBounds() const {
    const float hw = HalfWidth(*this);
    const float hh = HalfHeight(*this);
    Bounds local;
    local.SetMinMax(Vector3(-hw, -hh, NearClip), Vector3(hw, hh, FarClip > NearClip ? FarClip : NearClip));
    return TransformBounds(local, Matrix4x4::TRS(Position, Rotation, Vector3::One()));
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // Absolute values add up the worst case over all corners, so a quarter turn about z swaps
        // the x and y extents.
        extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    }
    Bounds world;
    world.center = c;
    world.extents = extents;
    return world;
}

}  // namespace qv
