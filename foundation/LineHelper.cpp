#include "foundation/LineHelper.h"

#include <algorithm>

#include "foundation/MathHelper.h"
#include "platform/math/Mathf.h"

namespace qv {

bool LineHelper::LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec,
                                       Vector3 planeNormal, Vector3 planePoint) {
    intersection = Vector3::Zero();
    const float den = Vector3::Dot(lineVec, planeNormal);
    if (den == 0.0f) return false;
    // t is measured in lengths of lineVec, so stepping along lineVec itself (not its unit direction)
    // lands on the plane whatever its length.
    const float t = Vector3::Dot(planePoint - linePoint, planeNormal) / den;
    intersection = linePoint + lineVec * t;
    return true;
}

float LineHelper::SignedDistancePlanePoint(Vector3 planeNormal, Vector3 planePoint, Vector3 point) {
    return Vector3::Dot(planeNormal, point - planePoint);
}

Vector3 LineHelper::ProjectPointOnPlane(Vector3 planeNormal, Vector3 planePoint, Vector3 point) {
    const float distance = SignedDistancePlanePoint(planeNormal, planePoint, point);
    return point + MathHelper::SetVectorLength(planeNormal, -distance);
}

float LineHelper::DistanceBetweenPointAndLineSegment(Vector3 point, Vector3 lineEndPoint1, Vector3 lineEndPoint2) {
    const Vector3 v = lineEndPoint2 - lineEndPoint1;
    const float c1 = Vector3::Dot(point - lineEndPoint1, v);
    if (c1 <= 0.0f) return Vector3::Distance(point, lineEndPoint1);
    const float c2 = Vector3::Dot(v, v);
    if (c1 >= c2) return Vector3::Distance(point, lineEndPoint2);
    return Vector3::Distance(point, lineEndPoint1 + v * (c1 / c2));
}

Vector3 LineHelper::LineIntersect(Vector3 p1, Vector3 p2, Vector3 q1, Vector3 q2) {
    const float a1 = p2.z - p1.z;
    const float b1 = p1.x - p2.x;
    const float c1 = a1 * p1.x + b1 * p1.z;
    const float a2 = q2.z - q1.z;
    const float b2 = q1.x - q2.x;
    const float c2 = a2 * q1.x + b2 * q1.z;
    const float det = a1 * b2 - a2 * b1;
    if (MathHelper::FloatEquals(det, 0.0f)) return Vector3::Zero();
    return {(b2 * c1 - b1 * c2) / det, 0.0f, (a1 * c2 - a2 * c1) / det};
}

bool LineHelper::LineIntersect(Vector3 point1, Vector3 point2, Vector3 point3, Vector3 point4, bool firstIsSegment,
                               bool secondIsSegment, Vector3& point) {
    point = Vector3::Zero();
    const float dx = point2.x - point1.x;
    const float dz = point2.z - point1.z;
    const float ex = point4.x - point3.x;
    const float ez = point4.z - point3.z;
    const float a = dx * ez - dz * ex;
    if (Mathf::Abs(a) <= Mathf::Epsilon) return false;
    const float offsetX = point1.x - point3.x;
    const float offsetZ = point1.z - point3.z;
    const float t = (offsetZ * ex - offsetX * ez) / a;
    const float u = (dx * offsetZ - dz * offsetX) / a;
    if (firstIsSegment && (t < 0.0f || t > 1.0f)) return false;
    if (secondIsSegment && (u < 0.0f || u > 1.0f)) return false;
    if (t == 0.0f && u == 0.0f) return false;
    point = Vector3(point1.x + dx * t, 0.0f, point1.z + dz * t);
    return true;
}

bool LineHelper::LineIntersect2(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1, Vector3& intersectionPoint) {
    intersectionPoint = Vector3::Zero();
    if (a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1) return false;
    if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) < std::min(a0.x, a1.x)) return false;
    if (std::max(a0.z, a1.z) < std::min(b0.z, b1.z) || std::max(b0.z, b1.z) < std::min(a0.z, a1.z)) return false;

    const float den = (a1.x - a0.x) * (b1.z - b0.z) - (a1.z - a0.z) * (b1.x - b0.x);
    if (Mathf::Abs(den) < Mathf::Epsilon) return false;
    const float s = ((a1.x - a0.x) * (a0.z - b0.z) - (a1.z - a0.z) * (a0.x - b0.x)) / den;
    if (s <= 0.0f || s >= 1.0f) return false;
    const float r = ((a0.z - b0.z) * (b1.x - b0.x) - (a0.x - b0.x) * (b1.z - b0.z)) / den;
    if (r <= 0.0f || r >= 1.0f) return false;
    intersectionPoint.x = a0.x + (a1.x - a0.x) * r;
    intersectionPoint.z = a0.z + (a1.z - a0.z) * r;
    return true;
}

}  // namespace qv
