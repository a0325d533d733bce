/*
 * Mirrors a component's settings, motion and pose onto a body in the physics world, keeping its
 * own copy so that values outlast the body. Register creates the body from that copy, and
 * Unregister reads the motion back before destroying it, so disabling and enabling again resumes
 * with the same velocities. SyncToWorld pushes a transform that was moved from outside, and
 * SyncFromWorld brings the simulated pose back. The remembered pose is what lets the first tell an
 * outside move from one written by the second.
 */
#include "platform/physics/Rigidbody.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace qv {

namespace {
// Compares exactly, without a tolerance, so even the smallest change of the transform counts as a
// move.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() { Unregister(); }

// An id counts only together with the world generation it was made in. If the generation goes from
// 4 to 5, the kept id is stale, and getters fall back to the kept values instead of asking the new
// world about it.
bool Rigidbody::Live() const { return _id != NO_PHYSICS_ID && _worldGeneration == Physics::Generation(); }

// Each property reads the world while the body exists and the kept settings otherwise.
#define QV_GET(getter, field) \
    return Live() ? Physics::World().getter(_id) : field

float Rigidbody::Mass() const { QV_GET(Mass, _settings.Mass); }
void Rigidbody::SetMass(float mass) {
    // Negated so that NaN is refused along with zero and negative masses; the previous mass stays.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody on '" + Name() + "': a mass of " + std::to_string(mass) + " was refused; masses are positive");
        return;
    }
    _settings.Mass = mass;
    if (Live()) Physics::World().SetMass(_id, mass);
}
Vector3 Rigidbody::Velocity() const { QV_GET(Velocity, _velocity); }
void Rigidbody::SetVelocity(Vector3 velocity) {
    // Written even while the body is live, though the getter then reads the world; Unregister
    // later replaces it with the simulated value.
    _velocity = velocity;
    if (Live()) Physics::World().SetVelocity(_id, velocity);
}
Vector3 Rigidbody::AngularVelocity() const { QV_GET(AngularVelocity, _angularVelocity); }
void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    _angularVelocity = velocity;
    if (Live()) Physics::World().SetAngularVelocity(_id, velocity);
}
float Rigidbody::Drag() const { QV_GET(Drag, _settings.Drag); }
void Rigidbody::SetDrag(float drag) {
    _settings.Drag = drag;
    if (Live()) Physics::World().SetDrag(_id, drag);
}
float Rigidbody::AngularDrag() const { QV_GET(AngularDrag, _settings.AngularDrag); }
void Rigidbody::SetAngularDrag(float drag) {
    _settings.AngularDrag = drag;
    if (Live()) Physics::World().SetAngularDrag(_id, drag);
}
bool Rigidbody::UseGravity() const { QV_GET(UseGravity, _settings.UseGravity); }
void Rigidbody::SetUseGravity(bool use) {
    _settings.UseGravity = use;
    if (Live()) Physics::World().SetUseGravity(_id, use);
}
bool Rigidbody::IsKinematic() const { QV_GET(IsKinematic, _settings.IsKinematic); }
void Rigidbody::SetIsKinematic(bool kinematic) {
    _settings.IsKinematic = kinematic;
    if (Live()) Physics::World().SetKinematic(_id, kinematic);
}
float Rigidbody::MaxAngularVelocity() const { QV_GET(MaxAngularVelocity, _settings.MaxAngularVelocity); }
void Rigidbody::SetMaxAngularVelocity(float maxSpeed) {
    _settings.MaxAngularVelocity = maxSpeed;
    if (Live()) Physics::World().SetMaxAngularVelocity(_id, maxSpeed);
}
bool Rigidbody::IsSleeping() const { QV_GET(IsSleeping, _sleeping); }

#undef QV_GET

void Rigidbody::Sleep() {
    _sleeping = true;
    // The kept velocities are cleared too, so a body created later does not start with the old
    // motion.
    _velocity = Vector3::Zero();
    _angularVelocity = Vector3::Zero();
    if (Live()) Physics::World().Sleep(_id);
}

void Rigidbody::WakeUp() {
    _sleeping = false;
    if (Live()) Physics::World().WakeUp(_id);
}

Vector3 Rigidbody::Position() const { return Live() ? Physics::World().BodyPosition(_id) : GetTransform()->Position(); }
Quaternion Rigidbody::Rotation() const {
    return Live() ? Physics::World().BodyRotation(_id) : GetTransform()->Rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
    // The transform goes first because RememberTransformPose reads it back. The next SyncToWorld
    // then finds no difference and does not teleport the body again.
    GetTransform()->SetPosition(position);
    if (!Live()) return;
    Physics::World().MovePosition(_id, position);
    RememberTransformPose();
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    GetTransform()->SetRotation(rotation);
    if (!Live()) return;
    Physics::World().MoveRotation(_id, rotation);
    RememberTransformPose();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Unlike the setters, this keeps nothing: a force added without a live body is dropped.
    if (Live()) Physics::World().AddForce(_id, force, mode);
}

void Rigidbody::OnEnable() { Register(); }
void Rigidbody::OnDisable() { Unregister(); }

void Rigidbody::Register() {
    // Makes a repeated call harmless, as a second body would leave the first without an owner.
    if (Live()) return;
    PhysicsWorld& world = Physics::World();
    BodyDesc desc = _settings;
    // The starting pose is taken from the transform as it is now, not from the kept settings.
    desc.Position = GetTransform()->Position();
    desc.Rotation = GetTransform()->Rotation();
    // The body points back at this component, so it must not outlive it; the destructor's
    // Unregister sees to that.
    desc.UserData = this;
    _id = world.CreateBody(desc);
    _worldGeneration = Physics::Generation();
    world.SetVelocity(_id, _velocity);
    world.SetAngularVelocity(_id, _angularVelocity);
    // Comes after the velocities, since setting a non-zero velocity wakes the body.
    if (_sleeping) world.Sleep(_id);
    RememberTransformPose();
    Physics::AddBody(*this);
    AdoptColliders();
}

void Rigidbody::Unregister() {
    // The motion has to be read before DestroyBody. If the world has been replaced there is
    // nothing to read, and the last kept values stay.
    if (Live()) {
        PhysicsWorld& world = Physics::World();
        _velocity = world.Velocity(_id);
        _angularVelocity = world.AngularVelocity(_id);
        _sleeping = world.IsSleeping(_id);
        world.DestroyBody(_id);
    }
    // Cleared in either case, so when the destructor follows OnDisable it finds no live body and
    // destroys nothing twice.
    _id = NO_PHYSICS_ID;
    Physics::RemoveBody(*this);
}

void Rigidbody::AdoptColliders() {
    for (Collider* collider : GetComponentsInChildren<Collider>(true)) {
        // Each collider looks for its body itself instead of being handed this one, because a
        // nearer Rigidbody further down may own it. The lookup precedes the sync.
        collider->FindAttachedRigidbody();
        collider->SyncToWorld();
    }
}

void Rigidbody::RememberTransformPose() {
    _syncedPosition = GetTransform()->Position();
    _syncedRotation = GetTransform()->Rotation();
}

void Rigidbody::SyncToWorld() {
    if (!Live()) return;
    const Vector3 position = GetTransform()->Position();
    const Quaternion rotation = GetTransform()->Rotation();
    // A pose that SyncFromWorld has just written is also the remembered one, so it is not sent
    // back as a teleport.
    if (Same(position, _syncedPosition) && Same(rotation, _syncedRotation)) return;
    Physics::World().SetBodyPose(_id, position, rotation);
    RememberTransformPose();
}

void Rigidbody::SyncFromWorld() {
    if (!Live()) return;
    const PhysicsWorld& world = Physics::World();
    // For these bodies neither the transform nor the remembered pose is touched, so a move made by
    // the game still shows up in SyncToWorld.
    if (world.IsKinematic(_id) || world.IsSleeping(_id)) return;
    const Vector3 position = world.BodyPosition(_id);
    const Quaternion rotation = world.BodyRotation(_id);
    GetTransform()->SetPositionAndRotation(position, rotation);
    // Reads the pose back from the transform instead of keeping the locals: a parented transform
    // may return slightly rounded values, which the exact comparison would take for a move.
    RememberTransformPose();
}

}  // namespace qv
