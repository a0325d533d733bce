#pragma once

#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace qv {

class ParticleSystem;

// Shared by the weather and the ambient effect spawners: single particles placed in world space, and
// the streaks blown across an island's ground rectangle.
class EnvironmentParticles {
public:
    // One streak: where it is emitted and how fast it moves, both in world space.
    struct Streak {
        Vector3 Position;
        Vector3 Velocity;
    };

    // Emits one particle at a world point (and with a world velocity when given). The particle system
    // takes positions in its own simulation space, so a local-space system gets them converted.
    static void EmitAtWorld(ParticleSystem& system, Vector3 worldPosition,
                            std::optional<Vector3> worldVelocity = std::nullopt);

    // A streak over a terrain's ground rectangle (x is world x, y is world z): x, then the height, then z are
    // drawn from the global generator in that order. It starts upwind by forward × strength and moves
    // along forward × startSpeed × strength.
    static Streak DrawStreak(const Rect& ground, float heightMin, float heightMax, Vector3 forward, float strength,
                             float startSpeed);

    // A frequency that can time an emission: finite and above 0.
    static bool UsableFrequency(float perSecond);
};

}  // namespace qv
