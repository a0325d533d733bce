/*
 * Submits the mesh held by the object's MeshFilter as one draw with its materials, matrix and
 * world bounds. Without a filter or mesh it adds no draw, and Bounds falls back to the base class.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProjectorVolume.h"

namespace qv {

void MeshRenderer::CollectDraws(const CameraView&, std::vector<Renderable>& out) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->SharedMesh()) return;
    Renderable r;
    // A plain pointer, so the mesh has to stay alive until the draw has been used.
    r.MeshData = filter->SharedMesh().get();
    r.Materials = MaterialsForDrawing();
    r.ObjectToWorld = GetTransform()->LocalToWorldMatrix();
    r.WorldBounds = TransformBounds(r.MeshData->GetBounds(), r.ObjectToWorld);
    r.Layer = GetGameObject()->Layer();
    r.ObjectId = GetGameObject()->InstanceId();
    out.push_back(std::move(r));
}

// Inside the class Bounds names this method, so the type needs its namespace.
qv::Bounds MeshRenderer::Bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->SharedMesh()) return Renderer::Bounds();
    return TransformBounds(filter->SharedMesh()->GetBounds(), GetTransform()->LocalToWorldMatrix());
}

}  // namespace qv
