/*
 * Collects behaviours passed to Defer in one shared list and wakes them when the nesting count
 * falls back to zero.
 */
#include "platform/core/AwakeBatch.h"

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace qv {
namespace {

int g_depth = 0;

std::vector<Ref<Behaviour>>& Pending() {
    static std::vector<Ref<Behaviour>> pending;
    return pending;
}

}  // namespace

AwakeBatch::AwakeBatch() { ++g_depth; }

AwakeBatch::~AwakeBatch() {
    if (--g_depth > 0) return;
    // Behaviours created by these Awake calls are outside any batch and wake at once.
    std::vector<Ref<Behaviour>> batch;
    // Swapping empties the shared list first, so a batch opened inside an Awake below collects and
    // wakes its own behaviours without disturbing this loop.
    batch.swap(Pending());
    for (const Ref<Behaviour>& ref : batch) {
        Behaviour* behaviour = ref.Get();
        if (behaviour == nullptr) continue;
        // Cleared first, because RunAwake and RunEnable do nothing while it is set.
        behaviour->_inBatch = false;
        behaviour->RunAwake();
        behaviour->RunEnable();
    }
}

bool AwakeBatch::IsOpen() { return g_depth > 0; }

void AwakeBatch::Defer(Behaviour& behaviour) {
    behaviour._inBatch = true;
    Pending().push_back(Ref<Behaviour>(&behaviour));
}

}  // namespace qv
