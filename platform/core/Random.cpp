#include "platform/core/Random.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

struct Generator {
    std::uint32_t S[4];

    void Seed(std::uint64_t seed) {
        // splitmix64 spreads any seed (0 included) over the whole state, so no state is all zero.
        for (int i = 0; i < 2; ++i) {
            std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            S[2 * i] = static_cast<std::uint32_t>(z);
            S[2 * i + 1] = static_cast<std::uint32_t>(z >> 32);
        }
    }

    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t Next() {
        const std::uint32_t result = Rotl(S[1] * 5, 7) * 9;
        const std::uint32_t t = S[1] << 9;
        S[2] ^= S[0];
        S[3] ^= S[1];
        S[1] ^= S[2];
        S[0] ^= S[3];
        S[2] ^= t;
        S[3] = Rotl(S[3], 11);
        return result;
    }
};

Generator& Global() {
    // Unseeded runs differ from each other, as an engine's generator does; InitState makes them repeat.
    static Generator g = [] {
        Generator made{};
        made.Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return made;
    }();
    return g;
}

// 23 random bits over 2^23 - 1 steps: exact in float and reaching both 0 and 1.
float Unit() { return static_cast<float>(Global().Next() >> 9) / 8388607.0f; }

float Signed() { return Unit() * 2.0f - 1.0f; }

}  // namespace

void Random::InitState(int seed) { Global().Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))); }

float Random::Value() { return Unit(); }

float Random::Range(float min, float max) {
    const float t = Unit();
    if (t >= 1.0f) return max;  // keeps max reachable exactly despite rounding
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a division.
    const std::uint64_t offset = (static_cast<std::uint64_t>(Global().Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        const float sq = x * x + y * y + z * z;
        // Points near the centre have no reliable direction; points outside would bias it.
        if (sq > 1e-4f && sq <= 1.0f) {
            const float inv = 1.0f / std::sqrt(sq);
            return {x * inv, y * inv, z * inv};
        }
    }
}

Quaternion Random::RotationUniform() {
    // Shoemake's method: three uniform numbers give a rotation uniform over the sphere of quaternions.
    const float u1 = Unit();
    const float u2 = Unit() * 6.28318530717958647692f;
    const float u3 = Unit() * 6.28318530717958647692f;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    Quaternion q(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
    return q.Normalized();
}

}  // namespace qv
