#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace qv {

class Collider;
class Transform;

// Ray, sphere and overlap queries that can skip trigger colliders, one ignored transform with
// everything below it, and a list of ignored transforms with theirs.
//
// Masks are unsigned; "no mask" (std::nullopt) means the engine's default layers with its global
// trigger setting. Multi-hit queries cast into the shared 20-entry buffers (the nearest 20 hits), and
// a caller that receives a shared buffer must use it before the next query.
class RaycastExt {
public:
    static constexpr int SHARED_BUFFER_SIZE = 20;
    using HitBuffer = std::array<RaycastHit, SHARED_BUFFER_SIZE>;
    using ColliderBuffer = std::array<Collider*, SHARED_BUFFER_SIZE>;

    // All fields zero and no collider: what stands for "no hit".
    static const RaycastHit& EmptyHitInfo();
    static HitBuffer& SharedHitArray();
    static ColliderBuffer& SharedColliderArray();

    // The nearest accepted hit of the ray from rRayStart along rRayDirection within rDistance.
    static bool SafeRaycast(Vector3 rRayStart, Vector3 rRayDirection, RaycastHit& rHitInfo, float rDistance,
                            std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                            const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
    static bool SafeRaycast(Vector3 rRayStart, Vector3 rRayDirection, float rDistance,
                            std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                            const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
    // The accepted hits, compacted to the front of the shared buffer in buffer order (nearest first).
    static int SafeRaycastAll(Vector3 rRayStart, Vector3 rRayDirection, const HitBuffer*& rHitArray, float rDistance,
                              std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                              const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);

    static bool SafeSphereCast(Vector3 rRayStart, float rRadius, Vector3 rRayDirection, RaycastHit& rHitInfo,
                               float rDistance, std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                               const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
    static bool SafeSphereCast(Vector3 rRayStart, float rRadius, Vector3 rRayDirection, float rDistance,
                               std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                               const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
    static int SafeSphereCastAll(Vector3 rRayStart, float rRadius, Vector3 rRayDirection,
                                 const HitBuffer*& rHitArray, float rDistance,
                                 std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                 const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);

    // The accepted colliders, compacted to the front of the shared collider buffer.
    static int SafeOverlapSphere(Vector3 rPosition, float rRadius, const ColliderBuffer*& rColliderArray,
                                 std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                 const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);

    // The X forms step past rejected hits with repeated single casts: the next cast starts 0.05 beyond
    // the rejected hit, with the distance left; an accepted hit's distance counts everything travelled.
    // At most MAX_RECASTS casts; they fail when a cast hits nothing or the distance is used up.
    // Triggers are always rejected; rIgnore and rIgnoreList may both be empty.
    static constexpr int MAX_RECASTS = 5;
    static constexpr float RECAST_STEP = 0.05f;
    static bool SafeRaycastX(Vector3 rRayStart, Vector3 rRayDirection, RaycastHit& rHitInfo, float rDistance,
                             std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                             const std::vector<const Transform*>* rIgnoreList = nullptr);
    static bool SafeSphereCastX(Vector3 rRayStart, float rRadius, Vector3 rRayDirection, RaycastHit& rHitInfo,
                                float rDistance, std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                const std::vector<const Transform*>* rIgnoreList = nullptr);
    // New arrays of the accepted hits (triggers rejected), nearest first; equal distances keep their order.
    static std::vector<RaycastHit> SafeRaycastAllX(Vector3 rRayStart, Vector3 rRayDirection, float rDistance,
                                                   std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                                   const std::vector<const Transform*>* rIgnoreList = nullptr);
    static std::vector<RaycastHit> SafeSphereCastAllX(Vector3 rRayStart, float rRadius, Vector3 rRayDirection,
                                                      float rDistance, std::optional<std::uint32_t> rLayerMask,
                                                      const Transform* rIgnore,
                                                      const std::vector<const Transform*>* rIgnoreList = nullptr);
    static std::vector<Collider*> SafeOverlapSphereX(Vector3 rPosition, float rRadius,
                                                     std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                                     const std::vector<const Transform*>* rIgnoreList = nullptr);

    // Stable insertion sort of the first min(rCount, 20) hits by ascending distance.
    static void Sort(HitBuffer& rHitArray, int rCount);

private:
    // True when rDescendant is rParent or lies below it; false without a parent.
    static bool IsDescendant(const Transform* rParent, const Transform* rDescendant);
    static bool Rejected(const RaycastHit& hit, const Transform* rIgnore,
                         const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
    static bool Rejected(const Collider& collider, const Transform* rIgnore,
                         const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
    // Fills the shared buffer from hits found by the engine, then keeps the accepted ones.
    static int FillAndCompact(const std::vector<RaycastHit>& hits, const Transform* rIgnore,
                              const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
    // One of the repeated-cast X queries; radius 0 casts rays.
    static bool RecastX(Vector3 start, float radius, Vector3 direction, RaycastHit& hitInfo, float distance,
                        std::optional<std::uint32_t> mask, const Transform* ignore,
                        const std::vector<const Transform*>* ignoreList);
    static std::vector<RaycastHit> AcceptedSorted(std::vector<RaycastHit> hits, const Transform* ignore,
                                                  const std::vector<const Transform*>* ignoreList);
    // The nearest accepted hit; among equal distances the first in buffer order.
    static bool Nearest(const std::vector<RaycastHit>& hits, RaycastHit& rHitInfo, const Transform* rIgnore,
                        const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers);
};

}  // namespace qv
