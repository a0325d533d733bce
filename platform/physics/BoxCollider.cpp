/*
 * Stores a box's center and size, reports each change through ShapeChanged, and describes the box
 * to the world in Shape.
 */
#include "platform/physics/BoxCollider.h"

namespace qv {

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc shape;
    shape.Type = EColliderShape::Box;
    shape.Center = _center;
    shape.Size = _size;
    return shape;
}

}  // namespace qv
