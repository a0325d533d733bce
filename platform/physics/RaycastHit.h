#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sphere cast.
struct RaycastHit {
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0f;
    int TriangleIndex = -1;   // mesh colliders only
    Vector2 TextureCoord;     // mesh colliders with uvs only
    Ref<Collider> HitCollider;

    Collider* GetCollider() const { return HitCollider.Get(); }
    Transform* GetTransform() const;
    Rigidbody* GetRigidbody() const;
};

}  // namespace qv
