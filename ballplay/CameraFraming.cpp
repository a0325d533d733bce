/*
 * Computes camera heights, field of view and look height from values the caller keeps between
 * frames. Wheel and pinch may overshoot the zoom limits by the stretch buffer, and SpringBackStep
 * then leads the height back.
 */
#include "ballplay/CameraFraming.h"

#include "platform/math/Mathf.h"

namespace qv {

float CameraFraming::EaseInOutCubic(float from, float to, float t) {
    t = Mathf::Clamp01(t);
    // From 0 to 10, t = 0.25 gives 0.625 and t = 0.75 gives 9.375; the halves mirror each other
    // and meet at 5.
    const float e = t < 0.5f ? 4.0f * t * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    return from + (to - from) * e;
}

float CameraFraming::EaseInQuad(float from, float to, float t) {
    t = Mathf::Clamp01(t);
    return from + (to - from) * t * t;
}

float CameraFraming::ClampStretched(float height, const ZoomLimits& limits) {
    return Mathf::Clamp(height, limits.Near - limits.StretchBuffer, limits.Max + limits.StretchBuffer);
}

float CameraFraming::WheelZoom(float height, float scroll, const ZoomLimits& limits) {
    return ClampStretched(height - WHEEL_STEP * scroll, limits);
}

float CameraFraming::PinchZoom(float heightAtPinchStart, float startDistance, float distance, float height,
                               const ZoomLimits& limits) {
    // Fingers at no distance would divide by zero, so the height stays. From 30, spreading them
    // from 100 to 200 pixels gives 15.
    if (!(distance > 0.0f)) return height;
    return ClampStretched(heightAtPinchStart * startDistance / distance, limits);
}

CameraFraming::SpringBack CameraFraming::SpringBackStep(float height, float ratio, float heightAtZoomEnd, float dt,
                                                        const ZoomLimits& limits) {
    SpringBack out{height, Mathf::MoveTowards(ratio, 1.0f, dt)};
    float goal = 0.0f;
    if (height < limits.Near) {
        goal = limits.Near;
    } else if (height > limits.Max) {
        goal = limits.Max;
    } else {
        return out;
    }
    // Eases from the height at the zoom's end, not the current one, so that frames do not
    // compound.
    out.Height = EaseInOutCubic(heightAtZoomEnd, goal, out.Ratio);
    return out;
}

float CameraFraming::FieldOfView(float focusInterp, float maxFov, float focusFov) {
    return EaseInOutCubic(maxFov, focusFov, focusInterp);
}

float CameraFraming::LookTargetHeight(float y) {
    if (!(y < 0.0f)) return y;
    // At y = -2 the target is -2.5; from -4 down it is -3.
    return Mathf::Lerp(y, -3.0f, Mathf::Min(1.0f, -0.25f * y));
}

}  // namespace qv
