#pragma once

#include "platform/data/DataAsset.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"

namespace qv {

// A scene-object template referenced by path, loaded on first use and released on demand.
using ResourceRefGameObject = ResourceRef<TemplateAsset>;

// One scene object in its three quality variants.
class QualityItem : public DataAsset {
public:
    ResourceRefGameObject HighQualityPrefab;
    ResourceRefGameObject MediumQualityPrefab;
    ResourceRefGameObject LowQualityPrefab;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
