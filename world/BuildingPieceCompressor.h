#pragma once

#include <vector>

#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "world/SceneBuildConverter.h"

namespace qv {

// Many copies of one building piece kept as columns of placements: each column stands at one ground
// point and each of its entries is one copy at a height, turned about the vertical and scaled. The
// copies are made, as children of this object, when it is created.
class BuildingPieceCompressor : public SceneBuildConverter {
public:
    struct XZGroup {
        Vector2 XZPos;                   // world x and world z of the column
        std::vector<Vector3> YYawScale;  // per copy: x = world height, y = yaw in degrees, z = uniform scale

        void VisitFields(FieldVisitor& v);
    };

    // Where and how one copy stands.
    struct Placement {
        Vector3 Position;
        Quaternion Rotation;
        float Scale = 1.0f;
    };

    ResourceRef<TemplateAsset> Prefab;
    std::vector<XZGroup> Groups;

    // Every copy of the groups, group by group and entry by entry.
    static std::vector<Placement> Placements(const std::vector<XZGroup>& groups);

    const char* TypeName() const override { return "BuildingPieceCompressor"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace qv
