#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ShadowProjector.h"

namespace qv {

// One entry of the projected-shadow renderer's list: while it is enabled, its shadow renderer draws.
// Disabling the entry, its renderer or its object each stops that shadow.
class ShadowDrawTarget : public Behaviour {
public:
    Ref<ShadowProjector> Renderer;

    const char* TypeName() const override { return "ShadowDrawTarget"; }
    void VisitFields(FieldVisitor& visitor) override;

    // The renderer's target, or null.
    Transform* TargetTransform() const;
    // Whether this entry's shadow is drawn now: the entry, its renderer and both objects are on.
    bool IsDrawing() const;
};

}  // namespace qv
