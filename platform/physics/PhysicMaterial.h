#pragma once

#include <string>

#include "platform/physics/PhysicsTypes.h"

namespace qv {

class FieldVisitor;

// Surface values that colliders share. Changes reach the colliders that use it at the next physics
// step; contact points already found keep the values they were made with.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name) : Name(std::move(name)) {}

    std::string Name;
    float DynamicFriction = 0.6f;
    float StaticFriction = 0.6f;
    float Bounciness = 0.0f;
    PhysicMaterialCombine FrictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine BounceCombine = PhysicMaterialCombine::Average;

    MaterialDesc ToDesc() const;
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace qv
