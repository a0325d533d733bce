/*
 * Checks the shapes used for picking and overlap tests: rays, axis-aligned boxes, planes and flat
 * rectangles. Box and plane casts take a Ray, whose direction is made unit length on construction,
 * so the distances they report are true lengths. The edge rules differ by type: box faces count as
 * inside and touching boxes intersect, while a Rect leaves out its max edges and needs shared area
 * to overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathExpect.h"
#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace qv {
namespace {

TEST(Ray, NormalisesItsDirection) {
    const Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_TRUE(Near(ray.direction, Vector3::Forward(), 0.0f));
    // The direction was given with length 10, yet 2.5 along it moves z from 3 to 5.5, as the
    // length is already divided out.
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 2, 5.5f}, 1e-6f));
    // A zero direction has no length to divide by and must stay zero instead of turning into NaN.
    EXPECT_EQ(Ray({0, 0, 0}, Vector3::Zero()).direction.SqrMagnitude(), 0.0f);
}

TEST(Bounds, MinMaxSizeAndContainment) {
    // The arguments are centre and full size; extents hold half the size.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(Near(b.extents, {1, 2, 3}, 0.0f));
    EXPECT_TRUE(Near(b.Min(), {0, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(b.Max(), {2, 4, 6}, 0.0f));
    EXPECT_TRUE(Near(b.Size(), {2, 4, 6}, 0.0f));
    b.SetMinMax({-1, -1, -1}, {3, 1, 5});
    EXPECT_TRUE(Near(b.center, {1, 0, 2}, 0.0f));
    EXPECT_TRUE(Near(b.Size(), {4, 2, 6}, 0.0f));

    EXPECT_TRUE(b.Contains({3, 1, 5}));  // faces count
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_FALSE(b.Contains({3.001f, 0, 0}));

    // The amount is added to the full size, so each face moves out by half of it: 4, 2, 6 becomes
    // 6, 4, 8 around the same centre.
    b.Expand(2.0f);
    EXPECT_TRUE(Near(b.Size(), {6, 4, 8}, 0.0f));
    b.Expand({0, 2, 0});
    EXPECT_TRUE(Near(b.Size(), {6, 6, 8}, 0.0f));
    EXPECT_TRUE(Near(b.center, {1, 0, 2}, 0.0f));
}

TEST(Bounds, EncapsulateGrowsToCoverPointsAndBoxes) {
    // The box starts as a single point at the first position that matters, so nothing else is
    // included by accident.
    Bounds b({5, 5, 5}, Vector3::Zero());
    const std::vector<Vector3> points = {{6, 5, 5}, {5, -2, 5}, {5, 5, 9}, {5.5f, 5.5f, 5.5f}};
    for (Vector3 p : points) b.Encapsulate(p);
    EXPECT_TRUE(Near(b.Min(), {5, -2, 5}, 1e-6f));
    EXPECT_TRUE(Near(b.Max(), {6, 5.5f, 9}, 1e-6f));
    for (Vector3 p : points) EXPECT_TRUE(b.Contains(p));

    // This box spans -1 to 1. It pulls min x and z down to -1, but min y is already at -2 and must
    // not shrink back.
    b.Encapsulate(Bounds({0, 0, 0}, {2, 2, 2}));
    EXPECT_TRUE(Near(b.Min(), {-1, -2, -1}, 1e-6f));
    EXPECT_TRUE(Near(b.Max(), {6, 5.5f, 9}, 1e-6f));

    // A default box is a point at the origin, so growing it from there includes the origin.
    Bounds fromDefault;
    fromDefault.Encapsulate({2, 3, 4});
    EXPECT_TRUE(Near(fromDefault.Min(), {0, 0, 0}, 0.0f));
}

TEST(Bounds, IntersectsCountsTouchingFaces) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    // The first box ends at x = 1 and this one runs from 1 to 3, so they share a face. Moving it
    // to 2.01 below leaves a gap of 0.01.
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(a.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({0, 0, -5}, {2, 2, 2})));
}

TEST(Bounds, ClosestPointAndSqrDistance) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    // Each coordinate is clamped to -1..1 by itself: 5 becomes 1, 0.5 stays and -3 becomes -1. A
    // point inside is returned unchanged.
    EXPECT_TRUE(Near(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}, 0.0f));
    EXPECT_TRUE(Near(b.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f}, 0.0f));
    // The gaps are 4 - 1 = 3 in x, 5 - 1 = 4 in y and none in z, where the point is level with a
    // face.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 1}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
}

// One ray against the box: distance is the expected entry distance, or 0 for a miss, and what
// names the case in a failure message.
struct BoxRayCase {
    Vector3 origin, direction;
    bool hit;
    float distance;
    const char* what;
};

TEST(Bounds, IntersectRayGivesTheEntryDistance) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    const float s3 = std::sqrt(3.0f);
    // The box spans -1 to 1. From z = -5 the near face is 4 away, and from (-3, -3, -3) the corner
    // is 2 away on each axis, so 2 * sqrt(3). The slanting ray is already at y = 2 when it reaches
    // x = -1, so it misses. A ray parallel to a pair of faces cannot be divided by its zero
    // component, and lying level with a face still counts as a hit.
    const std::vector<BoxRayCase> cases = {
        {{0, 0, -5}, Vector3::Forward(), true, 4, "straight at a face"},
        {{0, 0, 5}, Vector3::Back(), true, 4, "from the other side"},
        {{0, 0, -5}, {0, 0, 3}, true, 4, "direction need not be unit length"},
        {{-3, -3, -3}, {1, 1, 1}, true, 2 * s3, "through a corner"},
        {{0, 0, 0}, Vector3::Right(), true, 0, "starting inside"},
        {{0, 0, -5}, Vector3::Back(), false, 0, "box behind the ray"},
        {{0, 3, -5}, Vector3::Forward(), false, 0, "passing above"},
        {{0, 1, -5}, Vector3::Forward(), true, 4, "grazing the top face"},
        {{5, 0, 0}, Vector3::Up(), false, 0, "parallel and outside a slab"},
        {{1, 0, -5}, Vector3::Forward(), true, 4, "parallel, in the plane of a face"},
        {{-5, 0, 0}, {1, 0.5f, 0}, false, 0, "slanting past"},
    };
    for (const BoxRayCase& c : cases) {
        // Starts at a value no case expects, so a miss that fails to write 0 is noticed.
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.what;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction)), c.hit) << c.what;
    }
}

TEST(Plane, ConstructionAndSignedDistance) {
    // A normal and a point on the plane. The normal is made unit length, and distance is what
    // brings normal · point + distance to zero: 2 - 2 = 0.
    const Plane fromPoint({0, 5, 0}, Vector3(0, 2, 0));
    EXPECT_TRUE(Near(fromPoint.normal, Vector3::Up(), 0.0f));
    EXPECT_FLOAT_EQ(fromPoint.distance, -2.0f);
    EXPECT_FLOAT_EQ(fromPoint.GetDistanceToPoint({7, 5, -1}), 3.0f);
    EXPECT_FLOAT_EQ(fromPoint.GetDistanceToPoint({0, -1, 0}), -3.0f);
    EXPECT_TRUE(fromPoint.GetSide({0, 3, 0}));
    EXPECT_FALSE(fromPoint.GetSide({0, 1, 0}));
    EXPECT_TRUE(fromPoint.SameSide({0, 3, 0}, {9, 9, 9}));
    EXPECT_FALSE(fromPoint.SameSide({0, 3, 0}, {0, 1, 0}));
    EXPECT_TRUE(Near(fromPoint.ClosestPointOnPlane({4, 9, -3}), {4, 2, -3}, 1e-6f));

    // A normal and a distance. The distance is taken as it is, not divided by the normal's length
    // of 3: at z = 4 the sum is -4 + 4 = 0.
    const Plane fromDistance({0, 0, -3}, 4.0f);
    EXPECT_TRUE(Near(fromDistance.normal, Vector3::Back(), 0.0f));
    EXPECT_FLOAT_EQ(fromDistance.GetDistanceToPoint({0, 0, 4}), 0.0f);

    // Origin, right, up run clockwise when seen from +z in this left-handed space, so the plane faces +z.
    const Plane fromTriangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
    EXPECT_TRUE(Near(fromTriangle.normal, Vector3::Forward(), 1e-6f));
    // The edges from the first corner run along +z and +x, and their cross product points up.
    // Swapping two corners would turn the plane over.
    const Plane raised(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    EXPECT_TRUE(Near(raised.normal, Vector3::Up(), 1e-6f));
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint({3, 4, 5}), 3.0f);

    Plane flipped = fromPoint;
    // Normal and distance must both change sign. The plane then stays in place and the point that
    // was at 3 is now at -3.
    flipped.Flip();
    EXPECT_TRUE(Near(flipped.normal, Vector3::Down(), 0.0f));
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({0, 5, 0}), -3.0f);
}

// One ray against the ground plane. Unlike the box cases, enter is checked on a miss too and may
// be negative.
struct PlaneRayCase {
    Vector3 origin, direction;
    bool hit;
    float enter;
    const char* what;
};

TEST(Plane, RaycastHitsFromEitherSideAndReportsMisses) {
    const Plane ground(Vector3::Up(), Vector3::Zero());
    // The distance is the height over the plane divided by the speed towards it. The slanting
    // direction becomes (0, -0.6, 0.8), so 3 / 0.6 = 5. A negative result means the plane lies
    // behind the origin and is no hit, but it is still reported. Parallel rays give 0, and
    // starting on the plane is no hit either.
    const std::vector<PlaneRayCase> cases = {
        {{0, 5, 0}, Vector3::Down(), true, 5, "from the front"},
        {{0, -2, 0}, Vector3::Up(), true, 2, "from behind"},
        {{1, 3, 0}, {0, -3, 4}, true, 5, "slanting"},
        {{0, 5, 0}, Vector3::Up(), false, -5, "pointing away: the hit is behind the origin"},
        {{0, -2, 0}, Vector3::Down(), false, -2, "pointing away from behind"},
        {{0, 5, 0}, Vector3::Right(), false, 0, "parallel"},
        {{0, 0, 0}, Vector3::Forward(), false, 0, "lying in the plane"},
        {{0, 0, 0}, Vector3::Down(), false, 0, "starting on the plane"},
    };
    for (const PlaneRayCase& c : cases) {
        const Ray ray(c.origin, c.direction);
        // No case expects 99, so Raycast has to write enter on every path, misses included.
        float enter = 99;
        EXPECT_EQ(ground.Raycast(ray, enter), c.hit) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.what;
        // Wherever enter points, hit or not, it is on the plane (except for the parallel rays).
        if (enter != 0.0f) {
            EXPECT_NEAR(ground.GetDistanceToPoint(ray.GetPoint(enter)), 0.0f, 1e-5f) << c.what;
        }
    }
}

TEST(Rect, ContainsTheMinEdgesButNotTheMaxEdges) {
    // The arguments are x, y, width and height, so the max corner is (10 + 30, 20 + 40) = (40,
    // 60).
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(Near(r.Min(), {10, 20}, 0.0f));
    EXPECT_TRUE(Near(r.Max(), {40, 60}, 0.0f));
    EXPECT_TRUE(Near(r.Center(), {25, 40}, 0.0f));
    EXPECT_TRUE(Near(r.Size(), {30, 40}, 0.0f));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    // Leaving out the max edges means that two rects side by side do not both claim a point on
    // their common edge.
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
    // The second vector is a size, not the opposite corner.
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(3, 4)), Rect(1, 2, 3, 4));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // sharing an edge only
    // This one covers y from -5 to 0 and meets r along its lower edge, with no area in common.
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
}

}  // namespace
}  // namespace qv
