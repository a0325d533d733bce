#pragma once

#include "platform/render/Renderer.h"

namespace qv {

// Draws the mesh of the object's MeshFilter, sub-mesh i with material i, where the object stands.
class MeshRenderer : public Renderer {
public:
    const char* TypeName() const override { return "MeshRenderer"; }

    void CollectDraws(const CameraView& camera, std::vector<Renderable>& out) override;
    // The mesh's bounds carried by the transform; without a mesh, an empty box at the position.
    qv::Bounds Bounds() const override;
};

}  // namespace qv
