/*
 * Turns a drag on the screen into the values of a shot. TouchPull makes a ratio plus a cancel or
 * safe flag from the pointer, PowerFromPull maps a shaped pull to power and risk, and SidewaysYaw
 * turns the aim. WobblePhase and RiskyStrengthFactor serve the risky release. No state is kept
 * here, so the caller carries the last safe ratio and its time from frame to frame.
 */
#include "ballplay/AimMath.h"

#include <algorithm>
#include <cmath>

#include "ballplay/KeyCurve.h"
#include "platform/math/Mathf.h"

namespace qv {

float AimMath::UsableDpi(float dpi, float screenHeight, float cancelInches) {
    if (!std::isfinite(dpi) || !(dpi > 0.0f) || !(screenHeight > 0.0f)) return 0.0f;
    // With 0.4 inches on a screen 1000 pixels high, 400 dpi leaves a limit of 0.84 and is kept;
    // 1500 dpi leaves 0.4 and counts as unknown.
    const float limit = 1.0f - cancelInches * dpi / screenHeight;
    if (!(limit >= MIN_FREE_PULL)) return 0.0f;
    return dpi;
}

bool AimMath::IsNearBall(Vector2 press, Vector2 ballOnScreen, float dpi) {
    const float pixels = (press - ballOnScreen).Magnitude();
    if (dpi > 0.0f) return pixels / dpi < GRAB_INCHES;
    return pixels < GRAB_PIXELS;
}

float AimMath::EdgeMargin(float dpi, float screenHeight, float tabletMargin, float phoneMargin) {
    if (dpi > 0.0f && screenHeight / dpi < 3.0f) return phoneMargin;
    return tabletMargin;
}

AimMath::Pull AimMath::TouchPull(const PullInput& in) {
    // With y up, a pointer below the reference gives a positive pull. Half the screen height is
    // the full range, so the ratio ends at 1.
    float p = (in.ReferenceY - in.PointerY) / in.Height;
    if (in.CanPullUpToAim) p = std::abs(p);
    p = std::min(0.5f, p);

    Pull pull;
    const float limit = in.Dpi != 0.0f ? 1.0f - in.CancelInches * in.Dpi / in.Height : in.CancelRatio;
    pull.Ratio = 2.0f * p;
    const bool inZone =
        pull.Ratio > limit || std::abs(in.PointerX / in.Width - 0.5f) > in.EdgeAimScreenRatio * 0.5f;
    if (inZone) {
        // The grace applies to a release only: while the button is held in the zone, the pull
        // counts as cancelled.
        if (!in.PrimaryHeld && in.Now - in.LastTimeOfSafeRatio < SAFE_RATIO_GRACE) {
            pull.Ratio = in.LastSafeRatio;
        } else {
            pull.Cancel = true;
        }
    } else {
        pull.Safe = true;
    }
    return pull;
}

AimMath::Power AimMath::PowerFromPull(float shapedPull, float margin, bool riskyTutorialShown,
                                      bool surfaceAllowsRisky) {
    Power power;
    if (shapedPull > 1.0f - margin && riskyTutorialShown && surfaceAllowsRisky) {
        power.T = 1.0f;
        // With a margin of 0.1 the power is full above 0.9, but the shot turns risky only above
        // 0.94.
        if (Mathf::InverseLerp(1.0f - 0.6f * margin, 1.0f - 0.4f * margin, shapedPull) > 0.0f) {
            power.Risky = true;
            power.Blend = 1.0f;
        }
        return power;
    }
    // Without leave for a risky shot the ratio still reaches full power at 1 - margin and stays
    // there.
    power.T = std::min(1.0f, Mathf::InverseLerp(0.0f, 1.0f - margin, shapedPull));
    return power;
}

float AimMath::SidewaysYaw(float startYaw, float r, float reference, bool invertAimDir, const KeyCurve& curve,
                           float amountAtEdges) {
    const float c = 2.0f * Mathf::Clamp(r - reference, -0.5f, 0.5f);
    // Zero counts as positive, as the engine's sign does; the curve gives 0 there anyway.
    const float s = invertAimDir ? Mathf::Sign(c) : Mathf::Sign(-c);
    return startYaw + s * curve.Evaluate(std::abs(c)) * amountAtEdges;
}

float AimMath::WobblePhase(float now, float cycleStart, float cycleDuration) {
    if (!(now > cycleStart)) return -1.0f;
    if (!(cycleDuration > 0.0f)) return 0.0f;
    return std::fmod(now - cycleStart, cycleDuration) / cycleDuration;
}

float AimMath::RiskyStrengthFactor(float wobble, float scatter, float noise) {
    // With wobble 0 and scatter 1 the factor runs from 1.03 at noise 0 to 1.11 at noise 1.
    const float factor = Mathf::Lerp(1.05f, 1.01f, wobble) + scatter * Mathf::Lerp(-0.02f, 0.06f, noise);
    return std::max(MIN_RISKY_STRENGTH_FACTOR, factor);
}

}  // namespace qv
