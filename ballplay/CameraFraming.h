#pragma once

namespace qv {

// The player camera's framing rules as plain functions: zoom limits and the spring-back of an
// overshooting zoom, the field-of-view blend, and the look target's height over the water.
class CameraFraming {
public:
    // Idle distance change per unit of wheel scroll.
    static constexpr float WHEEL_STEP = 3.0f;

    static float EaseInOutCubic(float from, float to, float t);
    static float EaseInQuad(float from, float to, float t);

    struct ZoomLimits {
        float Near = 15.0f;           // NearHeight
        float Max = 60.0f;            // MaxIdleHeight
        float StretchBuffer = 5.0f;   // IdleHeightStretchBuffer
    };
    static float ClampStretched(float height, const ZoomLimits& limits);
    static float WheelZoom(float height, float scroll, const ZoomLimits& limits);
    static float PinchZoom(float heightAtPinchStart, float startDistance, float distance, float height,
                           const ZoomLimits& limits);

    struct SpringBack {
        float Height = 0.0f;
        float Ratio = 0.0f;
    };
    // One frame of the spring-back after the last zoom input: the ratio grows by dt, and a height
    // outside the limits eases from where the zoom ended to the limit over one second.
    static SpringBack SpringBackStep(float height, float ratio, float heightAtZoomEnd, float dt,
                                     const ZoomLimits& limits);

    // From MaxFOV (ball ready, focus 0) to FocusFOV (ball in play, focus 1).
    static float FieldOfView(float focusInterp, float maxFov, float focusFov);
    // A look target under water sinks toward -3 so that the camera does not dive after the ball.
    static float LookTargetHeight(float y);
};

}  // namespace qv
