#pragma once

#include "platform/math/Vector3.h"

namespace qv {

// Line, segment and plane geometry. The line and segment intersections work in the ground (XZ) plane:
// they read x and z and return points with y = 0. Epsilon is the engine's (the smallest positive float).
class LineHelper {
public:
    // Where the infinite line through linePoint along lineVec meets the plane. intersection is zeroed
    // first; false (and zero) when the line is exactly parallel to the plane. Any length of lineVec
    // gives a point on the plane (the shadow projection passes a unit forward vector).
    static bool LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec, Vector3 planeNormal,
                                      Vector3 planePoint);
    // dot(planeNormal, point - planePoint): the signed distance when the normal is unit length.
    static float SignedDistancePlanePoint(Vector3 planeNormal, Vector3 planePoint, Vector3 point);
    // The foot of the perpendicular from point; exact for a unit normal.
    static Vector3 ProjectPointOnPlane(Vector3 planeNormal, Vector3 planePoint, Vector3 point);
    static float DistanceBetweenPointAndLineSegment(Vector3 point, Vector3 lineEndPoint1, Vector3 lineEndPoint2);

    // Crossing of the two infinite XZ lines through p1, p2 and q1, q2; zero when they are parallel.
    static Vector3 LineIntersect(Vector3 p1, Vector3 p2, Vector3 q1, Vector3 q2);
    // Crossing of the XZ lines point1-point2 and point3-point4, either of them limited to its segment
    // (parameter in [0, 1]) by its flag. point is zeroed first. False for parallel lines and for lines
    // that meet exactly at point1 == point3.
    static bool LineIntersect(Vector3 point1, Vector3 point2, Vector3 point3, Vector3 point4, bool firstIsSegment,
                              bool secondIsSegment, Vector3& point);
    // Strict crossing of the XZ segments a0-a1 and b0-b1: segments sharing an end point, touching at an
    // end or lying along each other do not count. intersectionPoint is zeroed first.
    static bool LineIntersect2(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1, Vector3& intersectionPoint);
};

}  // namespace qv
