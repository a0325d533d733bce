#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

// Puts its object under the physics: the colliders on it and below it (down to the next Rigidbody)
// move as one body. Values set before the body exists are kept and applied when it is created.
// See PhysicsWorld for the rules the body follows (drag law, angular cap, sleep, kinematic velocity).
class Rigidbody final : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    const char* TypeName() const override { return "Rigidbody"; }
    void VisitFields(FieldVisitor& visitor) override;

    float Mass() const;
    void SetMass(float mass);
    Vector3 Velocity() const;
    // A non-zero velocity wakes the body. Kinematic bodies keep it without being moved by it.
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    float Drag() const;
    void SetDrag(float drag);
    float AngularDrag() const;
    void SetAngularDrag(float drag);
    bool UseGravity() const;
    void SetUseGravity(bool use);
    bool IsKinematic() const;
    // Neither wakes nor sends to sleep; the body's contacts and triggers start over (Enter again).
    void SetIsKinematic(bool kinematic);
    float MaxAngularVelocity() const;
    void SetMaxAngularVelocity(float maxSpeed);

    bool IsSleeping() const;
    // Zeroes the velocities.
    void Sleep();
    void WakeUp();

    // The body's pose in the physics world.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Take effect at once, in the world and on the transform; they wake the body.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    BodyId PhysicsId() const { return _id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    friend class Collider;

    bool Live() const;
    void Register();
    void Unregister();
    // Before a step or query: a transform moved by the game teleports the body.
    void SyncToWorld();
    // After a step: the simulated pose goes to the transform.
    void SyncFromWorld();
    void RememberTransformPose();
    void AdoptColliders();

    BodyId _id = NO_PHYSICS_ID;
    std::uint64_t _worldGeneration = 0;
    BodyDesc _settings;
    Vector3 _velocity;
    Vector3 _angularVelocity;
    bool _sleeping = false;
    Vector3 _syncedPosition;
    Quaternion _syncedRotation;
};

}  // namespace qv
