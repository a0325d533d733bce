#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace qv {

// Sets the drawing queue of the object's own copies of its materials when it is created, so that only
// this object draws in that queue.
class SetDepthMaskRenderQueue : public Behaviour {
public:
    std::vector<int> m_queues{3000};

    const char* TypeName() const override { return "SetDepthMaskRenderQueue"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace qv
