/*
 * Expands a compact list of placements into real objects. The data visitor fills Prefab and Items,
 * then Awake resolves the template once and instantiates it per item under this object's
 * transform.
 */
#include "world/GenericObjectCompressor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Instantiate.h"

namespace qv {

void GenericObjectCompressor::Item::VisitFields(FieldVisitor& v) {
    v.Field("Pos", Pos);
    v.Field("Rot", Rot);
    v.Field("Scale", Scale);
}

void GenericObjectCompressor::VisitFields(FieldVisitor& v) {
    v.Field("Prefab", Prefab);
    v.Record("Items", Items);
}

void GenericObjectCompressor::Awake() {
    // An empty list returns before the template is looked up, so it logs no warning.
    if (Items.empty()) return;
    const TemplateAsset* prefab = Prefab.Get();
    if (prefab == nullptr) {
        Log::Warning("GenericObjectCompressor \"" + Name() + "\": its template \"" + Prefab.Path() +
                     "\" did not load; " + std::to_string(Items.size()) + " objects are missing");
        return;
    }
    for (const Item& item : Items) {
        GameObject* copy = Instantiate(*prefab, item.Pos, Quaternion::Euler(item.Rot), GetTransform());
        // The scale is local, so this object's own scale multiplies it. A copy that came back null
        // is skipped and the rest still appear.
        if (copy != nullptr) copy->GetTransform()->SetLocalScale(Vector3(item.Scale, item.Scale, item.Scale));
    }
}

}  // namespace qv
