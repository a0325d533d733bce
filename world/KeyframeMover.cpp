/*
 * Moves an object along a looping path of offsets. Awake repairs the settings, finds the body and
 * records the origin; each FixedUpdate then advances the clock and asks PingPongOffset for the
 * place at that time. Positions are computed afresh from the origin, so errors do not build up
 * from step to step.
 */
#include "world/KeyframeMover.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"

namespace qv {

void KeyframeMover::VisitFields(FieldVisitor& v) {
    v.Field("Keys", Keys);
    v.Field("LegDuration", LegDuration);
    v.Field("Body", Body);
}

Vector3 KeyframeMover::PingPongOffset(const std::vector<Vector3>& keys, float legDuration, float time) {
    if (keys.empty()) return Vector3::Zero();
    const size_t legs = keys.size() - 1;
    // Written as a negated comparison so that a NaN duration also lands here and never reaches the
    // division.
    if (legs == 0 || !(legDuration > 0.0f) || !std::isfinite(time)) return keys.front();
    // One cycle runs out along every leg and back again.
    const double cycle = 2.0 * static_cast<double>(legs) * legDuration;
    // With 3 keys, 2-second legs and time 5, the cycle is 8 and along is 2.5. That folds back to
    // 1.5, halfway between keys 1 and 2.
    double t = std::fmod(static_cast<double>(time), cycle);
    if (t < 0.0) t += cycle;
    double along = t / legDuration;  // legs travelled in this cycle, 0 .. 2 × legs
    if (along > static_cast<double>(legs)) along = 2.0 * static_cast<double>(legs) - along;
    size_t leg = static_cast<size_t>(std::floor(along));
    // At the exact turning point along equals legs; stepping back one leg gives f = 1, the last
    // key, and keeps leg + 1 in range.
    if (leg >= legs) leg = legs - 1;
    const float f = static_cast<float>(along - static_cast<double>(leg));
    return Vector3::LerpUnclamped(keys[leg], keys[leg + 1], f);
}

void KeyframeMover::Awake() {
    if (!std::isfinite(LegDuration) || LegDuration <= 0.0f) {
        Log::Warning("KeyframeMover \"" + Name() + "\": LegDuration " + std::to_string(LegDuration) +
                     " is not a positive duration; using 2");
        LegDuration = 2.0f;
    }
    if (!Body) Body = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (Body) {
        Body->SetIsKinematic(true);
    } else {
        Log::Warning("KeyframeMover \"" + Name() + "\": no Rigidbody; the object is moved without a body");
    }
    _origin = GetTransform()->Position();
    _elapsed = 0.0f;
}

void KeyframeMover::FixedUpdate() {
    _elapsed += Time::DeltaTime();
    const Vector3 target = _origin + PingPongOffset(Keys, LegDuration, _elapsed);
    if (Body) Body->MovePosition(target);
    else GetTransform()->SetPosition(target);
}

}  // namespace qv
