/*
 * Maps the water block's fields and finds a template's UID by searching its JSON components,
 * stopping at the first WaterBlock.
 */
#include "world/WaterBlock.h"

#include "platform/data/FieldVisitor.h"

namespace qv {

void WaterBlock::VisitFields(FieldVisitor& v) {
    v.Field("UID", UID);
    v.Field("Replacement", Replacement);
}

std::optional<int> WaterBlock::TemplateUID(const TemplateAsset& asset) {
    const nlohmann::json& tree = asset.Tree();
    auto components = tree.find("components");
    if (components == tree.end() || !components->is_array()) return std::nullopt;
    for (const nlohmann::json& component : *components) {
        if (!component.is_object() || component.value("type", std::string()) != "WaterBlock") continue;
        auto fields = component.find("fields");
        // A WaterBlock without a usable integer UID yields 0, the field's default, while nullopt
        // means no such component was found.
        if (fields == component.end() || !fields->is_object()) return 0;
        auto uid = fields->find("UID");
        if (uid == fields->end() || !uid->is_number_integer()) return 0;
        return uid->get<int>();
    }
    return std::nullopt;
}

}  // namespace qv
