#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"

namespace qv {

// The water object of a water tile's block. Blocks and tile templates are matched by UID, the kind
// of water; the replacement is the water surface object the terrain builds from it.
class WaterBlock : public Behaviour {
public:
    int UID = 0;
    ResourceRef<TemplateAsset> Replacement;

    const char* TypeName() const override { return "WaterBlock"; }
    void VisitFields(FieldVisitor& v) override;

    // The UID of the WaterBlock on a template's root object, read from the file without building it;
    // none when the root carries no WaterBlock.
    static std::optional<int> TemplateUID(const TemplateAsset& asset);
};

}  // namespace qv
