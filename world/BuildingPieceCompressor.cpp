/*
 * Expands the stored columns into single placements and, on Awake, instantiates the template once
 * for each under this object's transform. Placements is static and touches no scene state, so the
 * list can be computed without creating anything.
 */
#include "world/BuildingPieceCompressor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Instantiate.h"

namespace qv {

void BuildingPieceCompressor::XZGroup::VisitFields(FieldVisitor& v) {
    v.Field("XZPos", XZPos);
    v.Field("YYawScale", YYawScale);
}

void BuildingPieceCompressor::VisitFields(FieldVisitor& v) {
    v.Field("Prefab", Prefab);
    v.Record("Groups", Groups);
}

std::vector<BuildingPieceCompressor::Placement> BuildingPieceCompressor::Placements(
    const std::vector<XZGroup>& groups) {
    std::vector<Placement> placements;
    for (const XZGroup& group : groups) {
        for (const Vector3& entry : group.YYawScale) {
            Placement p;
            // XZPos is two-dimensional, so its y holds world z. A column at (4, 7) with entry (3,
            // 90, 2) gives position (4, 3, 7), a quarter turn and double size.
            p.Position = Vector3(group.XZPos.x, entry.x, group.XZPos.y);
            p.Rotation = Quaternion::AngleAxis(entry.y, Vector3::Up());
            p.Scale = entry.z;
            placements.push_back(p);
        }
    }
    return placements;
}

void BuildingPieceCompressor::Awake() {
    const std::vector<Placement> placements = Placements(Groups);
    // Tested before the template, so an object without placements gives no warning about a missing
    // one.
    if (placements.empty()) return;
    const TemplateAsset* prefab = Prefab.Get();
    if (prefab == nullptr) {
        Log::Warning("BuildingPieceCompressor \"" + Name() + "\": its template \"" + Prefab.Path() +
                     "\" did not load; " + std::to_string(placements.size()) + " pieces are missing");
        return;
    }
    for (const Placement& p : placements) {
        GameObject* copy = Instantiate(*prefab, p.Position, p.Rotation, GetTransform());
        // A copy that could not be made is skipped and the rest still follow.
        if (copy != nullptr) copy->GetTransform()->SetLocalScale(Vector3(p.Scale, p.Scale, p.Scale));
    }
}

}  // namespace qv
