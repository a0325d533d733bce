/*
 * Keeps one record in the physics world in step with a scene object. The first enabling creates
 * the record; after that, disabling and enabling only switch it off and on. SyncToWorld compares
 * the object with the _synced fields and sends what differs, and it expects the attached body to
 * have been synced before it. An id means something only while _worldGeneration matches
 * Physics::Generation(), so both are tested before the id is used.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

namespace {

// These overloads compare exactly, without a tolerance, so that even a tiny move counts as a
// change and reaches the world.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}
bool Same(const MaterialDesc& a, const MaterialDesc& b) {
    return a.DynamicFriction == b.DynamicFriction && a.StaticFriction == b.StaticFriction &&
           a.Bounciness == b.Bounciness && a.FrictionCombine == b.FrictionCombine && a.BounceCombine == b.BounceCombine;
}

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // After Physics::Reset the id belongs to a world that is gone and must not be used on the new
    // one.
    if (_id != NO_PHYSICS_ID && _worldGeneration == Physics::Generation()) Physics::World().DestroyCollider(_id);
    _id = NO_PHYSICS_ID;
    // Physics keeps raw pointers to colliders, so this one has to leave its lists even when no
    // record was destroyed.
    Physics::RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (_id != NO_PHYSICS_ID && _worldGeneration == Physics::Generation()) Physics::World().SetColliderTrigger(_id, trigger);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    _material = std::move(material);
    // Without a live record this returns at once; Register reads the material when it creates one.
    SyncToWorld();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (_id == NO_PHYSICS_ID || _worldGeneration != Physics::Generation()) return false;
    // The body goes first, because the collider's pose is worked out relative to it.
    if (Rigidbody* body = _attached.Get()) body->SyncToWorld();
    // Syncing writes the _synced fields, hence the cast in a const query.
    const_cast<Collider*>(this)->SyncToWorld();
    const std::optional<RayHit> found = Physics::World().RaycastCollider(_id, ray.origin, ray.direction, maxDistance);
    if (!found) return false;
    hit.Point = found->Point;
    hit.Normal = found->Normal;
    hit.Distance = found->Distance;
    hit.TriangleIndex = found->TriangleIndex;
    hit.TextureCoord = found->TextureCoord;
    hit.HitCollider = const_cast<Collider*>(this);
    return true;
}

qv::Bounds Collider::Bounds() const {
    if (_id != NO_PHYSICS_ID && _worldGeneration == Physics::Generation()) {
        // Like a query: what moved a moment ago is measured where it is now.
        if (Rigidbody* body = _attached.Get()) body->SyncToWorld();
        const_cast<Collider*>(this)->SyncToWorld();
        const PhysicsWorld& world = Physics::World();
        if (world.GetColliderDesc(_id).Enabled) {
            if (const std::optional<qv::Bounds> box = world.ColliderBounds(_id)) return *box;
        }
    }
    const Transform* transform = GetTransform();
    return PhysicsWorld::ShapeBounds(Shape(), transform->Position(), transform->Rotation(), transform->LossyScale());
}

void Collider::OnEnable() { Register(); }

void Collider::OnDisable() {
    if (_id != NO_PHYSICS_ID && _worldGeneration == Physics::Generation()) Physics::World().SetColliderEnabled(_id, false);
    // Makes the next SyncToWorld pass over its cheap check and read the enabled state from the
    // record.
    _syncedEnabled = false;
}

void Collider::ShapeChanged() {
    // With no live record there is nothing to update: Register asks for Shape() itself.
    if (_id != NO_PHYSICS_ID && _worldGeneration == Physics::Generation()) Physics::World().SetColliderShape(_id, Shape());
}

void Collider::FindAttachedRigidbody() { _attached = GetComponentInParent<Rigidbody>(); }

void Collider::Register() {
    PhysicsWorld& world = Physics::World();
    if (_id != NO_PHYSICS_ID && _worldGeneration == Physics::Generation()) {
        world.SetColliderEnabled(_id, true);
        // Changes made while disabled were not sent, since SyncToWorld stops at a disabled record.
        // Clearing the flag forces a full comparison now.
        _syncedEnabled = false;
        FindAttachedRigidbody();
        SyncToWorld();
        return;
    }
    FindAttachedRigidbody();
    ColliderDesc desc;
    desc.Shape = Shape();
    desc.Material = _material ? _material->ToDesc() : MaterialDesc{};
    desc.Layer = GetGameObject()->Layer();
    desc.IsTrigger = _isTrigger;
    // The way back from a world id to this object; Physics casts it to Collider* again.
    desc.UserData = this;
    // Created static where the object is; SyncToWorld then attaches it to its body.
    Transform* transform = GetTransform();
    desc.Position = transform->Position();
    desc.Rotation = transform->Rotation();
    desc.Scale = transform->LossyScale();
    _id = world.CreateCollider(desc);
    // Id and generation must both be set before the calls below: AddCollider passes the id on for
    // waiting ignore pairs, and SyncToWorld returns at once if either does not fit.
    _worldGeneration = Physics::Generation();
    _syncedMaterial = desc.Material;
    _syncedPosition = desc.Position;
    _syncedRotation = desc.Rotation;
    _syncedScale = desc.Scale;
    _syncedEnabled = false;
    Physics::AddCollider(*this);
    SyncToWorld();
}

void Collider::SyncToWorld() {
    if (_id == NO_PHYSICS_ID || _worldGeneration != Physics::Generation()) return;
    PhysicsWorld& world = Physics::World();
    Rigidbody* body = _attached.Get();
    // A body that is not live counts as no body, which leaves the collider static until the body
    // has a record.
    const BodyId wantedBody = body != nullptr && body->Live() ? body->PhysicsId() : NO_PHYSICS_ID;
    Transform* transform = GetTransform();
    const Matrix4x4& matrix = transform->LocalToWorldMatrix();
    const bool separateBody = wantedBody != NO_PHYSICS_ID && body->GetGameObject() != GetGameObject();
    // The body's matrix is watched as well, because the relative pose changes when either object
    // moves.
    const Matrix4x4& bodyMatrix = separateBody ? body->GetTransform()->LocalToWorldMatrix() : matrix;
    const MaterialDesc material = _material ? _material->ToDesc() : MaterialDesc{};
    const int layer = GetGameObject()->Layer();
    // The cheap check first: nothing moved and nothing changed since the world was last told.
    if (_syncedEnabled && wantedBody == _syncedBody && Same(matrix, _syncedMatrix) &&
        Same(bodyMatrix, _syncedBodyMatrix) && layer == _syncedLayer && _isTrigger == _syncedTrigger &&
        Same(material, _syncedMaterial)) {
        return;
    }
    const ColliderDesc& desc = world.GetColliderDesc(_id);
    _syncedEnabled = desc.Enabled;
    if (!desc.Enabled) return;
    // Copied out before the calls below, which may change the record that desc refers to.
    const BodyId currentBody = desc.Body;
    const int currentLayer = desc.Layer;
    const bool currentTrigger = desc.IsTrigger;

    Vector3 position = transform->Position();
    Quaternion rotation = transform->Rotation();
    const Vector3 scale = transform->LossyScale();
    if (wantedBody != NO_PHYSICS_ID) {
        if (!separateBody) {
            // On the body's own object the two frames coincide, so the relative pose is the
            // identity.
            position = Vector3::Zero();
            rotation = Quaternion::Identity();
        } else {
            const Transform* bodyTransform = body->GetTransform();
            const Quaternion inverse = Quaternion::Inverse(bodyTransform->Rotation());
            // World pose to body space: with an unrotated body at (10, 0, 0), a collider at (12,
            // 0, 0) gets position (2, 0, 0). Scale is not made relative; the world scale is passed
            // on as it is.
            position = inverse * (position - bodyTransform->Position());
            rotation = inverse * rotation;
        }
    }
    // Attaching carries the pose along, so a separate pose update is needed only when the body
    // stayed the same. The stored pose is then in the same space as the new one and can be
    // compared with it.
    if (currentBody != wantedBody) {
        world.AttachCollider(_id, wantedBody, position, rotation, scale);
    } else if (!Same(position, _syncedPosition) || !Same(rotation, _syncedRotation) || !Same(scale, _syncedScale)) {
        world.SetColliderPose(_id, position, rotation, scale);
    }
    _syncedPosition = position;
    _syncedRotation = rotation;
    _syncedScale = scale;
    _syncedMatrix = matrix;
    _syncedBodyMatrix = bodyMatrix;
    _syncedBody = wantedBody;

    if (layer != currentLayer) world.SetColliderLayer(_id, layer);
    _syncedLayer = layer;
    if (_isTrigger != currentTrigger) world.SetColliderTrigger(_id, _isTrigger);
    _syncedTrigger = _isTrigger;
    if (!Same(material, _syncedMaterial)) {
        world.SetColliderMaterial(_id, material);
        _syncedMaterial = material;
    }
}

}  // namespace qv
