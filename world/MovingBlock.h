#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace qv {

class Terrain;

// Marks a moving part of the terrain that the ball rides on. It joins its terrain's hierarchy when it
// first runs, so that it stays with the island it belongs to.
class MovingBlock : public Behaviour {
public:
    Ref<Terrain> TerrainParent;

    const char* TypeName() const override { return "MovingBlock"; }
    void VisitFields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace qv
