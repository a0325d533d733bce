/*
 * Tests whether a point lies inside a ground-plane polygon and builds a wall mesh along its
 * outline. PrecalcValues reduces each edge to a line that PointInPolygon evaluates, so it has to
 * run after a change to Points. AddPoint and InsertPoint do this themselves and then rebuild the
 * mesh.
 */
#include "world/TerrainRegion.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace qv {

void TerrainRegion::VisitFields(FieldVisitor& v) { v.Field("Points", Points); }

void TerrainRegion::Awake() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    // Points are overwritten in place, so a second pass would transform them twice. The edge
    // values must be computed from the world positions.
    for (Vector3& point : Points) point = GetTransform()->TransformPoint(point);
    PrecalcValues();
}

// Edge i joins corner i to the one before it, corner 0 to the last, and is stored as x = _constant
// + _multiple * z.
void TerrainRegion::PrecalcValues() {
    const size_t n = Points.size();
    _constant.assign(n, 0.0f);
    _multiple.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i == 0 ? n - 1 : i - 1;
        const float xi = Points[i].x;
        const float zi = Points[i].z;
        const float xj = Points[j].x;
        const float zj = Points[j].z;
        // An edge of constant z would divide by zero. Its values are mere fillers, as the crossing
        // test can't select such an edge.
        if (zj == zi) {
            _constant[i] = xi;
            _multiple[i] = 0.0f;
        } else {
            // From (x 1, z 2) to (x 5, z 4): multiple 4 / 2 = 2, constant 1 - 5 + 1 = -3, so z = 4
            // gives x = 5.
            _constant[i] = xi - zi * xj / (zj - zi) + zi * xi / (zj - zi);
            _multiple[i] = (xj - xi) / (zj - zi);
        }
    }
}

bool TerrainRegion::PointInPolygon(Vector3 pos) {
    // Only the counts are compared: after moving a corner in place, call PrecalcValues yourself.
    if (_constant.size() != Points.size() || _multiple.size() != Points.size()) PrecalcValues();
    const size_t n = Points.size();
    bool odd = false;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i == 0 ? n - 1 : i - 1;
        const float zi = Points[i].z;
        const float zj = Points[j].z;
        // One end is exclusive and the other inclusive, so a corner exactly at pos.z isn't counted
        // twice where the outline passes through it.
        if ((zi < pos.z && pos.z <= zj) || (zj < pos.z && pos.z <= zi)) {
            if (pos.z * _multiple[i] + _constant[i] < pos.x) odd = !odd;
        }
    }
    return odd;
}

void TerrainRegion::AddPoint(Vector3 point) {
    Points.push_back(point);
    PrecalcValues();
    UpdateMesh();
}

void TerrainRegion::InsertPoint(Vector3 point, int beforeIndex) {
    // An index below 0 inserts at the front, one past the end appends.
    const int index = std::clamp(beforeIndex, 0, static_cast<int>(Points.size()));
    Points.insert(Points.begin() + index, point);
    PrecalcValues();
    UpdateMesh();
}

void TerrainRegion::UpdateMesh() {
    if (!MeshData) MeshData = std::make_shared<Mesh>("Terrain Region Mesh");
    const size_t n = Points.size();
    std::vector<Vector3> verts;
    verts.reserve(2 * n);
    for (const Vector3& p : Points) {
        verts.push_back(p);
        verts.push_back(p + Vector3(0.0f, RegionHeight, 0.0f));
    }
    std::vector<uint32_t> tris;
    tris.reserve(6 * n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t a = static_cast<uint32_t>(2 * i);
        // The last side wraps to the first corner: with three corners, i = 2 gives a = 4 and k =
        // 0. Even vertices are the bottom, odd ones the top.
        const uint32_t k = i + 1 < n ? static_cast<uint32_t>(2 * (i + 1)) : 0u;
        tris.insert(tris.end(), {a, a + 1, k, a + 1, k + 1, k});
    }
    // The old triangles go first, so they never index into a shorter vertex list.
    MeshData->SetTriangles({});
    MeshData->SetVertices(std::move(verts));
    MeshData->SetTriangles(std::move(tris));
    MeshData->RecalculateNormals();
    MeshData->RecalculateBounds();
}

TerrainRegion* TerrainRegion::CreateRegion() {
    GameObject* object = GameObject::Create("Region");
    const int layer = LayerMask::NameToLayer("EditorOnly");
    if (layer >= 0)
        object->SetLayer(layer);
    else
        Log::Warning("TerrainRegion: no layer is named \"EditorOnly\"; the new region stays on its default layer");
    TerrainRegion* region = object->AddComponent<TerrainRegion>();
    region->MeshData = std::make_shared<Mesh>("Terrain Region Mesh");
    MeshFilter* filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(region->MeshData);
    object->AddComponent<MeshRenderer>();
    return region;
}

}  // namespace qv
