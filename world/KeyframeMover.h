#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

// Moves a kinematic body back and forth through a list of keyframes (offsets from where it starts),
// so that a moving block carries the ball along: first key to last, then back, and again. Each leg
// between two neighbouring keys takes LegDuration seconds of game time.
class KeyframeMover : public Behaviour {
public:
    std::vector<Vector3> Keys;
    float LegDuration = 2.0f;
    Ref<Rigidbody> Body;

    // The offset at `time` seconds into the ping-pong through the keys: linear along each leg. No keys
    // give zero, one key stays on it, and a leg of no length sits on the first key.
    static Vector3 PingPongOffset(const std::vector<Vector3>& keys, float legDuration, float time);

    Vector3 Origin() const { return _origin; }
    float Elapsed() const { return _elapsed; }

    const char* TypeName() const override { return "KeyframeMover"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;

private:
    Vector3 _origin;
    float _elapsed = 0.0f;
};

}  // namespace qv
