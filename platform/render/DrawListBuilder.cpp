/*
 * Builds one camera's draw list in two passes. The first culls renderables by layer and view
 * volume, adds their sub-meshes and notes which of them have an opaque one. The second draws the
 * opaque sub-meshes of those receivers again for each decal whose volume reaches them, so a decal
 * never lands on something this camera has culled. Decals are added last, and the stable sort
 * keeps them behind surfaces of the same queue below the transparent range.
 */
#include "platform/render/DrawListBuilder.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qv {

namespace {

// The range is checked first because shifting by a negative count or by 32 is undefined. A mask of
// 5 holds layers 0 and 2.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u; }

}  // namespace

DrawList DrawListBuilder::Build(const CameraView& camera, int cullingMask, const std::vector<Renderable>& renderables,
                                const std::vector<DecalSource>& decals) {
    DrawList list;
    const Vector3 forward = camera.Forward();
    std::vector<const Renderable*> receivers;
    for (const Renderable& r : renderables) {
        if (r.MeshData == nullptr || r.Materials.empty() || !InMask(cullingMask, r.Layer)) continue;
        if (!camera.IsVisible(r.WorldBounds)) continue;
        // Measured along the view direction to the centre of the box, and shared by all sub-meshes
        // of the renderable.
        const float depth = Vector3::Dot(r.WorldBounds.center - camera.Position, forward);
        bool opaque = false;
        const int subMeshes = r.MeshData->SubMeshCount();
        // Stops at the shorter of the two lists: three sub-meshes with two materials give two
        // draws.
        for (int s = 0; s < subMeshes && s < static_cast<int>(r.Materials.size()); ++s) {
            const Material* material = r.Materials[static_cast<size_t>(s)];
            if (material == nullptr || r.MeshData->SubMeshTriangleCount(s) == 0) continue;
            DrawItem item;
            item.MeshData = r.MeshData;
            item.SubMesh = s;
            item.MaterialData = material;
            item.ObjectToWorld = r.ObjectToWorld;
            item.ObjectId = r.ObjectId;
            item.Queue = material->RenderQueue();
            item.Depth = depth;
            list.Add(item);
            if (item.Queue < Shader::QUEUE_TRANSPARENT) opaque = true;
        }
        // Points into the caller's vector, which stays unchanged throughout the call.
        if (opaque) receivers.push_back(&r);
    }
    for (const DecalSource& decal : decals) {
        if (decal.MaterialData == nullptr || !InMask(cullingMask, decal.Layer)) continue;
        const Bounds volume = decal.Volume.WorldBounds();
        if (!camera.IsVisible(volume)) continue;
        const Matrix4x4 toProjector = decal.Volume.WorldToProjector();
        for (const Renderable* r : receivers) {
            // Compares world boxes only, so a receiver close to a tilted volume may be drawn
            // without being touched by it.
            if (InMask(decal.IgnoreLayers, r->Layer) || !volume.Intersects(r->WorldBounds)) continue;
            for (int s = 0; s < r->MeshData->SubMeshCount() && s < static_cast<int>(r->Materials.size()); ++s) {
                const Material* material = r->Materials[static_cast<size_t>(s)];
                // One opaque sub-mesh is enough to make a receiver, so its transparent ones have
                // to be skipped here.
                if (material == nullptr || material->RenderQueue() >= Shader::QUEUE_TRANSPARENT) continue;
                if (r->MeshData->SubMeshTriangleCount(s) == 0) continue;
                DrawItem item;
                item.MeshData = r->MeshData;
                item.SubMesh = s;
                item.MaterialData = decal.MaterialData;
                item.ObjectToWorld = r->ObjectToWorld;
                // Id, material and queue come from the decal, while mesh, matrix and depth come
                // from the receiver.
                item.ObjectId = decal.ObjectId;
                item.Queue = decal.MaterialData->RenderQueue();
                item.Depth = Vector3::Dot(r->WorldBounds.center - camera.Position, forward);
                item.IsDecal = true;
                item.WorldToProjector = toProjector;
                list.Add(item);
            }
        }
    }
    list.Sort();
    return list;
}

}  // namespace qv
