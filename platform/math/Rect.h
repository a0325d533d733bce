#pragma once

#include "platform/math/Vector2.h"

namespace qv {

// A 2D rectangle from its corner (x, y) with y growing upwards, so (x, y) is the bottom-left corner for
// positive sizes.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }

    // Min edges inside, max edges outside, so that rects tiling a screen never both claim a point.
    constexpr bool Contains(Vector2 p) const {
        const Vector2 lo = Min();
        const Vector2 hi = Max();
        return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y;
    }
    // True when the interiors overlap; rects that only share an edge do not.
    constexpr bool Overlaps(const Rect& other) const {
        return other.Max().x > Min().x && other.Min().x < Max().x && other.Max().y > Min().y &&
               other.Min().y < Max().y;
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace qv
