#include "foundation/RandomSeed.h"

#include <cmath>
#include <cstdint>

namespace qv {

namespace {

constexpr float MULTIPLIER = 9301.0f;
constexpr float INCREMENT = 49297.0f;
constexpr float MODULUS = 233280.0f;

}  // namespace

float RandomSeed::getRandom() {
    // Each line is one rounded single-precision operation; terrain made from a seed depends on that.
    const float t = _seed * MULTIPLIER + INCREMENT;
    _seed = std::fmod(t, MODULUS);  // keeps the sign of t
    return _seed / MODULUS;
}

float RandomSeed::getNumInRange(float bottom, float top) { return (top - bottom) * getRandom() + bottom; }

int RandomSeed::getIntInRange(int bottom, int top) {
    float r = getRandom();
    // A negative seed draws from (-1, 0]; one period up is the same position in [0, 1), so indices drawn
    // from such a seed stay spread over the range instead of falling below it.
    if (r < 0.0f) r += 1.0f;
    const float span = static_cast<float>(static_cast<int64_t>(top) - bottom);
    const float value = std::floor(static_cast<float>(bottom) + span * r);

    // Rounding (r + 1 may round up to 1, huge spans) could still land outside; keep the range promise and
    // never convert an out-of-range float to int.
    const int64_t low = top > bottom ? bottom : top;
    const int64_t high = top > bottom ? static_cast<int64_t>(top) - 1 : bottom;
    const double exact = value;  // an integer-valued float; double compares it with any int exactly
    if (!(exact >= static_cast<double>(low))) return static_cast<int>(low);  // also NaN from a NaN seed
    if (exact >= static_cast<double>(high)) return static_cast<int>(high);
    return static_cast<int>(value);
}

bool RandomSeed::getBool() { return getRandom() < 0.5f; }

}  // namespace qv
