#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/ProjectorVolume.h"

namespace qv {

class Mesh;
class Material;

// Something to draw, as the scene hands it over: a mesh with one material per sub-mesh.
struct Renderable {
    const Mesh* MeshData = nullptr;
    std::vector<const Material*> Materials;
    Matrix4x4 ObjectToWorld = Matrix4x4::Identity();
    Bounds WorldBounds;
    int Layer = 0;
    uint64_t ObjectId = 0;
};

struct DecalSource {
    ProjectorVolume Volume;
    const Material* MaterialData = nullptr;
    int Layer = 0;
    int IgnoreLayers = 0;  // receivers on these layers get no decal
    uint64_t ObjectId = 0;
};

// Turns what the scene holds into one camera's sorted draw list: layer mask and view volume culling,
// one draw per sub-mesh with a material, and each decal drawn again over the opaque receivers it
// touches.
class DrawListBuilder {
public:
    static DrawList Build(const CameraView& camera, int cullingMask, const std::vector<Renderable>& renderables,
                          const std::vector<DecalSource>& decals);
};

}  // namespace qv
