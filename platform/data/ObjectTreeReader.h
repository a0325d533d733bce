#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/JsonReadContext.h"

namespace qv {

class GameObject;
class RefScope;
class TemplateAsset;
class Transform;

// Builds live objects from the object format that scenes and templates share:
//   {"name", "layer", "tag", "active", "position", "rotation", "scale",
//    "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
// or a template instance:
//   {"template": "path", <any of the keys above, applied to the instance's root>,
//    "overrides": [{"path": "Child/Path", <the same keys, applied to that object>}]}
// where components of a type the root already has are changed in place and others are added.
// Bad entries are logged with the file and JSON pointer and skipped. Object references wait until
// ResolveRefs, so they may point forwards.
class ObjectTreeReader {
public:
    explicit ObjectTreeReader(std::string source);
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

    // One object (and everything below it) under `parent`; null when the entry was skipped.
    GameObject* Build(const nlohmann::json& node, const std::string& pointer, Transform* parent);
    // Sets the references read so far, as paths within `scope`.
    void ResolveRefs(const RefScope& scope);

    const std::string& Source() const { return _context.Source; }

private:
    ObjectTreeReader(std::string source, std::vector<std::string>* templateStack);

    GameObject* BuildPlain(const nlohmann::json& node, const std::string& pointer, Transform* parent);
    GameObject* BuildInstance(const nlohmann::json& node, const std::string& pointer, Transform* parent);
    // The keys every object form shares; `extraKeys` are keys the caller reads itself.
    void ApplyObject(GameObject& object, const nlohmann::json& node, const std::string& pointer, bool isOverride,
                     std::initializer_list<const char*> extraKeys);
    void ApplyComponents(GameObject& object, const nlohmann::json& list, const std::string& pointer, bool isOverride);
    void BuildChildren(GameObject& object, const nlohmann::json& list, const std::string& pointer);

    std::vector<PendingRef> _pending;
    JsonReadContext _context;
    std::vector<std::string> _ownStack;
    std::vector<std::string>* _templateStack;
    // Templates stay loaded for the whole build, so that repeated instances parse once.
    std::vector<std::shared_ptr<TemplateAsset>> _held;
};

}  // namespace qv
