/*
 * On waking, pairs the renderer's shared materials with the listed queues by position and sets
 * them; ApplyQueues is static so that SetDepthMaskRenderQueue can use the same pairing on other
 * materials.
 */
#include "world/SetAlwaysVisibleRenderQueue.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Renderer.h"

namespace qv {

void SetAlwaysVisibleRenderQueue::VisitFields(FieldVisitor& v) { v.Field("m_queues", m_queues); }

int SetAlwaysVisibleRenderQueue::ApplyQueues(const std::vector<Material*>& materials, const std::vector<int>& queues) {
    const size_t count = std::min(materials.size(), queues.size());
    int set = 0;
    for (size_t i = 0; i < count; ++i) {
        // A null slot is skipped but still uses up its queue, so the later pairs do not shift.
        if (materials[i] == nullptr) continue;
        // This only warns: the negative value is still passed on below and counted as set.
        if (queues[i] < 0) {
            Log::Warning("Render queue " + std::to_string(queues[i]) + " for material \"" + materials[i]->Name() +
                         "\" is below 0; the material keeps its shader's queue");
        }
        materials[i]->SetRenderQueue(queues[i]);
        ++set;
    }
    return set;
}

void SetAlwaysVisibleRenderQueue::Awake() {
    // A particle system draws through its own renderer, so one lookup finds either kind.
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) return;
    std::vector<Material*> shared;
    for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) shared.push_back(material.get());
    ApplyQueues(shared, m_queues);
}

}  // namespace qv
