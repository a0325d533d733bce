/*
 * Numbers objects and takes them out of use in stages. Destroy queues a target with a due time,
 * ProcessDeferredDestroys calls DestroyNow on those that are due, and buried objects keep their
 * memory until FreeBuried.
 */
#include "platform/core/Object.h"

#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace qv {
namespace {

// Incremented before use, so the first object gets 1.
uint64_t g_nextInstanceId = 0;

struct DeferredDestroy {
    Ref<Object> Target;
    double Due = 0.0;
};

std::vector<DeferredDestroy>& Deferred() {
    static std::vector<DeferredDestroy> list;
    return list;
}

struct Graveyard {
    std::vector<std::unique_ptr<Object>> Components;
    std::vector<std::unique_ptr<Object>> Objects;
};

Graveyard& Buried() {
    static Graveyard graveyard;
    return graveyard;
}

bool RefuseTransform(Object* object) {
    if (dynamic_cast<Transform*>(object) == nullptr) return false;
    Log::Warning("Destroying the Transform of '" + object->Name() +
                 "' is refused: destroy its game object instead");
    return true;
}

}  // namespace

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(++g_nextInstanceId), _alive(std::make_shared<bool>(true)),
      _aliveToken(_alive) {}

// The flag is held through a shared pointer, so another owner of it can read false after the
// object is gone.
Object::~Object() { *_alive = false; }

void Object::DestroyNow() { MarkDestroyed(); }

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr || object->IsDestroyed()) return;
    if (RefuseTransform(object)) return;
    if (!(delay > 0.0f)) delay = 0.0f;  // negative and NaN delays mean "this frame"
    // At time 10 a delay of 2.5 gives 12.5, and the first pass at or after that time destroys the
    // target.
    Deferred().push_back({Ref<Object>(object), static_cast<double>(Time::Now()) + delay});
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    if (RefuseTransform(object)) return;
    object->DestroyNow();
}

void Object::ProcessDeferredDestroys() {
    auto& list = Deferred();
    const double now = Time::Now();
    // OnDestroy may queue more; those due now go in this same pass, hence the index walk.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Due > now) continue;
        Object* target = list[i].Target.Get();
        // Cleared before DestroyNow, which marks the entry for the sweep below. Hooks may grow the
        // list and move its entries, so no reference into it is kept across the call.
        list[i].Target = nullptr;
        if (target != nullptr) target->DestroyNow();
    }
    std::erase_if(list, [](const DeferredDestroy& d) { return !d.Target; });
}

void Object::ClearDeferredDestroys() { Deferred().clear(); }

void Object::Bury(std::unique_ptr<Object> object) {
    if (!object) return;
    if (dynamic_cast<Component*>(object.get()) != nullptr) {
        Buried().Components.push_back(std::move(object));
    } else {
        Buried().Objects.push_back(std::move(object));
    }
}

void Object::FreeBuried() {
    // Lone components first: their destructors may still look at their (possibly buried) game object.
    auto& graveyard = Buried();
    while (!graveyard.Components.empty() || !graveyard.Objects.empty()) {
        // Each list is moved to a local before it is cleared: a destructor that buries something
        // then adds to the emptied graveyard, not to the vector being cleared. The loop repeats
        // until nothing new arrives.
        auto components = std::move(graveyard.Components);
        graveyard.Components.clear();
        components.clear();
        auto objects = std::move(graveyard.Objects);
        graveyard.Objects.clear();
        objects.clear();
    }
}

}  // namespace qv
