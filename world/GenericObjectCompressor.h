#pragma once

#include <vector>

#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "world/SceneBuildConverter.h"

namespace qv {

// Many copies of one object kept as a list of placements (position, Euler angles, uniform scale); the
// copies are made, as children of this object, when it is created.
class GenericObjectCompressor : public SceneBuildConverter {
public:
    struct Item {
        Vector3 Pos;         // world position
        Vector3 Rot;         // Euler angles in degrees
        float Scale = 1.0f;  // uniform scale

        void VisitFields(FieldVisitor& v);
    };

    ResourceRef<TemplateAsset> Prefab;
    std::vector<Item> Items;

    const char* TypeName() const override { return "GenericObjectCompressor"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace qv
