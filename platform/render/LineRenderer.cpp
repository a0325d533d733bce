/*
 * Builds a ribbon mesh from the polyline anew for each camera, since its shape depends on where
 * the camera stands. Points are brought to world space before the build, so the mesh and its
 * bounds are in world space too. Bounds walks the same points without needing a camera.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/BuiltinMaterials.h"
#include "platform/render/LineRibbon.h"

namespace qv {

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("Positions", _positions);
    v.Field("StartColor", _startColor);
    v.Field("EndColor", _endColor);
    v.Field("StartWidth", _startWidth);
    v.Field("EndWidth", _endWidth);
    v.Field("UseWorldSpace", _useWorldSpace);
}

void LineRenderer::SetPositionCount(int count) { _positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3::Zero();
    return _positions[static_cast<size_t>(index)];
}

std::shared_ptr<Material> LineRenderer::DefaultMaterial() const { return BuiltinMaterials::Line(); }

void LineRenderer::CollectDraws(const CameraView& camera, std::vector<Renderable>& out) {
    if (_positions.size() < 2) return;
    // Works on a copy, so converting to world space leaves the stored points alone.
    std::vector<Vector3> world = _positions;
    if (!_useWorldSpace) {
        const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
        for (Vector3& p : world) p = m.MultiplyPoint3x4(p);
    }
    LineRibbon::Build(world, _startColor, _endColor, _startWidth, _endWidth, camera.Position, _ribbon);
    Renderable r;
    // The draw refers to the member mesh, which the next call rebuilds. It must be used before
    // this renderer collects for another camera, and while the renderer is alive.
    r.MeshData = &_ribbon;
    r.Materials = MaterialsForDrawing();
    r.WorldBounds = _ribbon.GetBounds();
    r.Layer = GetGameObject()->Layer();
    r.ObjectId = GetGameObject()->InstanceId();
    out.push_back(std::move(r));
}

qv::Bounds LineRenderer::Bounds() const {
    if (_positions.empty()) return Renderer::Bounds();
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    auto toWorld = [&](Vector3 p) { return _useWorldSpace ? p : m.MultiplyPoint3x4(p); };
    // Starts from the first point, because a box started at the origin would always include the
    // origin.
    qv::Bounds box(toWorld(_positions.front()), Vector3::Zero());
    for (const Vector3& p : _positions) box.Encapsulate(toWorld(p));
    box.Expand(Mathf::Max(Mathf::Abs(_startWidth), Mathf::Abs(_endWidth)));
    return box;
}

}  // namespace qv
