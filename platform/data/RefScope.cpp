/*
 * Translates between object pointers and the JSON form of references. Encode turns a pointer into
 * a path, or into an index when copying; Find turns it back, checking it against the type of the
 * receiving field; Resolve does this for a queue of pending references. The kind of scope decides
 * what paths are relative to: a list of named roots, or one tree whose root goes unnamed. For a
 * copy, the same RefScope must encode and resolve, because the indices refer to a list it
 * collects.
 */
#include "platform/data/RefScope.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

namespace {

// Gives null for an Object that is neither a GameObject nor a Component; Encode then has no path
// to write and writes null.
GameObject* OwnerOf(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return component->GetGameObject();
    return nullptr;
}

}  // namespace

RefScope RefScope::ForRoots(std::vector<GameObject*> roots) {
    RefScope scope;
    scope._kind = Kind::Roots;
    scope._roots = std::move(roots);
    return scope;
}

// A null root leaves the scope empty: no path is found in it and no object counts as inside.
RefScope RefScope::ForTree(GameObject* root) {
    RefScope scope;
    scope._kind = Kind::Tree;
    if (root != nullptr) scope._roots.push_back(root);
    return scope;
}

RefScope RefScope::ForCopy(std::map<const Object*, Object*> copies) {
    RefScope scope;
    scope._kind = Kind::Copy;
    scope._copies = std::move(copies);
    return scope;
}

// Collects the object and its ancestors, then writes the names from the top down. For Wheel under
// Body under Car the chain is [Wheel, Body, Car]: a scope of roots gives "Car/Body/Wheel", a tree
// rooted at Car skips the last element and gives "Body/Wheel".
bool RefScope::PathOf(const GameObject& object, std::string& path) const {
    std::vector<const GameObject*> chain;
    for (Transform* t = object.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject* current = t->GetGameObject();
        chain.push_back(current);
        // A tree's root may itself have a parent, as when a template is built under another
        // object. Without this stop the chain would run past it and everything in the tree would
        // count as outside.
        if (_kind == Kind::Tree && !_roots.empty() && current == _roots.front()) break;
    }
    const GameObject* top = chain.back();
    bool inside = false;
    for (GameObject* root : _roots) inside = inside || root == top;
    if (!inside) return false;
    // A tree's paths leave out the root itself; the scene's start with the root's name.
    size_t skip = _kind == Kind::Tree ? 1 : 0;
    path.clear();
    for (size_t i = chain.size() - skip; i-- > 0;) {
        if (!path.empty()) path += "/";
        path += chain[i]->Name();
    }
    // The root of a tree has no names left to write; FindPath reads "." back as that root.
    if (path.empty()) path = ".";
    return true;
}

GameObject* RefScope::FindPath(const std::string& path) const {
    if (_roots.empty() || path.empty()) return nullptr;
    if (_kind == Kind::Tree) {
        if (path == ".") return _roots.front();
        Transform* found = _roots.front()->GetTransform()->Find(path);
        return found != nullptr ? found->GetGameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Several roots may share a name, so a failed search goes on to the next. With two roots
    // called "Car" of which only the second has a "Door", "Car/Door" still finds it.
    for (GameObject* root : _roots) {
        if (root == nullptr || root->IsDestroyed() || root->Name() != first) continue;
        if (slash == std::string::npos) return root;
        Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
        if (found != nullptr) return found->GetGameObject();
    }
    return nullptr;
}

nlohmann::json RefScope::Encode(Object* target) {
    if (target == nullptr) return nullptr;
    if (_kind == Kind::Copy) {
        auto copy = _copies.find(target);
        // A target outside the copied objects is kept as it is, so the copy goes on pointing at
        // the original. The index written is the target's place in _copyTargets.
        _copyTargets.push_back(copy != _copies.end() ? copy->second : target);
        return nlohmann::json{{"copy", _copyTargets.size() - 1}};
    }
    GameObject* owner = OwnerOf(target);
    std::string path;
    if (owner == nullptr || !PathOf(*owner, path)) {
        Log::Warning("A reference to \"" + (owner != nullptr ? owner->Name() : std::string("?")) +
                     "\" points outside the objects being written; written as null");
        return nullptr;
    }
    // Object names are not unique; a path that would find another object is worth knowing about.
    if (FindPath(path) != owner)
        Log::Warning("The reference path \"" + path + "\" is ambiguous (another object has the same path)");
    // A GameObject is written as a bare path string, a component as its owner's path plus its type
    // name. The cast holds because an owner other than the target comes only from the Component
    // branch of OwnerOf.
    if (target == owner) return path;
    return nlohmann::json{{"path", path}, {"component", TypeRegistry::ComponentName(*static_cast<Component*>(target))}};
}

Object* RefScope::Find(const nlohmann::json& value, const ObjectRefSlot& slot, std::string& error) const {
    if (value.is_object() && value.contains("copy")) {
        const nlohmann::json& index = value["copy"];
        // Indices mean something only to the scope that wrote them, so another kind of scope or an
        // index past the list is refused.
        if (_kind != Kind::Copy || !index.is_number_unsigned() || index.get<size_t>() >= _copyTargets.size()) {
            error = "is not a reference of this copy";
            return nullptr;
        }
        Object* target = _copyTargets[index.get<size_t>()];
        if (!slot.Accepts(target)) {
            error = "points at an object of the wrong type";
            return nullptr;
        }
        return target;
    }
    std::string path = value.is_string() ? value.get<std::string>() : value.value("path", std::string());
    std::string component = value.is_object() ? value.value("component", std::string()) : std::string();
    GameObject* object = FindPath(path);
    if (object == nullptr) {
        error = "no object at \"" + path + "\"";
        return nullptr;
    }
    // Without a component name, a field that can hold a GameObject gets the object itself;
    // otherwise the first component that fits is taken. A plain "Car/Body" is thus enough for a
    // component field. With a name given, both the name and the field's type must match.
    if (component.empty() && slot.Accepts(object)) return object;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* candidate = object->GetComponentAt(i);
        if (candidate == nullptr || !slot.Accepts(candidate)) continue;
        if (component.empty() || component == TypeRegistry::ComponentName(*candidate)) return candidate;
    }
    error = component.empty() ? "\"" + path + "\" has no component of the field's type"
                              : "\"" + path + "\" has no " + component + " that fits the field";
    return nullptr;
}

// The slots point into fields of the built objects, so this must run while those objects are
// alive. Null or an empty string clears the field without a warning, which lets an override empty
// a reference set by its template.
void RefScope::Resolve(std::vector<PendingRef>& pending) const {
    for (PendingRef& ref : pending) {
        if (ref.Value.is_null() || (ref.Value.is_string() && ref.Value.get<std::string>().empty())) {
            ref.Slot.Assign(nullptr);
            continue;
        }
        std::string error;
        Object* target = Find(ref.Value, ref.Slot, error);
        if (target != nullptr)
            ref.Slot.Assign(target);
        else
            Log::Warning(ref.Where + ": reference " + ref.Value.dump() + ": " + error + "; the field stays empty");
    }
    // Emptied even when some references failed, so a second call neither retries them nor repeats
    // their warnings.
    pending.clear();
}

}  // namespace qv
