/*
 * Linear float colours and packed byte colours, with conversions in both directions. Arithmetic
 * and blending live on the float type; the byte type blends by converting up, interpolating there
 * and rounding back. Float channels may leave [0, 1] freely, and the limit is applied only on the
 * way to bytes. Float equality is approximate, while byte equality is exact.
 */
#pragma once

#include <cstdint>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace qv {

// Enough for the converting constructor's reference parameter; the constructor's body has to wait
// until the byte type is complete.
struct Color32;

// A linear RGBA colour with float channels, nominally in [0, 1] (not clamped, so that HDR tints work).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default-constructed colour is therefore transparent, equal to Clear(), whereas the
    // three-float constructor yields an opaque one.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Each byte divided by 255.
    constexpr explicit Color(const Color32& c);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The customary warm yellow (255, 235, 4), not pure (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Perceived brightness (Rec. 601 weights).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    // Extrapolates when t is outside [0, 1]: from 0.25 to 0.5 at t = 2 a channel becomes 0.75.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
};

// Alpha is summed too and nothing is clamped, so two opaque colours add up to alpha 2.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel-wise (tinting).
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha along with the rest: White() * 0.5f is half transparent, not an opaque grey.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Approximate, as for Vector4.
constexpr bool operator==(Color x, Color y) { return x.ToVector4() == y.ToVector4(); }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

// An RGBA colour of bytes, as images and vertex colours store it.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to [0, 1] (NaN counts as 0) and rounded to the nearest of 256 steps.
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Going through floats lets differences be negative and makes overshoot saturate instead of
    // wrapping: 200 to 250 at t = 2 would be 300 and ends as 255.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return Color32(Color::LerpUnclamped(Color(x), Color(y), t));
    }

private:
    static uint8_t ToByte(float channel) {
        // The negated comparison also catches NaN, which compares false with everything.
        if (!(channel > 0.0f)) return 0;
        // Capping before scaling keeps the product at 255 or less, so the narrowing cast cannot
        // wrap. Halves go to even: 0.5 becomes 127.5, then 128.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Min(channel, 1.0f) * 255.0f));
    }
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

// Placed after Color32 because it reads that type's members. Byte 255 maps to exactly 1.
constexpr Color::Color(const Color32& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

}  // namespace qv
