#include "platform/math/Mathf.h"

#include <array>
#include <cstdint>

namespace qv {

namespace {

// A fixed shuffle of 0..255 (Fisher-Yates driven by a small LCG), built at compile time, repeated twice so
// that lookups never need a wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> twice{};
    for (int i = 0; i < 512; ++i) twice[i] = p[i & 255];
    return twice;
}

constexpr std::array<uint8_t, 512> PERMUTATION = MakePermutation();

// Quintic fade of the improved noise: zero first and second derivatives at the lattice.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of one of eight lattice gradients with the offset (x, y).
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Cell index modulo 256 without going through an int cast that large coordinates would overflow.
int LatticeIndex(float cell) { return static_cast<int>(cell - 256.0f * std::floor(cell / 256.0f)) & 255; }

}  // namespace

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate stand-in for exp(-x) over the step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const int xi = LatticeIndex(cellX);
    const int yi = LatticeIndex(cellY);
    const float fx = x - cellX;
    const float fy = y - cellY;
    const float u = Fade(fx);
    const float v = Fade(fy);

    const auto& p = PERMUTATION;
    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const float bottom = LerpUnclamped(Gradient(p[a], fx, fy), Gradient(p[b], fx - 1.0f, fy), u);
    const float top = LerpUnclamped(Gradient(p[a + 1], fx, fy - 1.0f), Gradient(p[b + 1], fx - 1.0f, fy - 1.0f), u);
    const float n = LerpUnclamped(bottom, top, v);  // in [-1, 1]
    return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace qv
