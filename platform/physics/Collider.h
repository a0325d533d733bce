#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace qv {

class Rigidbody;

// Base of the shapes that take part in physics. The collider moves with the nearest Rigidbody
// above it (or on its own object) and is static geometry without one; its layer is its object's.
// Its pose, layer, trigger flag and material reach the physics world before each step and query.
class Collider : public Behaviour {
public:
    ~Collider() override;

    const char* TypeName() const override { return "Collider"; }
    void VisitFields(FieldVisitor& visitor) override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // May be null: the default surface (friction 0.6, no bounce, averaged).
    const std::shared_ptr<PhysicMaterial>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    Rigidbody* AttachedRigidbody() const { return _attached.Get(); }

    // A ray against this collider alone (whatever its layer); disabled colliders are not hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The world axis-aligned box of the collider where it is now: the physics world's box of its
    // shape, or, while the world does not hold it (disabled, never enabled), the box of its shape
    // placed by its transform.
    qv::Bounds Bounds() const;

    // The collider's handle in the physics world; none while it has never been enabled.
    ColliderId PhysicsId() const { return _id; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    virtual ShapeDesc Shape() const = 0;
    // Subclasses call this when their geometry changed.
    void ShapeChanged();

private:
    friend class Physics;
    friend class Rigidbody;

    void Register();
    // Brings the world's record up to date with the object: attachment, pose, scale, layer, material.
    void SyncToWorld();
    void FindAttachedRigidbody();

    ColliderId _id = NO_PHYSICS_ID;
    std::uint64_t _worldGeneration = 0;
    bool _isTrigger = false;
    std::shared_ptr<PhysicMaterial> _material;
    Ref<Rigidbody> _attached;
    // What the world was last given, so that the check before every query stays cheap.
    MaterialDesc _syncedMaterial;
    Vector3 _syncedPosition;
    Quaternion _syncedRotation;
    Vector3 _syncedScale = Vector3::One();
    Matrix4x4 _syncedMatrix;
    Matrix4x4 _syncedBodyMatrix;
    BodyId _syncedBody = NO_PHYSICS_ID;
    int _syncedLayer = -1;
    bool _syncedTrigger = false;
    bool _syncedEnabled = false;
};

}  // namespace qv
