/*
 * Evaluates a fifth-degree polynomial in t / duration, without clamping t.
 */
#include "foundation/EasingHelper.h"

namespace qv {

float EasingHelper::EaseOutElasticSmall(float t, float startValue, float changeInValue, float duration) {
    if (!(duration > 0.0f)) return startValue + changeInValue;  // t / 0 would give NaN
    const float u = t / duration;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // The coefficients sum to 1 (33 - 106 + 126 - 67 + 15), so u = 1 lands on the end value.
    return startValue + changeInValue * (33.0f * u3 * u2 + -106.0f * u2 * u2 + 126.0f * u3 + -67.0f * u2 + 15.0f * u);
}

}  // namespace qv
