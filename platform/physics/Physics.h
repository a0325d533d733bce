#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace qv {

class Collider;
class PhysicsWorld;
class Rigidbody;

// The game's view of the one physics world: global settings, queries and the fixed step.
// Every query first brings the world up to date with the scene's transforms, so that what was
// created or moved a moment ago is hit at once. `ignore` leaves one collider out (a body querying
// from inside itself).
class Physics {
public:
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    // The trigger choice of queries that pass QueryTriggerInteraction::UseGlobal (true at first).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // No contacts and no trigger overlaps between the two colliders (either way round) while
    // ignored; queries still hit both. Holds while either is disabled and enabled again, moved to
    // another body or reshaped, also when asked before either was first enabled; forgotten when
    // either is destroyed. A collider with itself is refused.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Collider* ignore = nullptr);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Collider* ignore = nullptr);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Collider* ignore = nullptr);
    // One hit per collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              std::uint32_t layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                              const Collider* ignore = nullptr);
    // Distance is how far the centre travels; a sphere starting inside a collider does not hit it.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           std::uint32_t layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const Collider* ignore = nullptr);
    // One hit per collider, by distance, equal distances in collider creation order.
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 std::uint32_t layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                 const Collider* ignore = nullptr);
    // In collider creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                std::uint32_t layerMask = LayerMask::ALL_LAYERS,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                const Collider* ignore = nullptr);

    // One fixed step: the scene's transforms go to the world, the world steps, simulated poses come
    // back to the transforms, then collision and trigger events go to the behaviours.
    static void Step(float dt);
    // Brings the world up to date with the transforms (queries and Step do it themselves).
    static void SyncTransforms();
    // A new, empty world with default settings. For tests, after the scenes were torn down.
    static void Reset();

    // The world behind the components, for the engine layer's own code and tests.
    static PhysicsWorld& World();

private:
    friend class Collider;
    friend class Rigidbody;

    static std::uint64_t Generation();
    // Whether the collider has a record in the current world.
    static bool InWorld(const Collider& collider);
    static void AddCollider(Collider& collider);
    static void RemoveCollider(Collider& collider);
    static void AddBody(Rigidbody& body);
    static void RemoveBody(Rigidbody& body);
    static void DeliverEvents();
};

// Registers Physics::Step as the engine's fixed physics step (again after Engine::Reset).
void InstallPhysics();

}  // namespace qv
