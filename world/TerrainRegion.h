#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace qv {

// A polygon in the ground plane drawn over a hole: a ball that comes to rest inside it is out of
// bounds. Only x and z of the corners take part.
class TerrainRegion : public Behaviour {
public:
    static constexpr float RegionHeight = 2.0f;

    // The designers' wall mesh of the region.
    std::shared_ptr<Mesh> MeshData;
    // Local to the region's object in the file; world positions once the object has woken.
    std::vector<Vector3> Points;

    const char* TypeName() const override { return "TerrainRegion"; }
    void VisitFields(FieldVisitor& v) override;
    // Hides the region, turns its points into world positions and prepares the test.
    void Awake() override;

    // Even-odd test of pos's x and z. The edge values are brought up to date first whenever the
    // number of points no longer matches them.
    bool PointInPolygon(Vector3 pos);
    void PrecalcValues();
    void AddPoint(Vector3 point);
    void InsertPoint(Vector3 point, int beforeIndex);
    // Rebuilds MeshData as a wall of RegionHeight along the closed polygon.
    void UpdateMesh();

    // A new object "Region" on the layer "EditorOnly" with a region and its wall mesh.
    static TerrainRegion* CreateRegion();

    const std::vector<float>& Constants() const { return _constant; }
    const std::vector<float>& Multiples() const { return _multiple; }

private:
    std::vector<float> _constant;
    std::vector<float> _multiple;
};

}  // namespace qv
