/*
 * Places the object above its target again in each LateUpdate.
 */
#include "platform/render/ShadowProjector.h"

#include "platform/data/FieldVisitor.h"
#include "platform/math/Quaternion.h"

namespace qv {

void ShadowProjector::VisitFields(FieldVisitor& visitor) {
    visitor.Field("Target", Target);
    visitor.Field("Camera", Camera);
    visitor.Field("Height", Height);
}

void ShadowProjector::LateUpdate() { FollowTarget(); }

void ShadowProjector::FollowTarget() {
    Transform* target = Target.Get();
    if (target == nullptr) return;
    // World forward serves as the up direction because world up is parallel to the downward view.
    // The target's own rotation plays no part.
    GetTransform()->SetPositionAndRotation(target->Position() + Vector3(0.0f, Height, 0.0f),
                                           Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
}

}  // namespace qv
