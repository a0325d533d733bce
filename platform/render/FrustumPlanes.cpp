#include "platform/render/FrustumPlanes.h"

#include <cmath>

namespace qv {

namespace {

// a * x + b * y + c * z + d >= 0 inside, scaled so that (a, b, c) is a unit normal.
Plane FromCoefficients(Vector4 coefficients) {
    Plane plane;
    const Vector3 n = coefficients.XYZ();
    const float length = n.Magnitude();
    if (!(length > 0.0f)) {
        plane.normal = Vector3::Zero();
        plane.distance = coefficients.w;
        return plane;
    }
    plane.normal = n / length;
    plane.distance = coefficients.w / length;
    return plane;
}

}  // namespace

FrustumPlaneSet CalculateFrustumPlanes(const Matrix4x4& worldToClip) {
    // Each side of the clip cube is w + row or w - row of the matrix applied to the point.
    const Vector4 x = worldToClip.GetRow(0);
    const Vector4 y = worldToClip.GetRow(1);
    const Vector4 z = worldToClip.GetRow(2);
    const Vector4 w = worldToClip.GetRow(3);
    FrustumPlaneSet planes;
    planes[static_cast<size_t>(FrustumPlane::Left)] = FromCoefficients(w + x);
    planes[static_cast<size_t>(FrustumPlane::Right)] = FromCoefficients(w - x);
    planes[static_cast<size_t>(FrustumPlane::Bottom)] = FromCoefficients(w + y);
    planes[static_cast<size_t>(FrustumPlane::Top)] = FromCoefficients(w - y);
    planes[static_cast<size_t>(FrustumPlane::Near)] = FromCoefficients(w + z);
    planes[static_cast<size_t>(FrustumPlane::Far)] = FromCoefficients(w - z);
    return planes;
}

bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    const Vector3 c = bounds.center;
    const Vector3 e = bounds.extents;
    for (const Plane& plane : planes) {
        // The box's corner furthest along the normal is `radius` beyond its centre.
        const Vector3 n = plane.normal;
        const float radius = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
        if (plane.GetDistanceToPoint(c) + radius < 0.0f) return false;
    }
    return true;
}

}  // namespace qv
