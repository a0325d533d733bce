#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace qv {

// Sets the drawing queue of the object's shared materials when it is created, so everything drawn
// with them moves to that queue.
class SetAlwaysVisibleRenderQueue : public Behaviour {
public:
    std::vector<int> m_queues{0};

    // Material i gets queue i, for as many as both lists hold; returns how many were set.
    static int ApplyQueues(const std::vector<Material*>& materials, const std::vector<int>& queues);

    const char* TypeName() const override { return "SetAlwaysVisibleRenderQueue"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace qv
