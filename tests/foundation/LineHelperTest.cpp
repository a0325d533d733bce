/*
 * Checks plane, segment and line-crossing geometry against results worked out by hand. Most tests
 * walk a table of cases and compare exactly, so the inputs are chosen to give results that float
 * can hold without rounding; one test uses awkward numbers and tolerances instead. The plane and
 * distance functions are tested in full 3D, while the line-crossing ones work on x and z and
 * return a height of 0. Functions with an output point get one preset to a value no case expects,
 * which proves that a miss writes zero to it.
 */
#include "foundation/LineHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qv {
namespace {

// Compares without tolerance, so a change in the order of operations that moves the last bit
// fails. -0 counts as equal to 0. EXPECT rather than ASSERT lets a single failure report all three
// components.
void ExpectExact(Vector3 actual, Vector3 expected, const std::string& label = "") {
    EXPECT_EQ(actual.x, expected.x) << label;
    EXPECT_EQ(actual.y, expected.y) << label;
    EXPECT_EQ(actual.z, expected.z) << label;
}

TEST(LineHelperTest, LinePlaneIntersectionTable) {
    struct Case {
        const char* Name;
        Vector3 LinePoint, LineVec, PlaneNormal, PlanePoint;
        bool Hits;
        Vector3 Expected;
    };
    // The oblique row, traced: the plane is y = -1 and the line starts at y = 2 with a y step of
    // -4, so t = -3 / -4 = 0.75 and the hit is (1 + 1.5, 2 - 3, 3 + 0.75). In the long normal row
    // the factor 5 cancels: t = 5 / 2.5 = 2.
    const std::vector<Case> cases = {
        {"straight down", {0, 5, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, 0}, true, {0, 0, 0}},
        {"parallel", {0, 5, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, false, {0, 0, 0}},
        {"line, not ray: behind the start", {0, 5, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}, true, {0, 0, 0}},
        // A unit direction would put these 5/3 and 3/4 units along; lineVec's own length counts.
        {"long direction", {0, 5, 0}, {0, -3, 0}, {0, 1, 0}, {0, 0, 0}, true, {0, 0, 0}},
        {"oblique, long", {1, 2, 3}, {2, -4, 1}, {0, 1, 0}, {0, -1, 0}, true, {2.5f, -1, 3.75f}},
        {"short direction", {0, 5, 0}, {0, -1e-6f, 0}, {0, 1, 0}, {0, 1, 0}, true, {0, 1, 0}},
        {"long normal", {0, 0, 0}, {0, 0.5f, 0}, {5, 5, 0}, {1, 0, 0}, true, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // The parallel row expects (0, 0, 0), so a miss has to overwrite this preset and not leave
        // it as it was.
        Vector3 hit(9, 9, 9);
        EXPECT_EQ(LineHelper::LinePlaneIntersection(hit, c.LinePoint, c.LineVec, c.PlaneNormal, c.PlanePoint), c.Hits)
            << c.Name;
        ExpectExact(hit, c.Expected, c.Name);
    }
}

TEST(LineHelperTest, LinePlaneIntersectionLandsOnThePlaneForAnyDirectionLength) {
    // Must be of unit length: SignedDistancePlanePoint scales with the normal, and the tolerance
    // below is meant as a true distance.
    const Vector3 normal = Vector3(0.3f, 0.8f, -0.52f).Normalized();
    const Vector3 planePoint(2, -1, 4);
    // Lengths run from about 0.23 to about 100, and none of the directions is parallel to the
    // plane, so a hit is due in each case.
    const std::vector<Vector3> directions = {{0.1f, -0.2f, 0.05f}, {3, -7, 2}, {-40, 25, 90}, {0.6f, 0.0f, -0.8f}};
    for (const Vector3& direction : directions) {
        for (float start : {-20.0f, 0.5f, 13.0f}) {
            const Vector3 linePoint(start, 2.0f * start, -start);
            Vector3 hit;
            // ASSERT, because the checks after it mean nothing without a hit.
            ASSERT_TRUE(LineHelper::LinePlaneIntersection(hit, linePoint, direction, normal, planePoint));
            // Rounding error grows with the size of the coordinates, so the error is taken
            // relative to the distance from planePoint. The floor of 1 keeps a hit close to
            // planePoint from dividing by almost nothing.
            const float scale = std::fmax(1.0f, (hit - planePoint).Magnitude());
            EXPECT_NEAR(LineHelper::SignedDistancePlanePoint(normal, planePoint, hit) / scale, 0.0f, 1e-5f)
                << direction.x << " " << direction.y << " " << direction.z << " from " << start;
            // The point stays on the line.
            const Vector3 along = hit - linePoint;
            // The cross product's length is the hit's distance from the line times the direction's
            // length; dividing by that length leaves the distance alone.
            EXPECT_NEAR(Vector3::Cross(along, direction).Magnitude() / (direction.Magnitude() * scale), 0.0f, 1e-5f);
        }
    }
}

TEST(LineHelperTest, PlaneDistanceAndProjection) {
    const Vector3 up(0, 1, 0);
    EXPECT_EQ(LineHelper::SignedDistancePlanePoint(up, Vector3(0, 2, 0), Vector3(5, 7, 1)), 5);
    EXPECT_EQ(LineHelper::SignedDistancePlanePoint(up, Vector3(0, 2, 0), Vector3(5, -1, 1)), -3);
    // The height difference is 7 - 2 = 5, and a normal of length 2 doubles it to 10. Callers who
    // want a real distance must pass a unit normal.
    EXPECT_EQ(LineHelper::SignedDistancePlanePoint(Vector3(0, 2, 0), Vector3(0, 2, 0), Vector3(5, 7, 1)), 10)
        << "a plain dot product: scaled by the normal's length";
    ExpectExact(LineHelper::ProjectPointOnPlane(up, Vector3(0, 2, 0), Vector3(5, 7, 1)), Vector3(5, 2, 1));
    ExpectExact(LineHelper::ProjectPointOnPlane(up, Vector3(0, 2, 0), Vector3(5, -1, 1)), Vector3(5, 2, 1));
    ExpectExact(LineHelper::ProjectPointOnPlane(Vector3(1, 0, 0), Vector3(3, 9, 9), Vector3(-1, 4, 6)), Vector3(3, 4, 6));
}

TEST(LineHelperTest, DistanceToSegmentTable) {
    struct Case {
        Vector3 Point, End1, End2;
        float Expected;
    };
    // Beyond an end, the distance is taken to that end: (-3, 4, 0) gives sqrt(9 + 16) = 5, where
    // the endless line would give 4. The zero-length row guards against dividing by a squared
    // length of 0.
    const std::vector<Case> cases = {
        {{5, 3, 0}, {0, 0, 0}, {10, 0, 0}, 3},     // beside the middle
        {{-3, 4, 0}, {0, 0, 0}, {10, 0, 0}, 5},    // before the first end
        {{13, 4, 0}, {0, 0, 0}, {10, 0, 0}, 5},    // past the second end
        {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0},
        {{10, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0},
        {{1, 1, 4}, {1, 1, 1}, {1, 1, 1}, 3},      // a segment of zero length is its point
        {{0, 0, 5}, {-2, 0, 0}, {2, 0, 0}, 5},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LineHelper::DistanceBetweenPointAndLineSegment(c.Point, c.End1, c.End2), c.Expected)
            << c.Point.x << " " << c.Point.y << " " << c.Point.z;
    }
}

TEST(LineHelperTest, InfiniteLinesCrossByCramersRule) {
    // z = x and z = 2 - x cross at (1, 1); the heights of the inputs are dropped.
    ExpectExact(LineHelper::LineIntersect(Vector3(0, 3, 0), Vector3(2, 3, 2), Vector3(0, -1, 2), Vector3(2, 5, 0)),
                Vector3(1, 0, 1));
    // Far outside both point pairs.
    ExpectExact(LineHelper::LineIntersect(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(7, 0, 1), Vector3(7, 0, 2)),
                Vector3(7, 0, 0));
    // These are z = x and z = x + 1. This overload returns just a point, so the zero vector for
    // parallel lines looks the same as a real crossing at the origin.
    ExpectExact(LineHelper::LineIntersect(Vector3(0, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1), Vector3(1, 0, 2)),
                Vector3::Zero(), "parallel");
}

TEST(LineHelperTest, LineOrSegmentIntersectionTable) {
    struct Case {
        const char* Name;
        Vector3 P1, P2, P3, P4;
        bool FirstIsSegment, SecondIsSegment;
        bool Hits;
        Vector3 Expected;
    };
    const Vector3 o(0, 0, 0), x2(2, 0, 0);
    // Each flag limits its own line alone. The crossing at x = 3 lies at 1.5 times the first
    // segment's length: a miss when the first is a segment, a hit when it is a line. Ends belong
    // to a segment, as the far ends row shows, but a shared start point (both fractions 0) is
    // pinned as a miss.
    const std::vector<Case> cases = {
        {"segments cross", o, x2, {1, 4, -1}, {1, 4, 1}, true, true, true, {1, 0, 0}},
        {"beyond the first segment", o, x2, {3, 0, -1}, {3, 0, 1}, true, true, false, {0, 0, 0}},
        {"beyond the first, as a line", o, x2, {3, 0, -1}, {3, 0, 1}, false, true, true, {3, 0, 0}},
        {"before the second segment", o, x2, {1, 0, 1}, {1, 0, 3}, true, true, false, {0, 0, 0}},
        {"before the second, as a line", o, x2, {1, 0, 1}, {1, 0, 3}, true, false, true, {1, 0, 0}},
        {"at the far ends", o, x2, {2, 0, -2}, {2, 0, 0}, true, true, true, {2, 0, 0}},
        {"parallel", o, x2, {0, 0, 1}, {2, 0, 1}, false, false, false, {0, 0, 0}},
        {"collinear", o, x2, {1, 0, 0}, {3, 0, 0}, false, false, false, {0, 0, 0}},
        {"meeting at point1 == point3", o, x2, o, {0, 0, 1}, true, true, false, {0, 0, 0}},
        {"meeting at point1 only", o, x2, {0, 0, -1}, {0, 0, 1}, true, true, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Misses must replace this with zero, and hits must come back with y = 0 even where the
        // second line lies at height 4.
        Vector3 point(5, 5, 5);
        EXPECT_EQ(LineHelper::LineIntersect(c.P1, c.P2, c.P3, c.P4, c.FirstIsSegment, c.SecondIsSegment, point), c.Hits)
            << c.Name;
        ExpectExact(point, c.Expected, c.Name);
    }
}

TEST(LineHelperTest, StrictSegmentCrossingTable) {
    struct Case {
        const char* Name;
        Vector3 A0, A1, B0, B1;
        bool Hits;
        Vector3 Expected;
    };
    // Here touching is not crossing: shared ends and an end on the other's interior miss, although
    // the flagged LineIntersect accepts a meeting at the far ends. In the overlap row the box of
    // the second segment lies inside that of the first, so comparing boxes cannot reject it; the
    // lines z = x and z = x - 3 are parallel.
    const std::vector<Case> cases = {
        {"cross in the interiors", {0, 5, 0}, {2, 5, 2}, {0, -3, 2}, {2, -3, 0}, true, {1, 0, 1}},
        {"cross off centre", {0, 0, 0}, {4, 0, 0}, {3, 0, -1}, {3, 0, 3}, true, {3, 0, 0}},
        {"shared end point", {0, 0, 0}, {2, 0, 2}, {2, 0, 2}, {4, 0, 0}, false, {0, 0, 0}},
        {"end on the other's interior", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 0, 3}, false, {0, 0, 0}},
        {"boxes apart in x", {0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}, false, {0, 0, 0}},
        {"boxes apart in z", {0, 0, 0}, {1, 0, 1}, {0, 0, 2}, {1, 0, 3}, false, {0, 0, 0}},
        {"boxes overlap, no crossing", {0, 0, 0}, {4, 0, 4}, {3, 0, 0}, {4, 0, 1}, false, {0, 0, 0}},
        {"collinear overlap", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {6, 0, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 point(5, 5, 5);
        EXPECT_EQ(LineHelper::LineIntersect2(c.A0, c.A1, c.B0, c.B1, point), c.Hits) << c.Name;
        ExpectExact(point, c.Expected, c.Name);
    }
}

}  // namespace
}  // namespace qv
