/*
 * Makes live copies of object trees, from a template asset or from an existing object. A template
 * is built by ObjectTreeReader, and its references are then resolved within the new tree. Copying
 * an object goes in passes: list the original tree, create the objects and components, copy the
 * fields once the map from originals to copies is complete, and finally match the active flags. An
 * AwakeBatch stays open around the building, and the overloads with a pose place the root before
 * it closes.
 */
#include "platform/data/Instantiate.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/CopyFields.h"
#include "platform/data/ObjectTreeReader.h"
#include "platform/core/Reflected.h"
#include "platform/data/RefScope.h"
#include "platform/data/TemplateAsset.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

namespace {

// Remembered in creation order, so that fields can be copied in a later pass.
struct CopiedComponent {
    Component* Original;
    Component* Copy;
};

struct TreeEntry {
    GameObject* Original;
    size_t Parent;  // index of the parent's entry; NO_PARENT for the root
};

constexpr size_t NO_PARENT = static_cast<size_t>(-1);

// The original tree as it is before anything is added, so that a copy placed inside the original
// is not copied again.
void ListTree(GameObject& object, size_t parent, std::vector<TreeEntry>& entries) {
    // Parents are listed before their children, so a parent's index is always the smaller one. A
    // with children B and C, and D under B, gives A 0, B 1 (parent 0), D 2 (parent 1), C 3 (parent
    // 0).
    size_t index = entries.size();
    entries.push_back({&object, parent});
    Transform* transform = object.GetTransform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) ListTree(*transform->GetChild(i)->GetGameObject(), index, entries);
}

// Makes one object of the copy and its components, recording which copy belongs to which original.
GameObject* CopyObject(GameObject& original, Transform* parent, std::map<const Object*, Object*>& copies,
                       std::vector<CopiedComponent>& components) {
    GameObject* copy = GameObject::Create(original.Name(), parent);
    if (copy == nullptr) return nullptr;
    copies[&original] = copy;
    copy->SetLayer(original.Layer());
    copy->SetTag(original.Tag());
    Transform* from = original.GetTransform();
    Transform* to = copy->GetTransform();
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    // The transform is mapped as well, so references to it are re-pointed too. The component loop
    // skips it because the copy already has its own.
    copies[from] = to;

    for (size_t i = 0; i < original.ComponentCount(); ++i) {
        Component* component = original.GetComponentAt(i);
        if (component == nullptr || component == from) continue;
        // Looked up by dynamic type, and null for a type that was not registered; such a component
        // is left out of the map and the field pass.
        const char* name = TypeRegistry::NameOf(typeid(*component));
        std::unique_ptr<Component> made = name != nullptr ? TypeRegistry::CreateComponent(name) : nullptr;
        if (!made) {
            Log::Warning("Instantiate: the " + std::string(component->TypeName()) + " of \"" + original.Name() +
                         "\" is not a registered component type; the copy goes without it");
            continue;
        }
        Component* added = copy->AddComponent(std::move(made));
        if (added == nullptr) continue;
        auto* sourceBehaviour = dynamic_cast<Behaviour*>(component);
        auto* targetBehaviour = dynamic_cast<Behaviour*>(added);
        // The enabled flag is carried over by hand, and only when the original is disabled.
        if (sourceBehaviour != nullptr && targetBehaviour != nullptr && !sourceBehaviour->Enabled())
            targetBehaviour->SetEnabled(false);
        copies[component] = added;
        components.push_back({component, added});
    }
    return copy;
}

GameObject* BuildTemplate(const TemplateAsset& asset, Transform* parent) {
    ObjectTreeReader reader(asset.File());
    GameObject* root = reader.Build(asset.Tree(), "", parent);
    if (root == nullptr) {
        Log::Error("Template " + asset.File() + ": gave no object");
        return nullptr;
    }
    // Waits until the whole tree is built, as a reference may point to an object created after the
    // one that holds it.
    reader.ResolveRefs(RefScope::ForTree(root));
    return root;
}

void Place(GameObject* root, Vector3 position, Quaternion rotation) {
    if (root != nullptr) root->GetTransform()->SetPositionAndRotation(position, rotation);
}

}  // namespace

GameObject* Instantiate(const TemplateAsset& asset, Transform* parent) {
    AwakeBatch batch;
    return BuildTemplate(asset, parent);
}

GameObject* Instantiate(const TemplateAsset& asset, Vector3 position, Quaternion rotation, Transform* parent) {
    AwakeBatch batch;
    GameObject* root = BuildTemplate(asset, parent);
    // Placed after parenting because the pose is in world space, and while the batch is open, so
    // the pose is final when it closes.
    Place(root, position, rotation);
    return root;
}

GameObject* Instantiate(const std::string& templatePath, Transform* parent) {
    std::shared_ptr<TemplateAsset> asset = LoadTemplate(templatePath);
    return asset ? Instantiate(*asset, parent) : nullptr;
}

GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation, Transform* parent) {
    std::shared_ptr<TemplateAsset> asset = LoadTemplate(templatePath);
    return asset ? Instantiate(*asset, position, rotation, parent) : nullptr;
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (original == nullptr || original->IsDestroyed()) {
        Log::Error("Instantiate: the original object is missing or destroyed");
        return nullptr;
    }
    AwakeBatch batch;
    std::map<const Object*, Object*> copies;
    std::vector<CopiedComponent> components;
    std::vector<TreeEntry> entries;
    ListTree(*original, NO_PARENT, entries);
    std::vector<GameObject*> made(entries.size(), nullptr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const TreeEntry& entry = entries[i];
        Transform* copyParent = entry.Parent == NO_PARENT ? parent : nullptr;
        if (entry.Parent != NO_PARENT) {
            // An object whose parent's copy could not be made is skipped. Its own slot stays null,
            // so its whole branch is skipped in turn.
            if (made[entry.Parent] == nullptr) continue;
            copyParent = made[entry.Parent]->GetTransform();
        }
        made[i] = CopyObject(*entry.Original, copyParent, copies, components);
    }
    // There is always a first entry, because ListTree adds the original before its children.
    GameObject* root = made.front();
    if (root == nullptr) return nullptr;

    // Every copy exists before any field is copied, so references anywhere in the tree find theirs.
    RefScope refs = RefScope::ForCopy(std::move(copies));
    for (const CopiedComponent& pair : components) {
        auto* from = dynamic_cast<Reflected*>(pair.Original);
        auto* to = dynamic_cast<Reflected*>(pair.Copy);
        // Components that are not Reflected keep the values they were created with.
        if (from != nullptr && to != nullptr)
            CopyFields(*from, *to, refs, "Instantiate " + original->Name() + " (" + pair.Original->TypeName() + ")");
    }
    // Active flags come last, after the fields are filled in. Each object's own flag is compared,
    // not its state in the hierarchy, so a child under an inactive parent keeps its own setting.
    for (size_t i = 0; i < entries.size(); ++i) {
        bool active = entries[i].Original->ActiveSelf();
        if (made[i] != nullptr && made[i]->ActiveSelf() != active) made[i]->SetActive(active);
    }
    return root;
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (original == nullptr || original->IsDestroyed()) {
        Log::Error("Instantiate: the original object is missing or destroyed");
        return nullptr;
    }
    // This outer batch spans the one opened by the call below, so the root is placed before the
    // outer one closes.
    AwakeBatch batch;
    GameObject* root = Instantiate(original, parent);
    Place(root, position, rotation);
    return root;
}

}  // namespace qv
