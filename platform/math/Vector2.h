/*
 * Gives 2D work its float pair, with the measuring, blending and steering functions that act on
 * it. Functions take vectors by value and hand back new ones, so a caller's data changes only
 * through the mutating members and through the velocity reference of SmoothDamp, which carries the
 * spring's state from one call to the next. Length-based functions rest on SqrMagnitude and
 * Magnitude. Members spell out their sums component by component because the free operators are
 * declared after the struct; SmoothDamp uses those operators and so is defined below them.
 */
#pragma once

#include <cassert>

#include "platform/math/Mathf.h"

namespace qv {

// A 2D point or direction (screen positions, texture coordinates, ground-plane offsets).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // With NDEBUG defined the assert is gone, and every index other than 0 selects y.
    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Vectors of length <= 1e-5 have no usable direction and give zero, never NaN.
    Vector2 Normalized() const {
        const float length = Magnitude();
        // (3, 4) has length 5 and becomes (0.6, 0.8).
        if (length > 1e-5f) return {x / length, y / length};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    // t is not limited here: from (0, 0) to (10, 0), t = 1.5 extrapolates to (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 to(target.x - current.x, target.y - current.y);
        const float distance = to.Magnitude();
        // Returning target itself lands on it without rounding error. The zero test matters for a
        // negative step, which fails the first test and would then divide by zero.
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        // From (0, 0) to (3, 4) with a step of 2, the distance is 5, s is 0.4 and the result is
        // (1.2, 1.6).
        const float s = maxDistanceDelta / distance;
        return {current.x + to.x * s, current.y + to.y * s};
    }
    // The normal must have unit length, as nothing here divides by it. (1, -1) against (0, 1)
    // gives f = 2 and the result (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees; 0 when either vector is too short to have a direction.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the ratio slightly past 1 or -1, where the arc cosine has no value.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(cosine) * Mathf::Rad2Deg;
    }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product supplies the sign: (1, 0) to (0, 1) gives +1 and so 90 degrees, the
        // reverse gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Comparing squares spares short vectors the square root. (6, 8) limited to 5 compares 100
    // with 25 and becomes (3, 4). maxLength is expected to be non-negative, since squaring drops
    // its sign.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        if (v.SqrMagnitude() > maxLength * maxLength) {
            const Vector2 n = v.Normalized();
            return {n.x * maxLength, n.y * maxLength};
        }
        return v;
    }
    // Per-axis critically damped spring; see Mathf::SmoothDamp. The speed limit applies to the whole vector.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
// Component-wise, as screen and texture code scales by a size.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// A NaN component makes this true, even for a vector compared with itself.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN step also returns here, leaving the velocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTarget = target;
    // Limits how far the spring is stretched, not the finished step: maxSpeed 10 and smoothTime
    // 0.3 allow 3 units. The target is then moved to match, so originalTarget has to be saved
    // first.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // A positive product means the output went past the real target. Stopping there with zero
    // velocity keeps the next call from carrying on beyond it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Zero();
    }
    return output;
}

}  // namespace qv
