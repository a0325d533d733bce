#pragma once

namespace qv {

// Easing curves where a tween object would be overkill.
class EasingHelper {
public:
    // A small elastic overshoot: startValue at t = 0, startValue + changeInValue at t = duration.
    // A duration of 0 (or less) means the ease has already finished and gives the end value.
    static float EaseOutElasticSmall(float t, float startValue, float changeInValue, float duration);
};

}  // namespace qv
