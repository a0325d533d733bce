/*
 * Places single particles given in world space and draws the random start and velocity of
 * wind-blown streaks. DrawStreak only computes a streak; emitting it is a separate step through
 * EmitAtWorld.
 */
#include "world/EnvironmentParticles.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

void EnvironmentParticles::EmitAtWorld(ParticleSystem& system, Vector3 worldPosition,
                                       std::optional<Vector3> worldVelocity) {
    EmitParams params;
    if (system.Space() == SimulationSpace::World) {
        params.Position = worldPosition;
        params.Velocity = worldVelocity;
    } else {
        const Transform* space = system.GetTransform();
        params.Position = space->InverseTransformPoint(worldPosition);
        // A velocity is converted as a vector, since the system's own position must not shift it
        // as it does a point.
        if (worldVelocity) params.Velocity = space->InverseTransformVector(*worldVelocity);
    }
    system.Emit(params, 1);
}

EnvironmentParticles::Streak EnvironmentParticles::DrawStreak(const Rect& ground, float heightMin, float heightMax,
                                                              Vector3 forward, float strength, float startSpeed) {
    const Vector2 lo = ground.Min();
    const Vector2 hi = ground.Max();
    // Separate statements fix the order of the draws; C++ leaves the order of function arguments
    // open.
    const float x = Random::Range(lo.x, hi.x);
    const float h = Random::Range(heightMin, heightMax);
    const float z = Random::Range(lo.y, hi.y);
    Streak streak;
    // With forward (1, 0, 0), strength 5 and start speed 2, a point drawn at x = 10 starts at x =
    // 5 and moves at 10.
    streak.Position = Vector3(x, h, z) - forward * strength;
    streak.Velocity = forward * (startSpeed * strength);
    return streak;
}

// Infinity would pass the comparison with 0, so it needs its own test.
bool EnvironmentParticles::UsableFrequency(float perSecond) { return std::isfinite(perSecond) && perSecond > 0.0f; }

}  // namespace qv
