#pragma once

#include <cstddef>
#include <functional>

namespace qv {

// A grid cell key (x and z of a block, stored as x and y).
struct IntPoint {
    int x = 0;
    int y = 0;

    constexpr IntPoint() = default;
    constexpr IntPoint(int x, int y) : x(x), y(y) {}

    constexpr bool operator==(const IntPoint& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const IntPoint& other) const { return !(*this == other); }
    constexpr int GetHashCode() const { return x ^ y; }
};

}  // namespace qv

template <>
struct std::hash<qv::IntPoint> {
    size_t operator()(const qv::IntPoint& p) const noexcept { return std::hash<int>()(p.GetHashCode()); }
};
