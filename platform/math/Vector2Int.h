/*
 * Holds whole-number 2D positions and sizes and converts them to and from Vector2. Arithmetic
 * stays in int, so it is exact while results fit; only lengths and ToVector2 go over to float, and
 * the way back makes the caller choose floor, ceiling or nearest.
 */
#pragma once

#include <cassert>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace qv {

// Integer 2D coordinates (grid cells, pixel sizes). Equality is exact.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    int operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    int& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // The sum is formed in int, and signed overflow is undefined. With 32-bit int, components up
    // to 32767 in magnitude fit; Magnitude and Distance inherit this limit, as they convert to
    // float only afterwards.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(static_cast<float>(SqrMagnitude())); }
    // Float holds integers exactly up to 16777216; beyond that, neighbouring values can merge.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static float Distance(Vector2Int a, Vector2Int b) { return Vector2Int(a.x - b.x, a.y - b.y).Magnitude(); }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    // Each axis is limited on its own: (12, -3) between (0, 0) and (9, 9) becomes (9, 0).
    static constexpr Vector2Int Clamp(Vector2Int v, Vector2Int min, Vector2Int max) {
        return {Mathf::Clamp(v.x, min.x, max.x), Mathf::Clamp(v.y, min.y, max.y)};
    }
    // Floor maps positions to cells evenly across zero: -0.5 falls in cell -1, where a plain cast
    // would give 0 and make that cell twice as wide.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator-(Vector2Int v) { return {-v.x, -v.y}; }
// Only whole factors are offered, and there is no division operator, so no rounding is hidden in
// the arithmetic.
constexpr Vector2Int operator*(Vector2Int v, int s) { return {v.x * s, v.y * s}; }
constexpr Vector2Int operator*(int s, Vector2Int v) { return {v.x * s, v.y * s}; }
// No tolerance is needed, so this stays an exact equivalence, unlike the float vectors'
// operator==.
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

}  // namespace qv
