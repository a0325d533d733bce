/*
 * Builds GameObjects recursively from JSON nodes. Build chooses between a plain object and a
 * template instance; both end in ApplyObject, which sets the header values, then the components,
 * then the children, which lead back to Build. References met on the way are only queued in
 * _pending, and the caller must call ResolveRefs when the whole tree exists. A template is built
 * by a nested reader with its own queue, while the stack of template names is shared so that
 * cycles show up at any level.
 */
#include "platform/data/ObjectTreeReader.h"

#include <algorithm>
#include <map>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/core/Reflected.h"
#include "platform/data/RefScope.h"
#include "platform/data/TemplateAsset.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

namespace {

using nlohmann::json;

// Deeper than any sensible nesting, and short of exhausting the stack on a runaway file.
constexpr size_t MAX_DEPTH = 64;

// The object keys, read through the field reader so that they get its checks and messages.
struct ObjectHeader {
    std::string Name;
    int Layer = 0;
    std::string Tag;
    bool Active = true;
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale;

    // Starts from the object's current values, so a key missing from the JSON writes back what was
    // there. This is what lets an override change only "position" and leave the rest of the object
    // alone.
    explicit ObjectHeader(const GameObject& object)
        : Name(object.Name()),
          Layer(object.Layer()),
          Tag(object.Tag()),
          Active(object.ActiveSelf()),
          Position(object.GetTransform()->LocalPosition()),
          Rotation(object.GetTransform()->LocalRotation()),
          Scale(object.GetTransform()->LocalScale()) {}

    void VisitFields(FieldVisitor& v) {
        v.Field("name", Name);
        v.Field("layer", Layer);
        v.Field("tag", Tag);
        v.Field("active", Active);
        v.Field("position", Position);
        v.Field("rotation", Rotation);
        v.Field("scale", Scale);
    }
};

struct ComponentHeader {
    // Stays true unless the file says otherwise, so for a component that is no Behaviour a false
    // here can only come from the file.
    bool Enabled = true;
    void VisitFields(FieldVisitor& v) { v.Field("enabled", Enabled); }
};

// Stands in for components without fields, so that their "fields" keys are reported as unknown.
struct NoFields {
    void VisitFields(FieldVisitor&) {}
};

// Counts the slashes: "/objects/0/children/2" gives 4. Each level of children adds two,
// "/children" and the index, which is why Build compares against twice MAX_DEPTH.
size_t Depth(const std::string& pointer) { return static_cast<size_t>(std::count(pointer.begin(), pointer.end(), '/')); }

}  // namespace

ObjectTreeReader::ObjectTreeReader(std::string source) : ObjectTreeReader(std::move(source), nullptr) {}

// A null templateStack marks an outermost reader, which uses its own stack; nested readers borrow
// that one. _templateStack and _context.Refs may both point at members of this object, so a copied
// or moved reader would refer to the old one's data.
ObjectTreeReader::ObjectTreeReader(std::string source, std::vector<std::string>* templateStack)
    : _templateStack(templateStack != nullptr ? templateStack : &_ownStack) {
    _context.Source = std::move(source);
    _context.Refs = &_pending;
}

// Resolving empties the queue, so a later call handles only references read since this one.
void ObjectTreeReader::ResolveRefs(const RefScope& scope) { scope.Resolve(_pending); }

// An empty pointer stands for the top of a template's tree and is shown as "/" in messages.
GameObject* ObjectTreeReader::Build(const json& node, const std::string& pointer, Transform* parent) {
    if (!node.is_object()) {
        Log::Warning(_context.Source + ": " + (pointer.empty() ? "/" : pointer) + ": expected an object, got " +
                     JsonKindName(node) + "; skipped");
        return nullptr;
    }
    if (Depth(pointer) > MAX_DEPTH * 2) {
        Log::Warning(_context.Source + ": " + pointer + ": objects nested too deeply; skipped");
        return nullptr;
    }
    // The mere presence of "template" decides, even with a value of the wrong kind; BuildInstance
    // then reports and skips the entry, and no plain object is built in its place.
    if (node.contains("template")) return BuildInstance(node, pointer, parent);
    return BuildPlain(node, pointer, parent);
}

GameObject* ObjectTreeReader::BuildPlain(const json& node, const std::string& pointer, Transform* parent) {
    // The name "GameObject" remains when the node gives none. From here on the object is kept,
    // even if parts of its node turn out bad and are skipped.
    GameObject* object = GameObject::Create("GameObject", parent);
    if (object == nullptr) return nullptr;
    ApplyObject(*object, node, pointer, false, {});
    return object;
}

// Works in layers, each able to change the one before: the template's tree, the template's own
// references, the instance's keys on the root, then the overrides in file order.
GameObject* ObjectTreeReader::BuildInstance(const json& node, const std::string& pointer, Transform* parent) {
    const json& path = node["template"];
    if (!path.is_string() || path.get<std::string>().empty()) {
        Log::Warning(_context.Source + ": " + pointer + "/template: expected a template path, got " +
                     JsonKindName(path) + "; skipped");
        return nullptr;
    }
    std::string name = path.get<std::string>();
    // A name on the stack is a template still being built. If A holds B and B holds A, the stack
    // is [A, B] when A comes up again, and the recursion stops there. The size limit bounds chains
    // in which no name repeats.
    if (std::find(_templateStack->begin(), _templateStack->end(), name) != _templateStack->end() ||
        _templateStack->size() >= MAX_DEPTH) {
        Log::Error(_context.Source + ": " + pointer + "/template: \"" + name + "\" contains itself; skipped");
        return nullptr;
    }
    std::shared_ptr<TemplateAsset> asset = LoadTemplate(name);
    if (!asset) {
        Log::Warning(_context.Source + ": " + pointer + "/template: \"" + name + "\" could not be loaded; skipped");
        return nullptr;
    }
    _held.push_back(asset);

    // The template's own references are paths within the template, resolved as soon as its tree is whole.
    ObjectTreeReader inner(asset->File(), _templateStack);
    // On the stack only while the template's tree is built, so two instances of one template side
    // by side are allowed. The pop comes before the null check so that a failed build leaves the
    // stack balanced.
    _templateStack->push_back(name);
    GameObject* root = inner.Build(asset->Tree(), "", parent);
    _templateStack->pop_back();
    if (root == nullptr) {
        Log::Warning(_context.Source + ": " + pointer + "/template: \"" + name + "\" gave no object; skipped");
        return nullptr;
    }
    // Must come before the instance's keys and overrides: an override may rename an object, and
    // the template's paths use the names as the template has them. References from the instance
    // wait in this reader's _pending and are set later, so they win over the template's.
    inner.ResolveRefs(RefScope::ForTree(root));

    // Children listed on the instance are added beside the template's own; unlike components, they
    // are not matched to existing ones.
    ApplyObject(*root, node, pointer, true, {"template", "overrides"});

    auto overrides = node.find("overrides");
    if (overrides == node.end()) return root;
    if (!overrides->is_array()) {
        Log::Warning(_context.Source + ": " + pointer + "/overrides: expected an array, got " +
                     JsonKindName(*overrides) + "; ignored");
        return root;
    }
    // Entries run in order on the live tree, so a path must use names as earlier entries left
    // them: once an entry renames "Door" to "Gate", later ones have to say "Gate".
    for (size_t i = 0; i < overrides->size(); ++i) {
        const json& entry = (*overrides)[i];
        std::string where = pointer + "/overrides/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
            Log::Warning(_context.Source + ": " + where + ": expected {\"path\": ..., ...}; skipped");
            continue;
        }
        std::string targetPath = entry["path"].get<std::string>();
        // "." names the instance's root, the same spelling RefScope uses for the root of a tree.
        Transform* target = targetPath == "." ? root->GetTransform() : root->GetTransform()->Find(targetPath);
        if (target == nullptr) {
            Log::Warning(_context.Source + ": " + where + "/path: the template has no \"" + targetPath + "\"; skipped");
            continue;
        }
        ApplyObject(*target->GetGameObject(), entry, where, true, {"path"});
    }
    return root;
}

void ObjectTreeReader::ApplyObject(GameObject& object, const json& node, const std::string& pointer, bool isOverride,
                                   std::initializer_list<const char*> extraKeys) {
    ObjectHeader header(object);
    {
        JsonFieldReader reader(node, pointer, _context);
        reader.SetUnknownKeyScope("object");
        // These keys are read further down or by the caller; ignoring them keeps them from being
        // reported as unknown.
        reader.Ignore("components");
        reader.Ignore("children");
        for (const char* key : extraKeys) reader.Ignore(key);
        header.VisitFields(reader);
        reader.Finish();
    }
    object.SetName(header.Name);
    // SetLayer is called only for a value in range. With "layer": 40 the object keeps the layer it
    // had, and the rest of the node is still applied.
    if (header.Layer >= 0 && header.Layer < GameObject::LAYER_COUNT)
        object.SetLayer(header.Layer);
    else
        Log::Warning(_context.Source + ": " + pointer + "/layer: " + std::to_string(header.Layer) +
                     " is not a layer (0 to 31); the layer stays " + std::to_string(object.Layer()));
    object.SetTag(header.Tag);
    Transform* transform = object.GetTransform();
    transform->SetLocalPosition(header.Position);
    transform->SetLocalRotation(header.Rotation);
    transform->SetLocalScale(header.Scale);

    // Components come before children, and absent keys leave both as they are.
    auto components = node.find("components");
    if (components != node.end()) ApplyComponents(object, *components, pointer + "/components", isOverride);
    auto children = node.find("children");
    if (children != node.end()) BuildChildren(object, *children, pointer + "/children");

    // Inside the load's AwakeBatch this only decides who gets woken at the end.
    if (header.Active != object.ActiveSelf()) object.SetActive(header.Active);
}

void ObjectTreeReader::ApplyComponents(GameObject& object, const json& list, const std::string& pointer,
                                       bool isOverride) {
    if (!list.is_array()) {
        Log::Warning(_context.Source + ": " + pointer + ": expected an array of components, got " +
                     JsonKindName(list) + "; no components read");
        return;
    }
    // Overrides of the same type address the object's first, second, ... component of that type.
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string where = pointer + "/" + std::to_string(i);
        if (!entry.is_object()) {
            Log::Warning(_context.Source + ": " + where + ": expected a component object, got " + JsonKindName(entry) +
                         "; skipped");
            continue;
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            Log::Warning(_context.Source + ": " + where + "/type: expected a component type name; skipped");
            continue;
        }
        std::string typeName = type->get<std::string>();

        Component* component = nullptr;
        if (isOverride) {
            // Counts the entries of this type so far: the first gets 0, the second 1. It is
            // counted per list, so each override entry starts again from the first component.
            size_t wanted = seen[typeName]++;
            for (size_t c = 0; c < object.ComponentCount() && component == nullptr; ++c) {
                Component* candidate = object.GetComponentAt(c);
                // The decrement runs only when the type matches. With two components of the type
                // at indices 1 and 3 and wanted at 1, index 1 lowers it to 0 and index 3 is
                // chosen. Finding one ends the loop, so the wrapped counter is not used again.
                if (candidate != nullptr && typeName == TypeRegistry::ComponentName(*candidate) && wanted-- == 0)
                    component = candidate;
            }
        }
        // Reached for every entry of a plain object, and for an override with more entries of a
        // type than the object has components; the surplus ones are added.
        if (component == nullptr) {
            std::unique_ptr<Component> made = TypeRegistry::CreateComponent(typeName);
            if (!made) {
                Log::Warning(_context.Source + ": " + where + "/type: " +
                             (typeName == "Transform" ? std::string("the Transform comes from position, rotation and scale")
                                                      : "\"" + typeName + "\" is not a registered component type") +
                             "; skipped");
                continue;
            }
            // Ownership passes to the object; if it gives back null, the entry is dropped.
            component = object.AddComponent(std::move(made));
            if (component == nullptr) continue;
        }

        ComponentHeader header;
        // Starting from the current state means an entry without "enabled" leaves an overridden
        // Behaviour as it was, disabled or not.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) header.Enabled = behaviour->Enabled();
        {
            JsonFieldReader reader(entry, where, _context);
            reader.SetUnknownKeyScope("component");
            // "type" has been read above and "fields" is applied below, so neither counts as
            // unknown.
            reader.Ignore("type");
            reader.Ignore("fields");
            header.VisitFields(reader);
            reader.Finish();
        }
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            if (behaviour->Enabled() != header.Enabled) behaviour->SetEnabled(header.Enabled);
        } else if (!header.Enabled) {
            Log::Warning(_context.Source + ": " + where + "/enabled: a " + typeName + " cannot be disabled; ignored");
        }

        auto fields = entry.find("fields");
        if (fields == entry.end()) continue;
        if (!fields->is_object()) {
            Log::Warning(_context.Source + ": " + where + "/fields: expected an object, got " + JsonKindName(*fields) +
                         "; the fields keep their values");
            continue;
        }
        if (auto* reflected = dynamic_cast<Reflected*>(component)) {
            // Fields absent from the JSON keep their values. Object references are queued through
            // _context.Refs and are not yet usable when this returns.
            JsonFieldReader::Apply(*fields, where + "/fields", _context, *reflected, typeName);
        } else {
            NoFields none;
            JsonFieldReader::Apply(*fields, where + "/fields", _context, none, typeName);
        }
    }
}

void ObjectTreeReader::BuildChildren(GameObject& object, const json& list, const std::string& pointer) {
    if (!list.is_array()) {
        Log::Warning(_context.Source + ": " + pointer + ": expected an array of objects, got " + JsonKindName(list) +
                     "; no children read");
        return;
    }
    // The result of Build is not needed: a bad child has been logged by then, and its siblings are
    // still read under their own index.
    for (size_t i = 0; i < list.size(); ++i) Build(list[i], pointer + "/" + std::to_string(i), object.GetTransform());
}

}  // namespace qv
