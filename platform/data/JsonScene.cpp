/*
 * Turns JSON scene files into live objects and live objects back into the same JSON. Loading
 * checks the outer shape of the document, then passes the entries of "objects" one by one to a
 * single ObjectTreeReader and resolves references once the last root is built. Saving walks the
 * object tree depth first and shares one RefScope across the walk, so references in different
 * branches become paths from the same roots. A key added on the saving side needs its counterpart
 * in ObjectTreeReader.
 */
#include "platform/data/JsonScene.h"

#include <filesystem>

#include "platform/core/AwakeBatch.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonFieldWriter.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectTreeReader.h"
#include "platform/core/Reflected.h"
#include "platform/data/RefScope.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

namespace {

using nlohmann::json;

// Rotation as Euler degrees, the form people write by hand.
struct SavedHeader {
    std::string Name;
    int Layer = 0;
    std::string Tag;
    bool Active = true;
    Vector3 Position;
    Vector3 Rotation;
    Vector3 Scale;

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

// Recurses through the transform's children. "components" and "children" are written only when
// they have entries; the reader takes a missing key as nothing to add.
json SaveObject(GameObject& object, RefScope& refs) {
    Transform* transform = object.GetTransform();
    SavedHeader header{object.Name(),
                       object.Layer(),
                       object.Tag(),
                       object.ActiveSelf(),
                       transform->LocalPosition(),
                       transform->LocalEulerAngles(),
                       transform->LocalScale()};
    json saved = JsonFieldWriter::Write(header);

    json components = json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        // The Transform is left out because the header already carries its position, rotation and
        // scale.
        if (component == nullptr || component == transform) continue;
        const char* name = TypeRegistry::NameOf(typeid(*component));
        if (name == nullptr) {
            Log::Warning("SaveSceneJson: the " + std::string(component->TypeName()) + " of \"" + object.Name() +
                         "\" is not a registered component type; not saved");
            continue;
        }
        json entry{{"type", name}};
        // Components that are not Behaviours get no "enabled" key, since the reader has no such
        // state to set on them.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) entry["enabled"] = behaviour->Enabled();
        json fields = JsonFieldWriter::Write(*component, &refs);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) saved["components"] = std::move(components);

    json children = json::array();
    for (size_t i = 0; i < transform->ChildCount(); ++i)
        children.push_back(SaveObject(*transform->GetChild(i)->GetGameObject(), refs));
    if (!children.empty()) saved["children"] = std::move(children);
    return saved;
}

}  // namespace

std::string SceneFilePath(const std::string& name) {
    return std::filesystem::path(AssetFilePath("scenes/" + name + ".json")).lexically_normal().string();
}

bool LoadJsonScene(const std::string& name, Scene& scene) {
    // New roots go to the active scene, which is the one being filled while a scene source runs.
    if (&SceneManager::ActiveScene() != &scene) {
        Log::Error("Scene \"" + name + "\": the scene to fill is not the active one; nothing loaded");
        return false;
    }
    std::string file = SceneFilePath(name);
    json document;
    std::string error;
    if (!ReadJsonFile(file, document, error)) {
        Log::Error("Scene \"" + name + "\": " + error);
        return false;
    }
    if (!document.is_object()) {
        Log::Error("Scene \"" + name + "\": " + file + ": expected {\"objects\": [...]}, got " + JsonKindName(document));
        return false;
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        Log::Error("Scene \"" + name + "\": " + file + ": /objects: expected an array of objects, got " +
                   (objects == document.end() ? std::string("nothing") : JsonKindName(*objects)));
        return false;
    }
    // A stray key does not fail the load: a top-level "version" is only mentioned in the debug
    // log, as /version.
    for (const auto& [key, value] : document.items()) {
        (void)value;
        if (key != "objects") Log::Debug(file + ": /" + JsonPointerToken(key) + ": unknown key, ignored");
    }

    // Declared before the reader and destroyed at return, after ResolveRefs has run; a narrower
    // scope would end the batch while references are still unset.
    AwakeBatch batch;
    ObjectTreeReader reader(file);
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < objects->size(); ++i) {
        // The pointer uses the entry's index in the file, so after a skipped entry 1 the next one
        // is still reported as /objects/2.
        GameObject* root = reader.Build((*objects)[i], "/objects/" + std::to_string(i), nullptr);
        if (root != nullptr) roots.push_back(root);
    }
    // Runs after the loop because an object in entry 0 may refer to one in entry 3, whose path can
    // be found only once that root exists.
    reader.ResolveRefs(RefScope::ForRoots(roots));
    return true;
}

json SaveSceneJson(const std::vector<GameObject*>& roots) {
    RefScope refs = RefScope::ForRoots(roots);
    json objects = json::array();
    // Null and destroyed roots are passed over; a list with none left gives {"objects": []}, which
    // loads without adding objects.
    for (GameObject* root : roots)
        if (root != nullptr && !root->IsDestroyed()) objects.push_back(SaveObject(*root, refs));
    return json{{"objects", std::move(objects)}};
}

json SaveSceneJson(const Scene& scene) { return SaveSceneJson(scene.GetRootGameObjects()); }

}  // namespace qv
