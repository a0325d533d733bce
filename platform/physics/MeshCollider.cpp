/*
 * Holds a shared triangle mesh and describes it in Shape; null or triangle-free meshes are turned
 * away before they can replace the current one.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"

namespace qv {

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    if (mesh == nullptr || mesh->TriangleCount() == 0) {
        Log::Error("MeshCollider on '" + Name() + "': an empty mesh was refused; the collider keeps its previous mesh");
        return;
    }
    _mesh = std::move(mesh);
    ShapeChanged();
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc shape;
    shape.Type = EColliderShape::Mesh;
    shape.Mesh = _mesh;
    return shape;
}

}  // namespace qv
