/*
 * Computes how the ball slows, gains speed downhill, bounces, rests and drops into the hole. The
 * caller owns the velocity, position and timers; functions that change them take them by
 * reference, and the others return a new value. The rest timers must be advanced for a step before
 * RollingRests reads them. HoleApproachStep has to be called once per frame until it returns true.
 */
#include "ballplay/BallPhysics.h"

#include <algorithm>
#include <cmath>

#include "foundation/MathHelper.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace qv {

float BallPhysics::RollFriction(float surfaceFriction, float ballFriction, bool raining, float rainScalar) {
    float friction = (surfaceFriction + ballFriction) * 0.5f;
    // Friction 0.4 and 0.6 average to 0.5; a rain factor of 1.5 raises that to 0.75.
    if (raining) friction = std::min(1.0f, friction * rainScalar);
    return friction;
}

float BallPhysics::RollSpeed(float speed, float friction, float dt) {
    // Friction 0.5 gives 25 * 0.125 = 3.125, so a step of 0.02 s takes 6.25 % of the speed. The
    // floor keeps a long step from reversing the roll.
    return std::max(0.0f, speed + speed * dt * (-ROLL_FRICTION_GAIN * friction * friction * friction));
}

Vector3 BallPhysics::SlopeGain(Vector3 normal, Vector3 gravity, float dt) {
    if (!(normal.y < 1.0f)) return Vector3::Zero();
    // The surface's own frame: forward along the normal, up towards the sky; turned a quarter about
    // its x axis, its forward points down the slope.
    const Quaternion facing = Quaternion::LookRotation(normal) * Quaternion::AngleAxis(90.0f, Vector3::Right());
    const Vector3 down = facing * Vector3::Forward();
    // The ease reaches 1 once normal.y is 0.75 or less, and gentler slopes pull less than their
    // angle alone would give. At 30 degrees t is about 0.54 and the ease about 0.89.
    const float t = std::min(1.0f, (1.0f - normal.y) * 4.0f);
    const float ease = std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    // On a slope down.y is negative, so the minus signs keep the horizontal part pointing
    // downhill. At 30 degrees towards +x, down is (0.87, -0.5, 0) and the gain (0.43, -0.5, 0)
    // before scaling.
    const Vector3 gain(-down.x * down.y, down.y, -down.z * down.y);
    return gain * (-gravity.y * dt * ease);
}

void BallPhysics::AdvanceRestTimers(RestTimers& timers, float speedXZ, float restSpeed, float dt) {
    if (speedXZ < restSpeed) {
        timers.TimeAtRestSpeed += dt;
        // Between half and full rest speed only the first timer runs, and the stop timer starts
        // again from zero.
        if (speedXZ < restSpeed * 0.5f)
            timers.TimeAtStop += dt;
        else
            timers.TimeAtStop = 0.0f;
    } else {
        timers.TimeAtRestSpeed = 0.0f;
        timers.TimeAtStop = 0.0f;
    }
}

bool BallPhysics::RollingRests(float normalY, const RestTimers& timers, float minTimeToRest, bool onMovingBlock) {
    if (!(normalY > 0.5f)) return false;
    return timers.TimeAtRestSpeed > minTimeToRest || timers.TimeAtStop > 0.3f ||
           (timers.TimeAtStop > 0.1f && onMovingBlock);
}

Vector3 BallPhysics::OwnBounce(Vector3 arrival, Vector3 normal, float bounciness, float angleLoss) {
    Vector3 bounced = MathHelper::Vector3Deflect(arrival, normal) * bounciness;
    // The loss is taken from world y, not along the normal, so on a wall it weakens the rise or
    // fall of the ball rather than its rebound.
    bounced.y *= 1.0f - angleLoss;
    return bounced;
}

float BallPhysics::HoldSpeed(float speed, float extraFriction, float dt) {
    // A long frame on a strong surface would turn the ball round; it stops instead.
    return std::max(0.0f, std::min(speed, speed * (1.0f - extraFriction * dt)));
}

Vector3 BallPhysics::ContactDamp(Vector3 velocity, float meanFriction, float gameStep, float sinceLaunch) {
    if (meanFriction <= 0.5f || !(sinceLaunch > 0.2f)) return velocity;
    const float share = MathHelper::GetFraction(meanFriction, 0.5f, 1.0f);
    return velocity * (1.0f - CONTACT_DAMPING * share * gameStep);
}

BallPhysics::TrunkResult BallPhysics::TrunkDeflect(Vector3 treePos, Vector3 ballPos, Vector3& velocity) {
    if (ballPos.y - treePos.y >= 0.7f) return TrunkResult::Miss;
    Vector3 away = ballPos - treePos;
    away.y = 0.0f;
    // Compares squares to spare a root: 0.09 is 0.3 squared.
    if (away.SqrMagnitude() >= 0.09f) return TrunkResult::Miss;
    const Vector3 n = away.Normalized();
    // A ball already leaving the trunk must not be mirrored, or it would be sent back into the
    // trunk while still within range.
    if (Vector3::Dot(n, velocity) >= 0.0f) return TrunkResult::MovingAway;
    const float speed = velocity.Magnitude();
    velocity = MathHelper::SetVectorLength(MathHelper::Vector3Deflect(velocity, n), speed);
    return TrunkResult::Deflected;
}

int BallPhysics::PickRestHit(const std::vector<int>& priorities) {
    // Starting at -1 means that negative priorities are passed over too. Priorities {2,
    // NO_SURFACE, 2} yield index 2.
    int best = -1;
    int chosen = -1;
    for (size_t i = 0; i < priorities.size(); ++i) {
        if (priorities[i] == NO_SURFACE) continue;
        if (priorities[i] >= best) {
            best = priorities[i];
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

bool BallPhysics::HoleApproachStep(Vector3& position, Vector3 holePos, float pullSpeed, float& sinkSpeed,
                                   float gravityY, float dt) {
    Vector3 flat = holePos - position;
    flat.y = 0.0f;
    if (flat.Magnitude() > HOLE_CAPTURE_RADIUS) {
        // The floor of 1 on the pull speed lets a slow ball still reach the hole.
        position = Vector3::MoveTowards(position, holePos, std::max(pullSpeed, 1.0f) * dt);
        return false;
    }
    const float bottom = holePos.y - HOLE_DEPTH;
    position = Vector3(holePos.x, Mathf::MoveTowards(position.y, bottom, sinkSpeed * dt), holePos.z);
    // Gravity is added after the move, so this frame sinks at the old speed. A negative gravityY
    // makes the speed grow.
    sinkSpeed -= gravityY * dt;
    return position.y <= bottom;
}

}  // namespace qv
