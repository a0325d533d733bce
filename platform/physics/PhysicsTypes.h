#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Plain records shared by the physics world and the components that sit on it. No Bullet type
// appears here: game code sees only these and the engine's math types.
namespace qv {

// Handles into a PhysicsWorld; 0 stands for none and is never handed out.
using BodyId = std::uint32_t;
using ColliderId = std::uint32_t;
inline constexpr std::uint32_t NO_PHYSICS_ID = 0;

enum class ForceMode {
    Force,           // mass-scaled, over the step
    Acceleration,    // over the step, mass ignored
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once, mass ignored
};

// When two materials disagree, the mode listed later wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

enum class QueryTriggerInteraction {
    UseGlobal,  // the world's QueriesHitTriggers setting
    Ignore,
    Collide,
};

enum class EColliderShape { Sphere, Box, Mesh };

enum class EContactPhase { Enter, Stay, Exit };

struct MaterialDesc {
    float DynamicFriction = 0.6f;
    // Kept for the game to read; Bullet has one friction coefficient, which is the dynamic one.
    float StaticFriction = 0.6f;
    float Bounciness = 0.0f;
    PhysicMaterialCombine FrictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine BounceCombine = PhysicMaterialCombine::Average;
};

// A static triangle mesh: Triangles holds index triples into Vertices, each triangle's front face
// being the side that Cross(v1 - v0, v2 - v0) points to. Uvs, when given, has one entry per vertex.
struct CollisionMesh {
    std::vector<Vector3> Vertices;
    std::vector<int> Triangles;
    std::vector<Vector2> Uvs;

    int TriangleCount() const { return static_cast<int>(Triangles.size() / 3); }
};

struct ShapeDesc {
    EColliderShape Type = EColliderShape::Sphere;
    Vector3 Center = Vector3::Zero();  // in the collider's own space, before its scale (sphere, box)
    float Radius = 0.5f;               // sphere
    Vector3 Size = Vector3::One();     // box, full edge lengths
    std::shared_ptr<const CollisionMesh> Mesh;  // mesh
};

struct ColliderDesc {
    ShapeDesc Shape;
    MaterialDesc Material;
    int Layer = 0;
    bool IsTrigger = false;
    bool Enabled = true;
    // The body the collider moves with, or none for static geometry.
    BodyId Body = NO_PHYSICS_ID;
    // The pose of the collider's object: in world space for static colliders, relative to the body
    // otherwise. Scale is the object's world scale.
    Vector3 Position = Vector3::Zero();
    Quaternion Rotation = Quaternion::Identity();
    Vector3 Scale = Vector3::One();
    void* UserData = nullptr;
};

struct BodyDesc {
    Vector3 Position = Vector3::Zero();
    Quaternion Rotation = Quaternion::Identity();
    float Mass = 1.0f;
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    bool UseGravity = true;
    bool IsKinematic = false;
    float MaxAngularVelocity = 7.0f;
    void* UserData = nullptr;
};

struct ContactPointRecord {
    Vector3 Point;
    Vector3 Normal;  // points towards the receiving collider
    float Separation = 0.0f;
    ColliderId ThisCollider = NO_PHYSICS_ID;
    ColliderId OtherCollider = NO_PHYSICS_ID;
};

// One receiver's view of a touching pair in one step; every pair gives one event to each side.
struct ContactEvent {
    EContactPhase Phase = EContactPhase::Enter;
    ColliderId Self = NO_PHYSICS_ID;
    ColliderId Other = NO_PHYSICS_ID;
    std::vector<ContactPointRecord> Points;  // empty on Exit
    // The other side's velocity minus the receiver's, as they met (before the step's contact response).
    Vector3 RelativeVelocity;
};

struct TriggerEvent {
    EContactPhase Phase = EContactPhase::Enter;
    ColliderId Self = NO_PHYSICS_ID;
    ColliderId Other = NO_PHYSICS_ID;
};

struct RayHit {
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0f;
    int TriangleIndex = -1;        // mesh colliders only
    Vector2 TextureCoord;          // mesh colliders with uvs only
    ColliderId Collider = NO_PHYSICS_ID;
};

// Everything that a query may filter on.
struct QueryFilter {
    std::uint32_t LayerMask = 0xFFFFFFFBu;  // every layer but "Ignore Raycast" (2)
    QueryTriggerInteraction Triggers = QueryTriggerInteraction::UseGlobal;
    ColliderId Ignore = NO_PHYSICS_ID;      // for a body to leave its own collider out
};

}  // namespace qv
