/*
 * Lets gtest print the math types as readable numbers and compares computed values with expected
 * ones inside a tolerance. The checks return an AssertionResult instead of asserting, so a test
 * wraps them in EXPECT_TRUE or ASSERT_TRUE and can stream its own context after them. The Vector2
 * check and the rotation check both end in the Vector3 one, so its treatment of NaN holds for them
 * too.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math/Math.h"

// Printing and tolerance checks shared by the math tests, so failures show the values.
namespace qv {

// gtest finds these by argument-dependent lookup, so they have to stay in the namespace of the
// types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Byte-sized channels would stream as characters, hence the casts to int.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "RGBA32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    // A NaN or infinite component fails whatever the tolerance, even an infinite one.
    const bool finite = std::isfinite(actual.x) && std::isfinite(actual.y) && std::isfinite(actual.z);
    if (finite && std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance) {
    return Near(Vector3::FromXY(actual), Vector3::FromXY(expected), tolerance);
}

// Two quaternions as rotations: they must turn every axis the same way (q and -q agree).
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    // A rotation is linear, so agreeing on three perpendicular axes means agreeing on all vectors.
    // The tolerance applies to components of turned unit vectors, not to degrees: 1e-4 is roughly
    // 0.006 degrees.
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        auto r = Near(actual * axis, expected * axis, tolerance);
        if (!r) {
            return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " and "
                                                 << ::testing::PrintToString(expected) << " differ: " << r.message();
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult AllFinite(const Matrix4x4& m) {
    for (int i = 0; i < 16; ++i) {
        // The index is into column-major storage, so element 9 is row 1, column 2.
        if (!std::isfinite(m.m[i])) return ::testing::AssertionFailure() << "element " << i << " is " << m.m[i];
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const float a = actual(row, col);
            const float e = expected(row, col);
            // Written as a negated <= because comparisons with NaN are false: a > test would let a
            // NaN element pass.
            if (!(std::fabs(a - e) <= tolerance)) {
                return ::testing::AssertionFailure() << "element (" << row << ", " << col << ") is " << a
                                                     << ", expected " << e;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace qv
