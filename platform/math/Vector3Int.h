/*
 * Holds whole-number 3D cell coordinates and converts them to and from Vector3. Each operation
 * works axis by axis in int, apart from the squared length, which sums the axes; lengths and
 * ToVector3 produce floats. Coming from floats, the caller picks the rounding direction by name.
 */
#pragma once

#include <cassert>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace qv {

// Integer 3D coordinates (tile cells). Equality is exact.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    // With NDEBUG defined the assert is gone, and every index other than 0 and 1 selects z.
    int operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    int& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    // Summed in int, so three components of up to 26754 in magnitude fit in 32 bits. Larger ones
    // can overflow, which is undefined, and Magnitude and Distance go through the same sum.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(static_cast<float>(SqrMagnitude())); }
    // Components beyond 16777216 in magnitude may be rounded to a neighbouring float.
    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static float Distance(Vector3Int a, Vector3Int b) { return Vector3Int(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Limits each axis separately, so a cell outside a box lands on its nearest cell: (5, -2, 3)
    // between (0, 0, 0) and (4, 4, 4) becomes (4, 0, 3).
    static constexpr Vector3Int Clamp(Vector3Int v, Vector3Int min, Vector3Int max) {
        return {Mathf::Clamp(v.x, min.x, max.x), Mathf::Clamp(v.y, min.y, max.y), Mathf::Clamp(v.z, min.z, max.z)};
    }
    // Suits finding the cell that contains a point: (-0.2, 1.7, 0) lies in cell (-1, 1, 0), while
    // a cast would give (0, 1, 0).
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    // Picks the nearest whole position rather than the containing cell: 1.7 gives 2 here and 1
    // with FloorToInt.
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    constexpr Vector3Int& operator+=(Vector3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// The lowest int has no positive counterpart, so negating it overflows.
constexpr Vector3Int operator-(Vector3Int v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3Int operator*(Vector3Int v, int s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3Int operator*(int s, Vector3Int v) { return {v.x * s, v.y * s, v.z * s}; }
// Exact comparison suits coordinates used as identities: two cells one step apart are never equal.
constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }

}  // namespace qv
