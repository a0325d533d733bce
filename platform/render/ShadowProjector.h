#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace qv {

// The projected shadow of one object: a decal cast straight down onto the ground below its target by a
// Projector on the same object. The optional camera is the one that would render the target's
// silhouette into the shadow texture; the game switches it off once the scene has settled, and the
// blob then stays as it was.
class ShadowProjector : public Behaviour {
public:
    Ref<Transform> Target;
    Ref<qv::Camera> Camera;
    // How far above the target the projector hangs.
    float Height = 10.0f;

    const char* TypeName() const override { return "ShadowProjector"; }
    void VisitFields(FieldVisitor& visitor) override;
    void LateUpdate() override;

    // Moves the projector above the target, looking down. Nothing without a target.
    void FollowTarget();
};

}  // namespace qv
