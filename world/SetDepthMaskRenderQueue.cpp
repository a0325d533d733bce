/*
 * On waking, hands the materials from GetMaterials, not the shared ones, to
 * SetAlwaysVisibleRenderQueue::ApplyQueues, so the pairing and its handling of null slots and
 * negative queues are the same there and here.
 */
#include "world/SetDepthMaskRenderQueue.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Renderer.h"
#include "world/SetAlwaysVisibleRenderQueue.h"

namespace qv {

void SetDepthMaskRenderQueue::VisitFields(FieldVisitor& v) { v.Field("m_queues", m_queues); }

void SetDepthMaskRenderQueue::Awake() {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        Log::Warning("SetDepthMaskRenderQueue \"" + Name() + "\": no renderer on the object; no queue is set");
        return;
    }
    SetAlwaysVisibleRenderQueue::ApplyQueues(renderer->GetMaterials(), m_queues);
}

}  // namespace qv
