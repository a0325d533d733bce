/*
 * Predicts a shot by stepping position and velocity a fixed number of times, and a putt by one
 * closed formula laid onto the ground with downward casts. StepTime sets the time step from the
 * launch speed, so PredictShot spaces its points by distance rather than by time. An empty cast or
 * wind function just leaves that part out.
 */
#include "ballplay/TrajectoryPrediction.h"

#include "platform/math/Mathf.h"

namespace qv {

float TrajectoryPrediction::StepTime(Vector3 velocity, float strengthRatio) {
    const float speed = velocity.Magnitude();
    // At launch speed a full-strength step covers 1.5 units and a zero-strength one 0.225. A zero
    // speed gives a zero step, so the whole prediction stays at the start.
    const float base = speed == 0.0f ? 0.0f : 1.5f / speed;
    return base * Mathf::Lerp(0.15f, 1.0f, strengthRatio);
}

TrajectoryPrediction::Shot TrajectoryPrediction::PredictShot(Vector3 initialPosition, Vector3 velocity,
                                                             float strengthRatio, Vector3 gravity, float drag,
                                                             bool showArc, const RayCast& cast, const WindStep& wind) {
    Shot shot;
    shot.Impact = initialPosition;
    shot.Focus = initialPosition;
    const float s = StepTime(velocity, strengthRatio);
    // The half g s squared part of the move, needed because v is still the velocity at the start
    // of the step.
    const Vector3 e(0.0f, s * (gravity.y * 0.5f * s), 0.0f);

    Vector3 p = initialPosition;
    Vector3 v = velocity;
    const float y0 = initialPosition.y;
    bool drawing = showArc;
    bool focusFound = false;
    for (int i = 0; i < STEPS; ++i) {
        if (drawing && i < ARC_POINTS) shot.Arc[static_cast<size_t>(i)] = p;
        if (wind) v = v + wind(v, Mathf::Max(0.0f, p.y - y0), s);
        const Vector3 next = p + v * s + e;
        if (!shot.Hit && cast) {
            const Vector3 delta = next - p;
            const float length = delta.Magnitude();
            Vector3 hitPoint;
            // The length test keeps a step that does not move from dividing by zero.
            if (length > 0.0f && cast(p, delta / length, length, hitPoint)) {
                shot.Hit = true;
                shot.Impact = hitPoint + Vector3(0.0f, 0.1f, 0.0f);
                if (drawing && i <= ARC_POINTS - 2) {
                    // The unused points collapse onto the last one before the hit: a hit in step 5
                    // sets points 6 to 23 to point 5.
                    for (int k = i + 1; k < ARC_POINTS; ++k) shot.Arc[static_cast<size_t>(k)] = p;
                }
                // Stepping goes on after a hit because Focus may not be found yet; this stops
                // later steps from overwriting the arc.
                drawing = false;
            }
        }
        if (!focusFound && next.y <= y0) {
            // Falling from 0.3 above the start height to 0.1 below it gives 0.75 of the way from p
            // to next.
            shot.Focus = Vector3::Lerp(p, next, Mathf::InverseLerp(p.y, next.y, y0));
            focusFound = true;
        }
        v = v + gravity * s;
        // The clamp stops a large drag * s from turning the velocity round.
        v = v * Mathf::Clamp01(1.0f - drag * s);
        p = next;
    }
    if (!shot.Hit) shot.Impact = p;
    if (!focusFound) shot.Focus = p;
    return shot;
}

TrajectoryPrediction::Putt TrajectoryPrediction::PredictPutt(Vector3 initialPosition, Vector3 velocity,
                                                             float strengthRatio, float friction,
                                                             const RayCast& downCast) {
    Putt putt;
    putt.Impact = initialPosition;
    putt.Focus = initialPosition;
    if (strengthRatio < 0.01f) return putt;
    putt.Drawn = true;

    const float keep = Mathf::Clamp01(1.0f - friction);
    // With friction 0.5, speed 10 and full strength the putt reaches 10 * 0.25 * 0.9 = 2.25 units.
    Vector3 impact = initialPosition + velocity * (keep * keep) * strengthRatio * 0.9f;
    const Vector3 lift(0.0f, 10.0f, 0.0f);
    Vector3 hit;
    if (downCast && downCast(impact + lift, Vector3::Down(), 20.0f, hit)) impact = hit;
    for (int i = 0; i < PUTT_POINTS; ++i) {
        // The last point is at 0.05 * 19 = 0.95, so the line ends just short of the impact.
        Vector3 q = Vector3::Lerp(initialPosition, impact, 0.05f * static_cast<float>(i));
        if (downCast && downCast(q + lift, Vector3::Down(), 20.0f, hit)) q = hit + Vector3(0.0f, 0.1f, 0.0f);
        putt.Line[static_cast<size_t>(i)] = q;
    }
    putt.Impact = impact;
    putt.Focus = impact;
    return putt;
}

}  // namespace qv
