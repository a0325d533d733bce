#pragma once

#include <memory>

#include "platform/physics/Collider.h"

namespace qv {

// A static triangle mesh (front faces only for queries). The mesh can be swapped at any time; an
// empty mesh is refused with a log line and the collider keeps the one it had. Without any mesh it
// collides with nothing.
class MeshCollider final : public Collider {
public:
    const char* TypeName() const override { return "MeshCollider"; }

    const std::shared_ptr<const CollisionMesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);

protected:
    ShapeDesc Shape() const override;

private:
    std::shared_ptr<const CollisionMesh> _mesh;
};

}  // namespace qv
