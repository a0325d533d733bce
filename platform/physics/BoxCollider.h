#pragma once

#include "platform/physics/Collider.h"

namespace qv {

// A box of Size (full edge lengths) around Center, both in the object's own space.
class BoxCollider final : public Collider {
public:
    const char* TypeName() const override { return "BoxCollider"; }
    void VisitFields(FieldVisitor& visitor) override;

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    ShapeDesc Shape() const override;

private:
    Vector3 _center = Vector3::Zero();
    Vector3 _size = Vector3::One();
};

}  // namespace qv
