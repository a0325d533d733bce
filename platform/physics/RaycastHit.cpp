/*
 * Looks up a hit's transform and body through its collider at each call, storing neither; both are
 * null when the reference yields no collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace qv {

Transform* RaycastHit::GetTransform() const {
    const Collider* collider = HitCollider.Get();
    return collider != nullptr ? collider->GetTransform() : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    const Collider* collider = HitCollider.Get();
    return collider != nullptr ? collider->AttachedRigidbody() : nullptr;
}

}  // namespace qv
