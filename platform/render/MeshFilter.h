#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace qv {

// Holds the mesh that the MeshRenderer of the same object draws.
class MeshFilter : public Component {
public:
    const char* TypeName() const override { return "MeshFilter"; }

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace qv
