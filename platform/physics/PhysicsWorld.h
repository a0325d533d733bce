#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

// A rigid-body world on Bullet that behaves the way the game's ball was tuned against:
// - drag is v *= clamp01(1 - drag * dt) after gravity and forces, each step (Bullet damping unused);
// - friction and bounciness of two materials combine by their combine modes (average by default),
//   and contacts slower than BOUNCE_THRESHOLD do not bounce;
// - angular speed is capped per body (7 rad/s by default);
// - bodies sleep after SLEEP_TIME below SLEEP_ENERGY; kinematic bodies keep the velocity set on them;
// - contact pairs give Enter, Stay and Exit once per step; triggers come from an overlap pass of our
//   own that also sees kinematic bodies;
// - fast bodies use swept collision and meshes the internal-edge fix.
// Bodies and colliders are plain records behind handles; nothing here knows of scene objects.
class PhysicsWorld {
public:
    static constexpr float BOUNCE_THRESHOLD = 2.0f;
    // Kinetic energy per unit mass below which a body counts as still (a speed of 0.1 at most).
    static constexpr float SLEEP_ENERGY = 0.005f;
    static constexpr float SLEEP_TIME = 0.4f;
    // Points closer than this count as touching (Bullet keeps points a little apart too).
    static constexpr float CONTACT_OFFSET = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- settings ---
    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    // The layer collision matrix; all pairs collide at first. Layers outside 0..31 are refused.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Pairs of colliders that never touch, whatever their layers: no contacts (so no contact
    // response and no contact events) and no trigger overlaps between them, either way round.
    // Queries still see both. The pair stays ignored while either collider is disabled, reshaped or
    // moved to another body, and is forgotten when either is destroyed. A change wakes the bodies of
    // both. Unknown colliders and a collider paired with itself are refused.
    void SetCollisionIgnored(ColliderId a, ColliderId b, bool ignored);
    bool CollisionIgnored(ColliderId a, ColliderId b) const;

    // --- bodies ---
    BodyId CreateBody(const BodyDesc& desc);
    // Its colliders become static geometry where they are.
    void DestroyBody(BodyId body);
    bool HasBody(BodyId body) const;

    Vector3 BodyPosition(BodyId body) const;
    Quaternion BodyRotation(BodyId body) const;
    // Teleports: the pose changes at once, without waking the body or giving it a velocity.
    void SetBodyPose(BodyId body, Vector3 position, Quaternion rotation);
    // Takes effect at once; wakes the body. A kinematic body pushes what it moves into.
    void MovePosition(BodyId body, Vector3 position);
    void MoveRotation(BodyId body, Quaternion rotation);

    Vector3 Velocity(BodyId body) const;
    // A non-zero velocity wakes the body; on a sleeping body a zero velocity leaves it asleep.
    void SetVelocity(BodyId body, Vector3 velocity);
    Vector3 AngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, Vector3 velocity);
    void AddForce(BodyId body, Vector3 force, ForceMode mode = ForceMode::Force);

    float Mass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float Drag(BodyId body) const;
    void SetDrag(BodyId body, float drag);
    float AngularDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float drag);
    bool UseGravity(BodyId body) const;
    void SetUseGravity(BodyId body, bool use);
    float MaxAngularVelocity(BodyId body) const;
    void SetMaxAngularVelocity(BodyId body, float maxSpeed);
    bool IsKinematic(BodyId body) const;
    // Does not wake or send to sleep; the body's pairs start over, so touching pairs Enter again.
    void SetKinematic(BodyId body, bool kinematic);

    bool IsSleeping(BodyId body) const;
    // Zeroes the velocities.
    void Sleep(BodyId body);
    void WakeUp(BodyId body);

    // --- colliders ---
    // An empty mesh is refused (logged): the collider then exists but has no geometry.
    ColliderId CreateCollider(const ColliderDesc& desc);
    void DestroyCollider(ColliderId collider);
    bool HasCollider(ColliderId collider) const;
    const ColliderDesc& GetColliderDesc(ColliderId collider) const;
    void* ColliderUserData(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);
    void SetColliderTrigger(ColliderId collider, bool trigger);
    void SetColliderLayer(ColliderId collider, int layer);
    void SetColliderMaterial(ColliderId collider, const MaterialDesc& material);
    // An empty mesh is refused (logged) and the previous shape stays.
    void SetColliderShape(ColliderId collider, const ShapeDesc& shape);
    // World pose for static colliders, pose relative to the body otherwise.
    void SetColliderPose(ColliderId collider, Vector3 position, Quaternion rotation, Vector3 scale);
    // Moves the collider to another body (or none: static), with its pose in the new frame.
    void AttachCollider(ColliderId collider, BodyId body, Vector3 position, Quaternion rotation, Vector3 scale);
    // The world axis-aligned box of the collider's shape as the world holds it (a disabled collider
    // where it was last placed); none for an unknown collider or one without geometry.
    std::optional<Bounds> ColliderBounds(ColliderId collider) const;
    // The same box for a shape the world does not hold: placed at a world position and rotation with
    // the object's world scale, sized the way the world would build it. A mesh shape without
    // vertices gives an empty box at the position.
    static Bounds ShapeBounds(const ShapeDesc& shape, Vector3 position, Quaternion rotation, Vector3 scale);

    // --- stepping ---
    // One fixed step; none for dt <= 0. Afterwards the step's events are available below.
    void Step(float dt);
    const std::vector<ContactEvent>& ContactEvents() const;
    const std::vector<TriggerEvent>& TriggerEvents() const;

    // --- queries (directions need not be unit length; zero directions hit nothing) ---
    std::optional<RayHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                  const QueryFilter& filter = {}) const;
    // One hit per collider, nearest first.
    std::vector<RayHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                   const QueryFilter& filter = {}) const;
    // A sphere that starts inside a collider does not hit it. Distance is how far the centre travels.
    std::optional<RayHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                     const QueryFilter& filter = {}) const;
    // One hit per collider, by distance, equal distances by collider creation order.
    std::vector<RayHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      const QueryFilter& filter = {}) const;
    // In collider creation order.
    std::vector<ColliderId> OverlapSphere(Vector3 center, float radius, const QueryFilter& filter = {}) const;
    // Against one collider, whatever its layer or trigger flag; a disabled collider is not hit.
    std::optional<RayHit> RaycastCollider(ColliderId collider, Vector3 origin, Vector3 direction,
                                          float maxDistance) const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace qv
