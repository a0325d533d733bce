/*
 * Reaches the other side's object and transform through its collider reference, and gives null
 * when that reference holds no collider.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace qv {

GameObject* Collision::GetGameObject() const {
    const Collider* collider = OtherCollider.Get();
    return collider != nullptr ? collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
    const Collider* collider = OtherCollider.Get();
    return collider != nullptr ? collider->GetTransform() : nullptr;
}

}  // namespace qv
