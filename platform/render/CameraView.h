#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace qv {

// A perspective camera as plain numbers: where it is, where it looks, and the pixel rectangle it draws
// into (y up from the bottom-left). It does the camera's projections so that they work without a scene.
// Screen points are pixels; viewport points are 0..1 over the camera's rectangle; the z of a screen or
// viewport point is the distance in front of the camera along its forward axis.
struct CameraView {
    Vector3 Position;
    Quaternion Rotation = Quaternion::Identity();
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    Rect PixelRect = Rect(0, 0, 1, 1);

    float Aspect() const;
    Vector3 Forward() const { return Rotation * Vector3::Forward(); }
    Vector3 Up() const { return Rotation * Vector3::Up(); }
    Vector3 Right() const { return Rotation * Vector3::Right(); }

    // World to the camera's own left-handed space (x right, y up, z forward).
    Matrix4x4 WorldToCamera() const;
    // Camera space to clip space as the GPU takes it: w is the distance ahead, depth -1 at the near
    // plane and +1 at the far plane.
    Matrix4x4 Projection() const;
    Matrix4x4 WorldToClip() const { return Projection() * WorldToCamera(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // False when the world-space box lies wholly outside the view volume.
    bool IsVisible(const Bounds& worldBounds) const;
};

}  // namespace qv
