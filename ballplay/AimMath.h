#pragma once

#include "platform/math/Vector2.h"

namespace qv {

class KeyCurve;

// The aim's rules as plain functions of their inputs: the player camera feeds them the frame's
// pointer, screen and settings and acts on what they return.
class AimMath {
public:
    // Grab radius: a quarter inch with a known density, else this many pixels.
    static constexpr float GRAB_INCHES = 0.25f;
    static constexpr float GRAB_PIXELS = 100.0f;
    // After the pointer slides into the cancel zone, a release this soon keeps the last safe pull.
    static constexpr float SAFE_RATIO_GRACE = 0.25f;
    // A pull at or below this power strikes nothing.
    static constexpr float MIN_VALID_POWER = 0.1f;
    // A reported density whose cancel zone would leave less than this share of the pull free is
    // treated as unknown: every aim would be cancelled.
    static constexpr float MIN_FREE_PULL = 0.5f;
    // The wobble at or below which a risky release counts as perfect.
    static constexpr float PERFECT_WOBBLE = 0.1f;
    // Risky scatter never slows the ball below this share of its strength.
    static constexpr float MIN_RISKY_STRENGTH_FACTOR = 0.1f;

    // The density the aim works with: 0 (unknown) for a report that is not finite, not positive or
    // would put every pull into the cancel zone.
    static float UsableDpi(float dpi, float screenHeight, float cancelInches);
    static bool IsNearBall(Vector2 press, Vector2 ballOnScreen, float dpi);

    // Share of the pull range above which the power is full: phones (under 3 inches high) get
    // their own margin; an unknown density counts as a tablet.
    static float EdgeMargin(float dpi, float screenHeight, float tabletMargin, float phoneMargin);

    struct PullInput {
        float ReferenceY = 0.0f;  // the pull's reference point (pixels, y up)
        float PointerX = 0.0f;
        float PointerY = 0.0f;
        float Width = 1.0f;
        float Height = 1.0f;
        float Dpi = 0.0f;  // already passed through UsableDpi
        bool CanPullUpToAim = false;
        bool PrimaryHeld = true;
        float Now = 0.0f;
        float LastTimeOfSafeRatio = 0.0f;
        float LastSafeRatio = 0.0f;
        float CancelRatio = 0.92f;   // BottomScreenCancelRatio
        float CancelInches = 0.4f;   // BottomScreenCancelInches
        float EdgeAimScreenRatio = 0.9f;
    };
    struct Pull {
        float Ratio = 0.0f;
        bool Cancel = false;
        bool Safe = false;  // outside the cancel zone: the caller stores Now and Ratio as the last safe pull
    };
    // The pull of a touch or mouse aim.
    static Pull TouchPull(const PullInput& in);

    struct Power {
        float T = 0.0f;      // power 0..1
        float Blend = 0.0f;  // risk blend b
        bool Risky = false;
    };
    // From the shaped pull P and the margin G.
    static Power PowerFromPull(float shapedPull, float margin, bool riskyTutorialShown, bool surfaceAllowsRisky);
    static bool IsValidAim(float power, bool cancel) { return power > MIN_VALID_POWER && !cancel; }

    // Yaw of the pivot for a sideways drag: r and the reference as shares of the screen width.
    static float SidewaysYaw(float startYaw, float r, float reference, bool invertAimDir, const KeyCurve& curve,
                             float amountAtEdges);

    // Position in the wobble cycle 0..1, or a negative value before the cycle has begun.
    static float WobblePhase(float now, float cycleStart, float cycleDuration);
    static bool IsPerfect(bool risky, float wobble) { return risky && wobble < PERFECT_WOBBLE; }
    // Strength factor of a risky release from the wobble w, the scatter q and the noise na.
    static float RiskyStrengthFactor(float wobble, float scatter, float noise);
};

}  // namespace qv
