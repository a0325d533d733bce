/*
 * Checks at compile time that the listed types copy as raw bytes and that the measured ones carry
 * no padding, then at run time that a default quaternion leaves a direction unturned.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MathHeaders, EverythingIsAValueType) {
    static_assert(std::is_trivially_copyable_v<Vector3>);
    static_assert(std::is_trivially_copyable_v<Quaternion>);
    static_assert(std::is_trivially_copyable_v<Matrix4x4>);
    static_assert(std::is_trivially_copyable_v<Bounds>);
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    static_assert(sizeof(Quaternion) == 4 * sizeof(float));
    static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));
    static_assert(sizeof(Color32) == 4);
    EXPECT_EQ(Quaternion() * Vector3::Forward(), Vector3::Forward());
}

}  // namespace
}  // namespace qv
