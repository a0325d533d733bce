#pragma once

#include <limits>
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

// The ball's own motion rules as plain functions over plain values, so that they can be checked
// without a scene. GolfBall decides when each applies and feeds them what the scene says.
class BallPhysics {
public:
    // Rolling friction: the speed falls by 25 K^3 of itself per second, never below 0.
    static constexpr float ROLL_FRICTION_GAIN = 25.0f;
    // Contact damping while the engine still moves the ball, per unit of friction above 0.5.
    static constexpr float CONTACT_DAMPING = 1.4f;

    // The rolling friction coefficient of a surface and the ball: the mean of both, raised by the
    // rain's factor (and capped at 1) when it rains.
    static float RollFriction(float surfaceFriction, float ballFriction, bool raining, float rainScalar);
    // The speed after one rolling step of dt: v (1 - 25 K^3 dt), floored at 0.
    static float RollSpeed(float speed, float friction, float dt);

    // The downhill gain of one rolling step on ground with normal `normal`: what is added to the
    // rolling velocity. None on level ground (normal.y >= 1).
    static Vector3 SlopeGain(Vector3 normal, Vector3 gravity, float dt);

    struct RestTimers {
        float TimeAtRestSpeed = 0.0f;
        float TimeAtStop = 0.0f;
    };
    // The rest timers after a rolling step at horizontal speed `speedXZ`.
    static void AdvanceRestTimers(RestTimers& timers, float speedXZ, float restSpeed, float dt);
    // Whether the rolling ball rests now: ground not steeper than 60 degrees and one of the timers
    // past its limit (a ball on a moving block rests sooner).
    static bool RollingRests(float normalY, const RestTimers& timers, float minTimeToRest, bool onMovingBlock);

    // The ball's own bounce off a surface with its own bounciness: the arrival velocity mirrored on
    // the normal, scaled by the bounciness, with the vertical part losing `angleLoss` of itself.
    static Vector3 OwnBounce(Vector3 arrival, Vector3 normal, float bounciness, float angleLoss);

    // The extra-friction hold (sand and the like): the speed after one frame, never below 0 and never
    // above what it was.
    static float HoldSpeed(float speed, float extraFriction, float dt);

    // Damping of a persistent contact: the velocity after one physics step with mean contact friction
    // `meanFriction`; only friction above 0.5 damps, and not in the first 0.2 s after the launch.
    static Vector3 ContactDamp(Vector3 velocity, float meanFriction, float gameStep, float sinceLaunch);

    // A tree trunk: the ball within 0.3 of the trunk's axis and less than 0.7 above its foot bounces
    // off it when it moves towards it.
    enum class TrunkResult { Miss, MovingAway, Deflected };
    static TrunkResult TrunkDeflect(Vector3 treePos, Vector3 ballPos, Vector3& velocity);

    // The block the ball rests on among the cast hits: the highest priority, a later hit winning a tie.
    // NO_SURFACE stands for a hit without a usable surface. -1 when none qualifies.
    static constexpr int NO_SURFACE = std::numeric_limits<int>::min();
    static int PickRestHit(const std::vector<int>& priorities);

    // One frame of the pull into the cup. `position` moves towards the hole and, once above it, sinks
    // at `sinkSpeed`, which gravity speeds up. Returns true when the ball has reached the bottom.
    static bool HoleApproachStep(Vector3& position, Vector3 holePos, float pullSpeed, float& sinkSpeed,
                                 float gravityY, float dt);
    // How deep under the hole's position the ball counts as sunk.
    static constexpr float HOLE_DEPTH = 0.3f;
    // Horizontal distance to the hole within which the ball sinks instead of being pulled.
    static constexpr float HOLE_CAPTURE_RADIUS = 0.1f;
};

}  // namespace qv
