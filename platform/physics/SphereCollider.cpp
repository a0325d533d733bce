/*
 * Stores a sphere's centre and radius, reports each change through ShapeChanged, and describes the
 * sphere as a ShapeDesc when asked.
 */
#include "platform/physics/SphereCollider.h"

namespace qv {

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc shape;
    shape.Type = EColliderShape::Sphere;
    shape.Center = _center;
    shape.Radius = _radius;
    return shape;
}

}  // namespace qv
