/*
 * Runs the engine's physics queries and passes what they find through Rejected, which drops
 * ignored transforms and, on request, triggers. The plain single casts go straight to the engine
 * when there is nothing to skip; otherwise they fetch all hits and let Nearest choose. The plain
 * multi-result queries compact theirs into a shared static buffer and hand out a pointer to it.
 * The X forms leave those buffers alone: they either cast again past a rejected hit or return a
 * vector of their own. The shared buffers have no lock, so plain queries must not run on two
 * threads at once.
 */
#include "foundation/RaycastExt.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace qv {

namespace {

// Both results are explicit, so a caller who gives a mask overrides the global trigger setting
// either way.
QueryTriggerInteraction TriggerChoice(bool ignoreTriggers) {
    return ignoreTriggers ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::Collide;
}

// Without a mask: the default layers and the global trigger setting; with one, the caller's choice.
std::uint32_t MaskOrDefault(std::optional<std::uint32_t> mask) {
    return mask.has_value() ? *mask : LayerMask::DEFAULT_RAYCAST_LAYERS;
}
// UseGlobal decides only what the engine reports. Rejected still applies ignoreTriggers
// afterwards, so a call without a mask can drop triggers that the global setting lets through.
QueryTriggerInteraction ChoiceFor(std::optional<std::uint32_t> mask, bool ignoreTriggers) {
    return mask.has_value() ? TriggerChoice(ignoreTriggers) : QueryTriggerInteraction::UseGlobal;
}

// Guards the direct path, which dereferences the mask without a further test. The trigger flag is
// not needed here because the engine receives it through TriggerChoice. A list that is present but
// empty still counts as something to skip and takes the longer path.
bool NothingToSkip(std::optional<std::uint32_t> mask, const Transform* ignore,
                   const std::vector<const Transform*>* ignoreList) {
    return mask.has_value() && ignore == nullptr && ignoreList == nullptr;
}

}  // namespace

// Built on first use, so it is ready even when a query runs during the start-up of another static
// object.
const RaycastHit& RaycastExt::EmptyHitInfo() {
    static const RaycastHit empty{};
    return empty;
}

RaycastExt::HitBuffer& RaycastExt::SharedHitArray() {
    static HitBuffer buffer{};
    return buffer;
}

RaycastExt::ColliderBuffer& RaycastExt::SharedColliderArray() {
    static ColliderBuffer buffer{};
    return buffer;
}

bool RaycastExt::IsDescendant(const Transform* rParent, const Transform* rDescendant) {
    // A null parent matches nothing, which lets Rejected pass a null rIgnore or a null list entry
    // without testing it first.
    if (rParent == nullptr) return false;
    for (const Transform* t = rDescendant; t != nullptr; t = t->Parent()) {
        if (t == rParent) return true;
    }
    return false;
}

// Ignoring works downwards only: an ignored transform also hides colliders on its children, while
// ignoring a child leaves its parent's collider accepted. The trigger test comes first because it
// is cheaper than walking up the hierarchy, which happens once for rIgnore and once for each list
// entry.
bool RaycastExt::Rejected(const Collider& collider, const Transform* rIgnore,
                          const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    if (rIgnoreTriggers && collider.IsTrigger()) return true;
    const Transform* transform = collider.GetTransform();
    if (IsDescendant(rIgnore, transform)) return true;
    if (rIgnoreList != nullptr) {
        for (const Transform* ignored : *rIgnoreList) {
            if (IsDescendant(ignored, transform)) return true;
        }
    }
    return false;
}

// A hit without a collider counts as rejected, so an accepted hit has one. Nearest relies on this
// when it reads a null collider as "nothing found yet".
bool RaycastExt::Rejected(const RaycastHit& hit, const Transform* rIgnore,
                          const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    const Collider* collider = hit.GetCollider();
    return collider == nullptr || Rejected(*collider, rIgnore, rIgnoreList, rIgnoreTriggers);
}

int RaycastExt::FillAndCompact(const std::vector<RaycastHit>& hits, const Transform* rIgnore,
                               const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    HitBuffer& buffer = SharedHitArray();
    // Clears all entries, so that those from the returned count onwards are empty rather than left
    // over from an earlier query.
    buffer.fill(EmptyHitInfo());
    int count = 0;
    // The limit applies before filtering, so rejected hits use up places too: of 25 hits, the last
    // five are not looked at even if some of the first 20 are rejected.
    const size_t seen = std::min(hits.size(), static_cast<size_t>(SHARED_BUFFER_SIZE));
    for (size_t i = 0; i < seen; ++i) {
        // count never runs ahead of i, so the write stays inside the buffer. Hits A, B, C with B
        // rejected leave A, C at the front and return 2.
        if (!Rejected(hits[i], rIgnore, rIgnoreList, rIgnoreTriggers)) buffer[static_cast<size_t>(count++)] = hits[i];
    }
    return count;
}

bool RaycastExt::Nearest(const std::vector<RaycastHit>& hits, RaycastHit& rHitInfo, const Transform* rIgnore,
                         const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    rHitInfo = EmptyHitInfo();
    SharedHitArray().fill(EmptyHitInfo());
    const size_t seen = std::min(hits.size(), static_cast<size_t>(SHARED_BUFFER_SIZE));
    for (size_t i = 0; i < seen; ++i) {
        // Stored before the test, so after a single-hit query the shared buffer holds the
        // unfiltered hits, unlike after FillAndCompact.
        SharedHitArray()[i] = hits[i];
        if (Rejected(hits[i], rIgnore, rIgnoreList, rIgnoreTriggers)) continue;
        // The collider test must come first: an empty hit has distance 0, and no real hit could be
        // less than that.
        if (rHitInfo.GetCollider() == nullptr || hits[i].Distance < rHitInfo.Distance) rHitInfo = hits[i];
    }
    return rHitInfo.GetCollider() != nullptr;
}

bool RaycastExt::SafeRaycast(Vector3 rRayStart, Vector3 rRayDirection, RaycastHit& rHitInfo, float rDistance,
                             std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                             const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    // This path makes a single cast and leaves the shared buffer as it was.
    if (NothingToSkip(rLayerMask, rIgnore, rIgnoreList)) {
        const bool hit = Physics::Raycast(rRayStart, rRayDirection, rHitInfo, rDistance, *rLayerMask,
                                          TriggerChoice(rIgnoreTriggers));
        // Makes a miss look the same as on the path through Nearest, whatever the engine left in
        // rHitInfo.
        if (!hit) rHitInfo = EmptyHitInfo();
        return hit;
    }
    // All hits are needed, because the nearest may be rejected while one behind it is accepted.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(rRayStart, rRayDirection, rDistance,
                                                             MaskOrDefault(rLayerMask), ChoiceFor(rLayerMask, rIgnoreTriggers));
    return Nearest(hits, rHitInfo, rIgnore, rIgnoreList, rIgnoreTriggers);
}

// Gives only the yes or no, but does the same work as the full form, including overwriting the
// shared buffer when it goes through Nearest.
bool RaycastExt::SafeRaycast(Vector3 rRayStart, Vector3 rRayDirection, float rDistance,
                             std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                             const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    RaycastHit hit;
    return SafeRaycast(rRayStart, rRayDirection, hit, rDistance, rLayerMask, rIgnore, rIgnoreList, rIgnoreTriggers);
}

int RaycastExt::SafeRaycastAll(Vector3 rRayStart, Vector3 rRayDirection, const HitBuffer*& rHitArray, float rDistance,
                               std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                               const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    // Set before the query, so the pointer is valid even when the count is 0. It points to static
    // storage, which the caller must not free.
    rHitArray = &SharedHitArray();
    const std::vector<RaycastHit> hits = Physics::RaycastAll(rRayStart, rRayDirection, rDistance,
                                                             MaskOrDefault(rLayerMask), ChoiceFor(rLayerMask, rIgnoreTriggers));
    return FillAndCompact(hits, rIgnore, rIgnoreList, rIgnoreTriggers);
}

bool RaycastExt::SafeSphereCast(Vector3 rRayStart, float rRadius, Vector3 rRayDirection, RaycastHit& rHitInfo,
                                float rDistance, std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    // The same two routes as in SafeRaycast, with the same effect on the shared buffer.
    if (NothingToSkip(rLayerMask, rIgnore, rIgnoreList)) {
        const bool hit = Physics::SphereCast(rRayStart, rRadius, rRayDirection, rHitInfo, rDistance, *rLayerMask,
                                             TriggerChoice(rIgnoreTriggers));
        if (!hit) rHitInfo = EmptyHitInfo();
        return hit;
    }
    const std::vector<RaycastHit> hits =
        Physics::SphereCastAll(rRayStart, rRadius, rRayDirection, rDistance, MaskOrDefault(rLayerMask),
                               ChoiceFor(rLayerMask, rIgnoreTriggers));
    return Nearest(hits, rHitInfo, rIgnore, rIgnoreList, rIgnoreTriggers);
}

bool RaycastExt::SafeSphereCast(Vector3 rRayStart, float rRadius, Vector3 rRayDirection, float rDistance,
                                std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    RaycastHit hit;
    return SafeSphereCast(rRayStart, rRadius, rRayDirection, hit, rDistance, rLayerMask, rIgnore, rIgnoreList,
                          rIgnoreTriggers);
}

int RaycastExt::SafeSphereCastAll(Vector3 rRayStart, float rRadius, Vector3 rRayDirection,
                                  const HitBuffer*& rHitArray, float rDistance,
                                  std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                  const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    rHitArray = &SharedHitArray();
    const std::vector<RaycastHit> hits =
        Physics::SphereCastAll(rRayStart, rRadius, rRayDirection, rDistance, MaskOrDefault(rLayerMask),
                               ChoiceFor(rLayerMask, rIgnoreTriggers));
    return FillAndCompact(hits, rIgnore, rIgnoreList, rIgnoreTriggers);
}

int RaycastExt::SafeOverlapSphere(Vector3 rPosition, float rRadius, const ColliderBuffer*& rColliderArray,
                                  std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                  const std::vector<const Transform*>* rIgnoreList, bool rIgnoreTriggers) {
    ColliderBuffer& buffer = SharedColliderArray();
    // Entries past the returned count stay null. Overlaps carry no distance, so the accepted
    // colliders keep the order in which the engine returned them.
    buffer.fill(nullptr);
    rColliderArray = &buffer;
    const std::vector<Collider*> found = Physics::OverlapSphere(
        rPosition, rRadius, rLayerMask.has_value() ? *rLayerMask : LayerMask::DEFAULT_RAYCAST_LAYERS,
        ChoiceFor(rLayerMask, rIgnoreTriggers));
    int count = 0;
    const size_t seen = std::min(found.size(), static_cast<size_t>(SHARED_BUFFER_SIZE));
    for (size_t i = 0; i < seen; ++i) {
        if (!Rejected(*found[i], rIgnore, rIgnoreList, rIgnoreTriggers)) buffer[static_cast<size_t>(count++)] = found[i];
    }
    return count;
}

// Keeps travelled + left equal to distance, apart from rounding. With distance 10 and a rejected
// hit at 3, the next cast starts 3.05 further on with 6.95 left; an accepted hit at 2 from there
// is reported at 5.05.
bool RaycastExt::RecastX(Vector3 start, float radius, Vector3 direction, RaycastHit& hitInfo, float distance,
                         std::optional<std::uint32_t> mask, const Transform* ignore,
                         const std::vector<const Transform*>* ignoreList) {
    // Cleared first, so every return of false leaves an empty hit behind.
    hitInfo = EmptyHitInfo();
    // Unit length makes the move of start match travelled: a direction of length 2 would move it
    // twice as far as counted. A zero direction cannot advance and ends the query.
    const Vector3 step = direction.Normalized();
    if (step.SqrMagnitude() == 0.0f) return false;
    const std::uint32_t layers = MaskOrDefault(mask);
    float travelled = 0.0f;
    float left = distance;
    // A distance of zero or less returns false without casting. With an infinite distance left
    // never shrinks, so the cast limit is what stops a run of rejected hits.
    for (int cast = 0; cast < MAX_RECASTS && left > 0.0f; ++cast) {
        RaycastHit hit;
        const bool found = radius > 0.0f ? Physics::SphereCast(start, radius, step, hit, left, layers)
                                         : Physics::Raycast(start, step, hit, left, layers);
        if (!found) return false;
        // Triggers are dropped here whatever the casts report, and each one reported uses up one
        // of the casts.
        if (!Rejected(hit, ignore, ignoreList, true)) {
            // The engine measured from the moved start, so the way already covered is added back.
            hit.Distance += travelled;
            hitInfo = hit;
            return true;
        }
        // The extra step puts the new start beyond the rejected hit, so that the next cast does
        // not begin right on it. All three updates must use the same amount.
        start = start + step * (hit.Distance + RECAST_STEP);
        travelled += hit.Distance + RECAST_STEP;
        left -= hit.Distance + RECAST_STEP;
    }
    return false;
}

// Works on its own copy of the vector and has no limit of 20. Filtering first leaves fewer hits to
// sort.
std::vector<RaycastHit> RaycastExt::AcceptedSorted(std::vector<RaycastHit> hits, const Transform* ignore,
                                                   const std::vector<const Transform*>* ignoreList) {
    std::erase_if(hits, [&](const RaycastHit& hit) { return Rejected(hit, ignore, ignoreList, true); });
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

bool RaycastExt::SafeRaycastX(Vector3 rRayStart, Vector3 rRayDirection, RaycastHit& rHitInfo, float rDistance,
                              std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                              const std::vector<const Transform*>* rIgnoreList) {
    return RecastX(rRayStart, 0.0f, rRayDirection, rHitInfo, rDistance, rLayerMask, rIgnore, rIgnoreList);
}

bool RaycastExt::SafeSphereCastX(Vector3 rRayStart, float rRadius, Vector3 rRayDirection, RaycastHit& rHitInfo,
                                 float rDistance, std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                 const std::vector<const Transform*>* rIgnoreList) {
    // Written as a negation so that a NaN radius fails too. Without this test RecastX would take a
    // radius of 0 as a request for a ray.
    if (!(rRadius > 0.0f)) {
        rHitInfo = EmptyHitInfo();
        return false;
    }
    return RecastX(rRayStart, rRadius, rRayDirection, rHitInfo, rDistance, rLayerMask, rIgnore, rIgnoreList);
}

// The result belongs to the caller and stays unchanged by later queries, unlike the shared buffer
// of SafeRaycastAll.
std::vector<RaycastHit> RaycastExt::SafeRaycastAllX(Vector3 rRayStart, Vector3 rRayDirection, float rDistance,
                                                    std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                                    const std::vector<const Transform*>* rIgnoreList) {
    return AcceptedSorted(Physics::RaycastAll(rRayStart, rRayDirection, rDistance, MaskOrDefault(rLayerMask)), rIgnore,
                          rIgnoreList);
}

std::vector<RaycastHit> RaycastExt::SafeSphereCastAllX(Vector3 rRayStart, float rRadius, Vector3 rRayDirection,
                                                       float rDistance, std::optional<std::uint32_t> rLayerMask,
                                                       const Transform* rIgnore,
                                                       const std::vector<const Transform*>* rIgnoreList) {
    return AcceptedSorted(
        Physics::SphereCastAll(rRayStart, rRadius, rRayDirection, rDistance, MaskOrDefault(rLayerMask)), rIgnore,
        rIgnoreList);
}

std::vector<Collider*> RaycastExt::SafeOverlapSphereX(Vector3 rPosition, float rRadius,
                                                      std::optional<std::uint32_t> rLayerMask, const Transform* rIgnore,
                                                      const std::vector<const Transform*>* rIgnoreList) {
    std::vector<Collider*> found = Physics::OverlapSphere(rPosition, rRadius, MaskOrDefault(rLayerMask));
    // Erasing keeps the remaining colliders in the engine's order; there is no distance to sort
    // them by.
    std::erase_if(found, [&](const Collider* c) { return Rejected(*c, rIgnore, rIgnoreList, true); });
    return found;
}

// rCount should be the count the query returned: empty entries have distance 0 and would move
// ahead of the real hits. A count of 1 or less changes nothing. Distances 5, 2, 4 become 2, 5, 4
// and then 2, 4, 5.
void RaycastExt::Sort(HitBuffer& rHitArray, int rCount) {
    const int count = std::min(rCount, SHARED_BUFFER_SIZE);
    for (int i = 1; i < count; ++i) {
        // A copy, because the shifting below overwrites this slot.
        RaycastHit item = rHitArray[static_cast<size_t>(i)];
        int j = i - 1;
        // The strict comparison stops at an equal distance, which is what keeps the sort stable.
        while (j >= 0 && rHitArray[static_cast<size_t>(j)].Distance > item.Distance) {
            rHitArray[static_cast<size_t>(j + 1)] = rHitArray[static_cast<size_t>(j)];
            --j;
        }
        rHitArray[static_cast<size_t>(j + 1)] = item;
    }
}

}  // namespace qv
