/*
 * Connects the scene's colliders and bodies to one shared PhysicsWorld. Queries first push moved
 * objects into the world through SyncTransforms, then run there and have their ids turned back
 * into Collider pointers. Step syncs in the same way, simulates, writes the results back to the
 * bodies and then tells behaviours about contacts and triggers. Reset replaces the world and
 * raises the generation, by which colliders recognize that their ids are out of date.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

namespace {

// Colliders and Bodies are not owned: components add themselves and must be removed before they
// die. Generation starts at 1, so a collider's initial _worldGeneration of 0 does not match it.
struct PhysicsState {
    std::unique_ptr<PhysicsWorld> World = std::make_unique<PhysicsWorld>();
    std::uint64_t Generation = 1;
    std::vector<Collider*> Colliders;
    std::vector<Rigidbody*> Bodies;
    // Ignored pairs of which one side has no world record yet; they go to the world once both have one.
    std::vector<std::pair<const Collider*, const Collider*>> PendingIgnores;
};

// Never destroyed: components of scenes torn down at exit still unregister themselves here.
PhysicsState& State() {
    static PhysicsState* state = new PhysicsState();
    return *state;
}

// The stored pointer was a Collider* when Collider::Register set it, so this cast restores exactly
// that type. Callers test the result for null before using it.
Collider* ColliderOf(ColliderId id) { return static_cast<Collider*>(State().World->ColliderUserData(id)); }

QueryFilter MakeFilter(std::uint32_t layerMask, QueryTriggerInteraction triggers, const Collider* ignore) {
    QueryFilter filter;
    filter.LayerMask = layerMask;
    filter.Triggers = triggers;
    // A collider that has no id yet gives the same value as passing no collider to ignore.
    filter.Ignore = ignore != nullptr ? ignore->PhysicsId() : NO_PHYSICS_ID;
    return filter;
}

RaycastHit ToHit(const RayHit& hit) {
    RaycastHit out;
    out.Point = hit.Point;
    out.Normal = hit.Normal;
    out.Distance = hit.Distance;
    out.TriangleIndex = hit.TriangleIndex;
    out.TextureCoord = hit.TextureCoord;
    out.HitCollider = ColliderOf(hit.Collider);
    return out;
}

std::vector<RaycastHit> ToHits(const std::vector<RayHit>& hits) {
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const RayHit& hit : hits) {
        // Hits that lead to no collider are dropped, so the result can be shorter than the input.
        if (ColliderOf(hit.Collider) != nullptr) out.push_back(ToHit(hit));
    }
    return out;
}

// The objects told of a collider's events: its own, and its body's when that is another object.
std::vector<GameObject*> Receivers(const Collider& collider) {
    // The collider's own object comes first. The body's object is added only if the world's record
    // is really attached to that body, so a child collider under a live body yields two receivers
    // and a collider on the body's own object yields one.
    std::vector<GameObject*> receivers{collider.GetGameObject()};
    const Rigidbody* body = collider.AttachedRigidbody();
    if (body != nullptr && body->PhysicsId() != NO_PHYSICS_ID &&
        State().World->GetColliderDesc(collider.PhysicsId()).Body == body->PhysicsId() &&
        body->GetGameObject() != collider.GetGameObject()) {
        receivers.push_back(body->GetGameObject());
    }
    return receivers;
}

template <class Call>
void Tell(const Collider& self, Call call) {
    for (GameObject* object : Receivers(self)) {
        // Taken before the first handler of this object runs, so a behaviour that a handler adds
        // to it is not told of the current event.
        std::vector<Ref<Behaviour>> behaviours;
        for (Behaviour* b : object->GetComponents<Behaviour>()) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& b : behaviours) {
            // A handler may destroy or disable what comes after it.
            if (Behaviour* live = b.Get(); live != nullptr && live->IsActiveAndEnabled()) call(*live);
        }
    }
}

}  // namespace

Vector3 Physics::Gravity() { return State().World->Gravity(); }
void Physics::SetGravity(Vector3 gravity) { State().World->SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return State().World->QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { State().World->SetQueriesHitTriggers(hit); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers collide, the opposite of ignoring, hence the negation here and
    // in the getter.
    State().World->SetLayersCollide(layerA, layerB, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !State().World->LayersCollide(layerA, layerB); }

namespace {

// The order within a pair does not matter: (a, b) and (b, a) are the same pair.
bool IsPair(const std::pair<const Collider*, const Collider*>& pair, const Collider& a, const Collider& b) {
    return (pair.first == &a && pair.second == &b) || (pair.first == &b && pair.second == &a);
}

}  // namespace

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsState& state = State();
    if (&a == &b) {
        Log::Error("Physics: a collider cannot ignore collisions with itself ('" + a.Name() + "')");
        return;
    }
    // The world can hold the pair only when both colliders have a record in it; until then the
    // pair waits in PendingIgnores.
    if (InWorld(a) && InWorld(b)) {
        state.World->SetCollisionIgnored(a.PhysicsId(), b.PhysicsId(), ignore);
        return;
    }
    // Removing the pair first keeps it from being listed twice, and with ignore false it cancels a
    // waiting request.
    std::erase_if(state.PendingIgnores, [&](const auto& pair) { return IsPair(pair, a, b); });
    if (ignore) state.PendingIgnores.emplace_back(&a, &b);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsState& state = State();
    // Looks in the same place where IgnoreCollision would have put the pair.
    if (InWorld(a) && InWorld(b)) {
        return state.World->CollisionIgnored(a.PhysicsId(), b.PhysicsId());
    }
    for (const auto& pair : state.PendingIgnores) {
        if (IsPair(pair, a, b)) return true;
    }
    return false;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers, const Collider* ignore) {
    // Objects moved since the last step are thus found where they are now.
    SyncTransforms();
    const std::optional<RayHit> found =
        State().World->Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers, ignore));
    // On a miss, hit keeps whatever the caller had in it.
    if (!found || ColliderOf(found->Collider) == nullptr) return false;
    hit = ToHit(*found);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers, const Collider* ignore) {
    // Serves callers who only want a yes or no; the details are discarded.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers, const Collider* ignore) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers, ignore);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers,
                                            const Collider* ignore) {
    SyncTransforms();
    return ToHits(State().World->RaycastAll(origin, direction, maxDistance, MakeFilter(layerMask, triggers, ignore)));
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, QueryTriggerInteraction triggers, const Collider* ignore) {
    SyncTransforms();
    const std::optional<RayHit> found =
        State().World->SphereCast(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers, ignore));
    if (!found || ColliderOf(found->Collider) == nullptr) return false;
    hit = ToHit(*found);
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               std::uint32_t layerMask, QueryTriggerInteraction triggers,
                                               const Collider* ignore) {
    SyncTransforms();
    return ToHits(
        State().World->SphereCastAll(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers, ignore)));
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers, const Collider* ignore) {
    SyncTransforms();
    std::vector<Collider*> found;
    for (ColliderId id : State().World->OverlapSphere(center, radius, MakeFilter(layerMask, triggers, ignore))) {
        if (Collider* collider = ColliderOf(id)) found.push_back(collider);
    }
    return found;
}

void Physics::SyncTransforms() {
    PhysicsState& state = State();
    // Bodies first: attached colliders are placed relative to them. Syncing adds and removes no
    // component, so the lists can be walked as they are.
    for (Rigidbody* body : state.Bodies) body->SyncToWorld();
    for (Collider* collider : state.Colliders) collider->SyncToWorld();
}

void Physics::Step(float dt) {
    SyncTransforms();
    State().World->Step(dt);
    // A copy, so that a change to the registered list during the loop does not invalidate the
    // iteration.
    const std::vector<Rigidbody*> bodies = State().Bodies;
    for (Rigidbody* body : bodies) body->SyncFromWorld();
    // Comes last, so handlers see the bodies as this step left them.
    DeliverEvents();
}

void Physics::DeliverEvents() {
    PhysicsWorld& world = *State().World;
    // Copies: handlers may create, destroy or change colliders while they are told.
    const std::vector<ContactEvent> contacts = world.ContactEvents();
    const std::vector<TriggerEvent> triggers = world.TriggerEvents();
    for (const ContactEvent& e : contacts) {
        Collider* self = ColliderOf(e.Self);
        Collider* other = ColliderOf(e.Other);
        // An earlier handler may have destroyed a collider named in these copied events; the event
        // is skipped if either lookup gives null.
        if (self == nullptr || other == nullptr) continue;
        Collision collision;
        collision.OtherCollider = other;
        // Goes by the world's record, because AttachedRigidbody may name a body that is not live,
        // in which case the collider was left static.
        if (world.GetColliderDesc(e.Other).Body != NO_PHYSICS_ID) collision.OtherRigidbody = other->AttachedRigidbody();
        collision.RelativeVelocity = e.RelativeVelocity;
        for (const ContactPointRecord& p : e.Points) {
            // Each point names the receiver's collider first and the other one second.
            collision.Contacts.push_back({p.Point, p.Normal, p.Separation, Ref<Collider>(self), Ref<Collider>(other)});
        }
        const Ref<Collider> selfRef(self);
        Tell(*self, [&](Behaviour& b) {
            // A handler may destroy the receiving collider; the behaviours still to come are then
            // not called.
            if (!selfRef) return;
            switch (e.Phase) {
                case EContactPhase::Enter: b.OnCollisionEnter(collision); break;
                case EContactPhase::Stay: b.OnCollisionStay(collision); break;
                case EContactPhase::Exit: b.OnCollisionExit(collision); break;
            }
        });
    }
    // Trigger events follow once all contact events have been delivered.
    for (const TriggerEvent& e : triggers) {
        Collider* self = ColliderOf(e.Self);
        Collider* other = ColliderOf(e.Other);
        if (self == nullptr || other == nullptr) continue;
        const Ref<Collider> otherRef(other);
        Tell(*self, [&](Behaviour& b) {
            Collider* live = otherRef.Get();
            // Trigger handlers take the other collider by reference, so it must still exist at
            // each call. Collision handlers get a Ref instead, which they can test themselves.
            if (live == nullptr) return;
            switch (e.Phase) {
                case EContactPhase::Enter: b.OnTriggerEnter(*live); break;
                case EContactPhase::Stay: b.OnTriggerStay(*live); break;
                case EContactPhase::Exit: b.OnTriggerExit(*live); break;
            }
        });
    }
}

void Physics::Reset() {
    PhysicsState& state = State();
    state.World = std::make_unique<PhysicsWorld>();
    // Colliders from before keep their old id and generation, so they no longer count as being in
    // the world. With the lists emptied, syncing does not reach them either; a collider returns
    // when it is enabled again and Register gives it a new record.
    ++state.Generation;
    state.Colliders.clear();
    state.Bodies.clear();
    state.PendingIgnores.clear();
}

// The reference holds only until Reset replaces the world, so fetch it anew instead of keeping it.
PhysicsWorld& Physics::World() { return *State().World; }

std::uint64_t Physics::Generation() { return State().Generation; }

// Also true for a disabled collider, which keeps its record.
bool Physics::InWorld(const Collider& collider) {
    return collider._id != NO_PHYSICS_ID && collider._worldGeneration == State().Generation;
}

void Physics::AddCollider(Collider& collider) {
    PhysicsState& state = State();
    auto& list = state.Colliders;
    // Listed once at most, so that one pass of SyncTransforms visits it once.
    if (std::find(list.begin(), list.end(), &collider) == list.end()) list.push_back(&collider);
    // The collider has just got its world record: pairs waiting for it go to the world now.
    std::erase_if(state.PendingIgnores, [&](const auto& pair) {
        // The predicate does the work as well as the choosing: true means the pair was handed over
        // and can go. For a waiting pair (A, B), enabling A leaves it here because B has no
        // record; enabling B then sends it to the world.
        if (pair.first != &collider && pair.second != &collider) return false;
        const Collider& other = pair.first == &collider ? *pair.second : *pair.first;
        if (!InWorld(other)) return false;
        state.World->SetCollisionIgnored(collider.PhysicsId(), other.PhysicsId(), true);
        return true;
    });
}

void Physics::RemoveCollider(Collider& collider) {
    PhysicsState& state = State();
    // Called from the collider's destructor; both lists hold its address, and an entry left behind
    // would be followed by the next sync or AddCollider.
    std::erase(state.Colliders, &collider);
    std::erase_if(state.PendingIgnores,
                  [&](const auto& pair) { return pair.first == &collider || pair.second == &collider; });
}

void Physics::AddBody(Rigidbody& body) {
    auto& list = State().Bodies;
    // Registering the same body twice leaves a single entry, so it is synced once per pass.
    if (std::find(list.begin(), list.end(), &body) == list.end()) list.push_back(&body);
}

void Physics::RemoveBody(Rigidbody& body) { std::erase(State().Bodies, &body); }

void InstallPhysics() {
    // Hands Step to the engine as its physics callback; the lambda captures nothing and so depends
    // on no object's lifetime.
    Engine::SetPhysicsStep([](float dt) { Physics::Step(dt); });
}

}  // namespace qv
