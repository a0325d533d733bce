/*
 * Converts points between world, viewport and screen space, and builds the matrices for drawing
 * and culling. Screen conversions pass through viewport space, and both directions use the same
 * half-angle tangent and aspect, so one undoes the other. The distance ahead travels along in z,
 * which is what makes the way back to the world possible.
 */
#include "platform/render/CameraView.h"

#include <cmath>

namespace qv {

namespace {

float TanHalfFov(float fovDegrees) {
    float fov = fovDegrees;
    // FieldOfView is a public field that can hold any value, so it is limited here at the point of
    // use. The negated test sends NaN to the lower limit as well.
    if (!(fov > 1e-3f)) fov = 1e-3f;
    if (fov > 179.0f) fov = 179.0f;
    return std::tan(fov * 0.5f * Mathf::Deg2Rad);
}

}  // namespace

float CameraView::Aspect() const {
    // An empty rectangle counts as square, which keeps Projection from dividing by zero.
    return PixelRect.height > 0.0f && PixelRect.width > 0.0f ? PixelRect.width / PixelRect.height : 1.0f;
}

Matrix4x4 CameraView::WorldToCamera() const {
    // The inverse of a rotation and translation, built directly so no general inverse is needed.
    const Quaternion inverse = Quaternion::Inverse(Rotation);
    Matrix4x4 m = Matrix4x4::Rotate(inverse);
    // Undoing "rotate, then move" means moving back first and rotating after, so the negated
    // position has to be rotated too before it becomes the last column.
    const Vector3 t = inverse * (Position * -1.0f);
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Matrix4x4 CameraView::Projection() const {
    const float f = 1.0f / TanHalfFov(FieldOfView);
    const float n = NearClip;
    // A far plane at or before the near one would make fa - n zero or negative, so one 0.001 past
    // the near plane takes its place.
    const float fa = FarClip > NearClip ? FarClip : NearClip + 1e-3f;
    // The camera looks along +z; after the divide, x and y are OpenGL's normalised device coordinates
    // (y up) and the winding seen on screen is the winding seen in the world.
    Matrix4x4 p;
    p(0, 0) = f / Aspect();
    p(1, 1) = f;
    // With n = 1 and fa = 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1.
    p(2, 2) = (fa + n) / (fa - n);
    p(2, 3) = -2.0f * fa * n / (fa - n);
    p(3, 2) = 1.0f;
    return p;
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = WorldToCamera().MultiplyPoint3x4(world);
    const float t = TanHalfFov(FieldOfView);
    float z = c.z;
    // A point level with the camera gets huge coordinates instead of a division by zero. The
    // returned z is still the true distance; when it is negative the point is behind the camera,
    // and its x and y come out mirrored.
    if (std::fabs(z) < 1e-20f) z = z < 0.0f ? -1e-20f : 1e-20f;
    const float ndcX = c.x / (z * t * Aspect());
    const float ndcY = c.y / (z * t);
    return Vector3((ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, c.z);
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewport) const {
    const float t = TanHalfFov(FieldOfView);
    const float d = viewport.z;
    // Scales the offset from the centre by the view's half size at distance d: x = 0.5 gives 0,
    // and x = 1 gives t * Aspect() * d, the right edge.
    const Vector3 local((viewport.x * 2.0f - 1.0f) * t * Aspect() * d, (viewport.y * 2.0f - 1.0f) * t * d, d);
    return Position + Rotation * local;
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 screen) const {
    const float w = PixelRect.width > 0.0f ? PixelRect.width : 1.0f;
    const float h = PixelRect.height > 0.0f ? PixelRect.height : 1.0f;
    return Vector3((screen.x - PixelRect.x) / w, (screen.y - PixelRect.y) / h, screen.z);
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 viewport) const {
    return Vector3(PixelRect.x + viewport.x * PixelRect.width, PixelRect.y + viewport.y * PixelRect.height,
                   viewport.z);
}

Ray CameraView::ViewportPointToRay(Vector3 viewport) const {
    // The direction is taken from the camera through this point, so NearClip must not be zero, or
    // the two would coincide.
    const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, NearClip));
    return Ray(onNear, onNear - Position);
}

Ray CameraView::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool CameraView::IsVisible(const Bounds& worldBounds) const {
    // Planes from the rows of the clip matrix: a box is out when all its corners fail one plane.
    const Matrix4x4 m = WorldToClip();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when x, y and z each lie between -w and w. Row 3 plus row 0 gives w + x,
    // row 3 minus row 0 gives w - x, and both are non-negative inside.
    const Vector4 planes[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
    };
    const Vector3 c = worldBounds.center;
    const Vector3 e = worldBounds.extents;
    for (const Vector4& p : planes) {
        const float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        const float radius = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        // The sum belongs to the corner furthest along the plane's normal, so a negative value
        // puts the whole box outside. The planes need no normalising, as both terms scale alike. A
        // box beyond a corner of the volume can pass all six tests and count as visible.
        if (distance + radius < 0.0f) return false;
    }
    return true;
}

}  // namespace qv
