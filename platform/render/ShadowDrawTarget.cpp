/*
 * Follows the Ref to the shadow projector anew on each call and caches nothing, so the answers
 * reflect the present state of the projector and its target.
 */
#include "platform/render/ShadowDrawTarget.h"

#include "platform/data/FieldVisitor.h"

namespace qv {

void ShadowDrawTarget::VisitFields(FieldVisitor& visitor) { visitor.Field("Renderer", Renderer); }

Transform* ShadowDrawTarget::TargetTransform() const {
    const ShadowProjector* renderer = Renderer.Get();
    return renderer == nullptr ? nullptr : renderer->Target.Get();
}

bool ShadowDrawTarget::IsDrawing() const {
    const ShadowProjector* renderer = Renderer.Get();
    return IsActiveAndEnabled() && renderer != nullptr && renderer->IsActiveAndEnabled();
}

}  // namespace qv
