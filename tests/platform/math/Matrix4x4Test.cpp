/*
 * Checks matrix storage, composition, inversion and projection against results worked out by hand
 * or reached by a second route, such as a quaternion turn or a product of simpler matrices. The
 * layout comes first, because the inversion test fills a matrix straight through its element
 * array. Comparisons mostly go through Near, which names the first element that is off; a
 * tolerance of 0 there demands equal values.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "MathExpect.h"

namespace qv {
namespace {

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    // An element sits at row + 4 * column, so row 0 of column 3 is m[12].
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_EQ(t(3, 0), 0.0f);

    Matrix4x4 m;
    m.SetColumn(1, {1, 2, 3, 4});
    EXPECT_EQ(m.m[4], 1.0f);
    EXPECT_EQ(m.m[7], 4.0f);
    EXPECT_EQ(m(2, 1), 3.0f);
    EXPECT_TRUE(m.GetColumn(1) == Vector4(1, 2, 3, 4));
    // The zeros beside the 3 show that a default matrix starts out as zeros, not as the identity.
    EXPECT_TRUE(m.GetRow(2) == Vector4(0, 3, 0, 0));
    m.SetRow(0, {5, 6, 7, 8});
    EXPECT_EQ(m(0, 3), 8.0f);
    EXPECT_TRUE(m.Transpose().GetColumn(0) == Vector4(5, 6, 7, 8));
    // Row 1 of the transpose is column 1 of m. SetRow replaced its first element, 1, by 6, which
    // leaves 6, 2, 3, 4.
    EXPECT_TRUE(m.Transpose().GetRow(1) == Vector4(6, 2, 3, 4));
}

struct TrsCase {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 point;
    Vector3 expected;
};

// In the second case (0, 0, 1) scales to (0, 0, 2), the yaw of 90 swings it to (2, 0, 0), and the
// translation gives (3, 2, 3).
TEST(Matrix4x4, TrsScalesThenRotatesThenTranslatesAPoint) {
    const std::vector<TrsCase> cases = {
        {{1, 2, 3}, Quaternion::Identity(), Vector3::One(), {0, 0, 0}, {1, 2, 3}},
        {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2}, {0, 0, 1}, {3, 2, 3}},
        {{0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 3}, {1, 0, 1}, {3, 0, -1}},  // scale before the turn
        {{0, 5, 0}, Quaternion::Euler(90, 0, 0), Vector3::One(), {0, 0, 2}, {0, 3, 0}},
        {{-1, 0, 0}, Quaternion::Euler(0, 0, 90), {1, -1, 1}, {1, 1, 0}, {0, 1, 0}},
    };
    for (const TrsCase& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(c.point), c.expected, 1e-5f)) << ::testing::PrintToString(c.point);
        // The bottom row of such a matrix is 0, 0, 0, 1, so w stays 1 and the perspective divide
        // changes nothing.
        EXPECT_TRUE(Near(m.MultiplyPoint(c.point), c.expected, 1e-5f));
        // Directions ignore the translation, so the position is taken off the expected point.
        EXPECT_TRUE(Near(m.MultiplyVector(c.point), c.expected - c.position, 1e-5f));
        // The rightmost factor acts first, which puts the scale before the turn and the
        // translation last.
        const Matrix4x4 product = Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(c.rotation) *
                                  Matrix4x4::Scale(c.scale);
        EXPECT_TRUE(Near(product, m, 1e-6f));
    }
}

TEST(Matrix4x4, RotateAgreesWithTurningByTheQuaternion) {
    const Quaternion q = Quaternion::Euler(20, -130, 75);
    const Matrix4x4 r = Matrix4x4::Rotate(q);
    for (Vector3 v : {Vector3(1, 0, 0), Vector3(0.3f, -2, 4), Vector3(-5, 1, 1)}) {
        EXPECT_TRUE(Near(r.MultiplyVector(v), q * v, 1e-5f));
    }
    // A pure rotation keeps volume and handedness; a mirroring would give -1.
    EXPECT_NEAR(r.Determinant(), 1.0f, 1e-5f);
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    Matrix4x4 general;
    // No row or column is 0, 0, 0, 1 here, so this also exercises an inverse that does not assume
    // an affine matrix.
    const float values[16] = {2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, 2, -2, 5};
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    // The scale of 0.001 has a determinant of 1e-9, which must still count as invertible. The
    // scale with z = -1 covers a mirrored matrix, and the perspective one has no affine bottom
    // row.
    const std::vector<Matrix4x4> matrices = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 4}),
        Matrix4x4::TRS({-50, 0.25f, 7}, Quaternion::Euler(90, 45, 0), {1, 1, -1}),
        Matrix4x4::Scale({0.001f, 0.001f, 0.001f}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
        Matrix4x4::LookAt({3, 4, 5}, {0, 0, 0}, Vector3::Up()),
        general,
    };
    for (size_t i = 0; i < matrices.size(); ++i) {
        const Matrix4x4& m = matrices[i];
        const Matrix4x4 inverse = m.Inverse();
        // Both orders are checked, and the index in the message tells which matrix failed.
        EXPECT_TRUE(Near(inverse * m, Matrix4x4::Identity(), 1e-4f)) << "matrix " << i;
        EXPECT_TRUE(Near(m * inverse, Matrix4x4::Identity(), 1e-4f)) << "matrix " << i;
    }
    EXPECT_NEAR(general.Determinant(), general.Transpose().Determinant(), 1e-4f);
}

TEST(Matrix4x4, SingularOrBrokenMatricesInvertToZeroWithoutNaN) {
    Matrix4x4 repeatedRow = Matrix4x4::Identity();
    // Two equal rows make the determinant 0 although no row is empty.
    repeatedRow.SetRow(1, repeatedRow.GetRow(0));
    Matrix4x4 withNaN = Matrix4x4::Identity();
    withNaN(1, 2) = std::numeric_limits<float>::quiet_NaN();
    Matrix4x4 withInfinity = Matrix4x4::Identity();
    withInfinity(0, 0) = Mathf::Infinity;
    const std::vector<Matrix4x4> broken = {
        Matrix4x4::Zero(),  Matrix4x4::Scale({1, 0, 1}), repeatedRow, withNaN, withInfinity,
        Matrix4x4::Scale({1e-20f, 1e-20f, 1e-20f}),  // determinant underflows to 0
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        const Matrix4x4 inverse = broken[i].Inverse();
        // Checked apart from the comparison with zero, so that a NaN or infinity is reported by
        // its storage index.
        EXPECT_TRUE(AllFinite(inverse)) << "matrix " << i;
        EXPECT_TRUE(Near(inverse, Matrix4x4::Zero(), 0.0f)) << "matrix " << i;
    }
}

TEST(Matrix4x4, DeterminantIsTheVolumeScale) {
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
    // Turning and moving keep volume, so the result is still 2 * 3 * 4 = 24. The mirrored scale
    // below shows that the sign is kept.
    EXPECT_NEAR(Matrix4x4::TRS({5, 5, 5}, Quaternion::Euler(30, 40, 50), {2, 3, 4}).Determinant(), 24.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({-1, 1, 1}).Determinant(), -1.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Zero().Determinant(), 0.0f);
}

TEST(Matrix4x4, PerspectiveLooksDownPlusZWithDepthMinusOneToOne) {
    const float fov = 60;
    const float aspect = 2;
    const float zNear = 0.5f;
    const float zFar = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // The field of view is the full vertical angle in degrees. Half of it is 30, so at distance 10
    // the view reaches about 5.77 up and, with an aspect of 2, about 11.55 to the side.
    const float tanHalf = std::tan(fov * Mathf::Deg2Rad / 2);
    // Depth after the divide for a point at distance d (the usual hyperbolic mapping).
    auto depth = [&](float d) { return ((zFar + zNear) * d - 2 * zFar * zNear) / ((zFar - zNear) * d); };
    struct Case {
        Vector3 point;
        Vector3 ndc;
    };
    const std::vector<Case> cases = {
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{0, 10 * tanHalf, 10}, {0, 1, depth(10)}},           // top edge of the view
        {{-10 * tanHalf * aspect, 0, 10}, {-1, 0, depth(10)}},  // left edge
        {{zFar * tanHalf * aspect, -zFar * tanHalf, zFar}, {1, -1, 1}},
    };
    // The formula gives -1 at the near plane, (50.25 - 100) / 49.75, and 1 at the far plane. At
    // distance 10 it is already about 0.91, since most of the range is spent close to the camera.
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.point), c.ndc, 1e-4f)) << ::testing::PrintToString(c.point);
    }
    // Clip w is the distance in front of the camera.
    EXPECT_FLOAT_EQ((p * Vector4(1, 2, 7, 1)).w, 7.0f);
    // A point in the camera plane has w == 0 and is returned undivided rather than as infinities.
    EXPECT_TRUE(std::isfinite(p.MultiplyPoint({1, 1, 0}).x));
}

// Equal planes, a zero angle, a zero aspect and an empty box would each lead to a division by
// zero. The tolerance of 0 demands the identity itself.
TEST(Matrix4x4, DegenerateProjectionsGiveIdentity) {
    EXPECT_TRUE(Near(Matrix4x4::Perspective(60, 1, 1, 1), Matrix4x4::Identity(), 0.0f));
    EXPECT_TRUE(Near(Matrix4x4::Perspective(0, 1, 0.1f, 10), Matrix4x4::Identity(), 0.0f));
    EXPECT_TRUE(Near(Matrix4x4::Perspective(60, 0, 0.1f, 10), Matrix4x4::Identity(), 0.0f));
    EXPECT_TRUE(Near(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::Identity(), 0.0f));
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 20.5f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, 0.5f}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, 20.5f}), {1, 1, 1}, 1e-5f));
    // This point is the centre of the box, (-4 + 6) / 2, (-1 + 3) / 2 and (0.5 + 20.5) / 2, so it
    // lands on the origin.
    EXPECT_TRUE(Near(o.MultiplyPoint({1, 1, 10.5f}), {0, 0, 0}, 1e-5f));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    const Vector3 from(3, 4, 5);
    const Vector3 to(0, 1, -1);
    // The matrix maps from the object's own space to the world, so the local origin lands on from
    // and local +z points at the target.
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::Up());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Zero()), from, 1e-5f));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), (to - from).Normalized(), 1e-5f));
    // Up is only roughly kept because the object also tilts towards the target; a positive y rules
    // out an upside-down result.
    EXPECT_GT(m.MultiplyVector(Vector3::Up()).y, 0.0f);
    // Its inverse is the view matrix: the target lies straight ahead.
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4(to), {0, 0, Vector3::Distance(from, to)}, 1e-4f));
}

}  // namespace
}  // namespace qv
