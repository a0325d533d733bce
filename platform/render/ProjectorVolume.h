#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

// The box an orthographic decal projector covers: it looks along its forward axis, OrthographicSize is
// half the box's height, AspectRatio its width over height, and it reaches from NearClip to FarClip.
struct ProjectorVolume {
    Vector3 Position;
    Quaternion Rotation = Quaternion::Identity();
    float OrthographicSize = 1.0f;
    float AspectRatio = 1.0f;
    float NearClip = 0.1f;
    float FarClip = 100.0f;

    // World to the box's texture space: x and y are the decal's u and v (0..1 across the box, v up
    // along the projector's up axis), z is 0 at the near and 1 at the far plane.
    Matrix4x4 WorldToProjector() const;
    Bounds WorldBounds() const;
};

// The world-space box around a local box carried by a transform matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& objectToWorld);

}  // namespace qv
