/*
 * An integer triple with equality and a std::hash specialisation, so that it can key unordered
 * containers.
 */
#pragma once

#include <cstddef>
#include <functional>

namespace qv {

// A three-part integer key (a cell and a side, for instance).
struct IntPoint3 {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr IntPoint3() = default;
    constexpr IntPoint3(int x, int y, int z) : x(x), y(y), z(z) {}

    constexpr bool operator==(const IntPoint3& other) const { return x == other.x && y == other.y && z == other.z; }
    constexpr bool operator!=(const IntPoint3& other) const { return !(*this == other); }
    // Equal keys hash equally, as the containers require. Order is lost: (1, 2, 3) and (3, 2, 1)
    // both give 0, and operator== then tells them apart.
    constexpr int GetHashCode() const { return x ^ y ^ z; }
};

}  // namespace qv

template <>
struct std::hash<qv::IntPoint3> {
    size_t operator()(const qv::IntPoint3& p) const noexcept { return std::hash<int>()(p.GetHashCode()); }
};
