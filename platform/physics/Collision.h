#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 Point;
    Vector3 Normal;  // towards the collider that receives the collision
    float Separation = 0.0f;
    Ref<Collider> ThisCollider;
    Ref<Collider> OtherCollider;
};

// What OnCollisionEnter, OnCollisionStay and OnCollisionExit receive: the other side of the touch.
struct Collision {
    Ref<Collider> OtherCollider;
    Ref<Rigidbody> OtherRigidbody;           // null when the other side is static
    std::vector<ContactPoint> Contacts;      // empty on exit
    Vector3 RelativeVelocity;                // the other's velocity minus the receiver's, as they met

    Collider* GetCollider() const { return OtherCollider.Get(); }
    Rigidbody* GetRigidbody() const { return OtherRigidbody.Get(); }
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    int ContactCount() const { return static_cast<int>(Contacts.size()); }
    const ContactPoint& GetContact(int index) const { return Contacts.at(static_cast<size_t>(index)); }
};

}  // namespace qv
