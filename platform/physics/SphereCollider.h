#pragma once

#include "platform/physics/Collider.h"

namespace qv {

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    const char* TypeName() const override { return "SphereCollider"; }
    void VisitFields(FieldVisitor& visitor) override;

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    ShapeDesc Shape() const override;

private:
    Vector3 _center = Vector3::Zero();
    float _radius = 0.5f;
};

}  // namespace qv
