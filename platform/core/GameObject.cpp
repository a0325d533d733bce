/*
 * Builds, links, activates, searches and destroys the nodes of the scene hierarchy. One static map
 * owns the game objects: Create puts an object in, DestroyNow takes it out and hands it to
 * Object::Bury, so raw pointers held further up the stack can still be read. Activation,
 * deactivation and destruction first flatten the subtree into a list and then run the behaviour
 * hooks over that list, because a hook may change the hierarchy being walked. Scenes and
 * transforms hold plain links, which have to be kept in step by hand.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/AwakeBatch.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace qv {
namespace {

// Every live game object, whatever its place in the hierarchy; scenes and transforms only link them.
std::unordered_map<const GameObject*, std::unique_ptr<GameObject>>& Store() {
    static std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> store;
    return store;
}

// Keeps the order of `objects` and, within one object, the order in which components were added.
// With a list from CollectSubtree, a parent's behaviours therefore come before those of its
// children.
void CollectBehaviours(const std::vector<GameObject*>& objects, std::vector<Behaviour*>& out) {
    for (GameObject* object : objects) {
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->GetComponentAt(i))) out.push_back(behaviour);
        }
    }
}

}  // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Later components may depend on earlier ones (the Transform first of all): free them in reverse.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // `_destroying` is tested as well because a hook may create a child while its parent is being
    // torn down. The teardown has already collected its objects by then, so a late child would be
    // missed.
    if (parent != nullptr && (parent->IsDestroyed() || parent->GetGameObject()->_destroying)) {
        Log::Warning("GameObject '" + name + "' created as a root: its parent is destroyed");
        parent = nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    Store().emplace(object, std::move(owned));

    // The Transform is pushed directly, since AddComponent refuses one, and it must be the first
    // component: GetTransform relies on index 0.
    auto transform = std::make_unique<Transform>();
    Transform* t = transform.get();
    t->_gameObject = object;
    object->_components.push_back(std::move(transform));

    if (parent != nullptr) {
        object->_scene = parent->GetGameObject()->_scene;
        t->_parent = parent;
        parent->_children.push_back(t);
    } else {
        object->_scene = &SceneManager::ActiveScene();
        object->_scene->_roots.push_back(t);
    }
    return object;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        Log::Warning("GameObject '" + Name() + "': layer " + std::to_string(layer) + " is outside 0..31; kept " +
                     std::to_string(_layer));
        return;
    }
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = GetTransform(); t != nullptr; t = t->_parent) {
        if (!t->GetGameObject()->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || _destroying || _activeSelf == active) return;
    // The hooks depend on the state in the hierarchy, not on the flag alone. For a child under an
    // inactive parent both values are false, so only the flag changes; the hooks run later, when
    // the parent is activated.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) PropagateDeactivation();
    if (!wasActive && isActive) PropagateActivation();
}

// The starting object is added without looking at its flag; `activeOnly` filters children only.
// PropagateDeactivation needs this, because its own object is already switched off when it
// collects.
void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool activeOnly) {
    out.push_back(this);
    for (Transform* child : GetTransform()->_children) {
        GameObject* object = child->GetGameObject();
        if (activeOnly && !object->_activeSelf) continue;
        object->CollectSubtree(out, activeOnly);
    }
}

void GameObject::PropagateDeactivation() {
    // What was active below this object: its own flag is already off, so walk from here by hand.
    std::vector<GameObject*> objects;
    CollectSubtree(objects, true);
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(objects, behaviours);
    // Hooks may destroy or reactivate things: every call checks again (buried memory stays valid).
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsDestroyed() || behaviour->GetGameObject()->ActiveInHierarchy()) continue;
        behaviour->RunDisable();
    }
    // A second pass, so that a routine started by one of the OnDisable hooks above is stopped too.
    // Behaviours that a hook made active again keep their routines.
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsDestroyed() || behaviour->GetGameObject()->ActiveInHierarchy()) continue;
        Routines().StopAllOf(behaviour->InstanceId());
    }
}

void GameObject::PropagateActivation() {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, true);
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(objects, behaviours);
    // One behaviour gets both calls before the next gets any, so an OnEnable may run before this
    // pass has reached the Awake of a later behaviour.
    for (Behaviour* behaviour : behaviours) {
        behaviour->RunAwake();
        behaviour->RunEnable();
    }
}

// The unchecked cast holds because Create puts the Transform first, AddComponent refuses another
// and Object refuses to destroy one.
Transform* GameObject::GetTransform() const {
    return _components.empty() ? nullptr : static_cast<Transform*>(_components.front().get());
}

// Takes ownership even when it refuses: the rejected component is freed on return, so a caller
// must not use its old pointer after a null result.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (IsDestroyed() || _destroying) {
        Log::Warning(std::string("Component '") + component->TypeName() + "' not added: '" + Name() +
                     "' is destroyed");
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        Log::Warning("GameObject '" + Name() + "' already has its Transform; a second one is not added");
        return nullptr;
    }
    // The component sits on the heap, so this pointer survives the move and any growth of the list
    // caused by hooks that add more components.
    Component* added = component.get();
    // Must be set before the hooks run: the component's own GetComponent calls go through this
    // pointer.
    added->_gameObject = this;
    _components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(added)) {
        Engine::Register(*behaviour);
        if (AwakeBatch::IsOpen()) {
            AwakeBatch::Defer(*behaviour);
        } else {
            behaviour->RunAwake();
            behaviour->RunEnable();
        }
    }
    return added;
}

Component* GameObject::GetComponentAt(size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
}

// Runs no hooks and marks nothing; it only takes the component out of the list. Burying instead of
// freeing lets a method of that component finish if it is still on the call stack. A component of
// another object is ignored.
void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == _components.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    Object::Bury(std::move(owned));
}

// Updates the scene pointers only; the root lists of the scenes are the business of
// MoveRootToScene.
void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (Transform* child : GetTransform()->_children) child->GetGameObject()->SetSceneRecursive(scene);
}

bool GameObject::VisitComponentsInChildren(bool includeInactive,
                                           const std::function<bool(Component&)>& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return false;
    for (const auto& component : _components) {
        if (visit(*component)) return true;
    }
    for (Transform* child : GetTransform()->_children) {
        const GameObject* object = child->GetGameObject();
        if (!includeInactive && !object->_activeSelf) continue;
        if (object->VisitComponentsInChildren(true, visit)) return true;
    }
    return false;
}

bool GameObject::VisitComponentsInParent(bool includeInactive, const std::function<bool(Component&)>& visit) const {
    for (const Transform* t = GetTransform(); t != nullptr; t = t->_parent) {
        const GameObject* object = t->GetGameObject();
        // Skips this object but goes on upwards: for an inactive object under an active root, the
        // object is passed over and the root is still visited.
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->_components) {
            if (visit(*component)) return true;
        }
    }
    return false;
}

void GameObject::DestroyNow() {
    if (IsDestroyed() || _destroying) return;
    std::vector<GameObject*> objects;
    CollectSubtree(objects, false);
    // The whole subtree is flagged before any hook runs. From here on, a hook that calls
    // SetActive, AddComponent or DestroyNow on one of these objects is turned away.
    for (GameObject* object : objects) object->_destroying = true;

    std::vector<Behaviour*> behaviours;
    CollectBehaviours(objects, behaviours);
    // Each phase covers the whole subtree before the next begins, so by the first OnDestroy every
    // behaviour here has been through RunDisable and had its routines stopped.
    for (Behaviour* behaviour : behaviours) behaviour->RunDisable();
    for (Behaviour* behaviour : behaviours) Routines().StopAllOf(behaviour->InstanceId());
    for (Behaviour* behaviour : behaviours) {
        // A behaviour that was never awoken, for instance on an object that was inactive from the
        // start, gets no OnDestroy.
        if (behaviour->_awoken) behaviour->OnDestroy();
    }
    // A hook may have enabled one again; a destroyed behaviour must read as disabled to the frame loop.
    for (Behaviour* behaviour : behaviours) behaviour->_onEnableCalled = false;
    if (!behaviours.empty()) Engine::NoteDestroyed();

    for (GameObject* object : objects) {
        // Parents come before their children in this list, so a child may look at a parent that is
        // already buried. That works because buried memory is not freed yet.
        Transform* transform = object->GetTransform();
        // Children of a dying parent go with its whole list; only the top (or a child moved away by a
        // hook) has to leave a living list.
        if (transform->_parent == nullptr || !transform->_parent->GetGameObject()->_destroying) transform->Unlink();
        transform->_parent = nullptr;
        transform->_children.clear();
        for (const auto& component : object->_components) component->MarkDestroyed();
        object->MarkDestroyed();
        auto it = Store().find(object);
        if (it != Store().end()) {
            // Ownership leaves the map before burial, and the components stay with their object
            // instead of being buried one by one.
            std::unique_ptr<GameObject> owned = std::move(it->second);
            Store().erase(it);
            Object::Bury(std::move(owned));
        }
    }
}

GameObject* GameObject::Find(const std::string& name) {
    const size_t slash = name.find('/');
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (Transform* root : scene->_roots) {
            GameObject* object = root->GetGameObject();
            // A root has no ancestors, so its own flag is enough to tell whether it is active in
            // the hierarchy.
            if (!object->_activeSelf) continue;
            if (slash != std::string::npos) {
                // Splits at the first slash: for "Root/Child/Leaf" the slash is at 4, the root
                // must be named "Root", and "Child/Leaf" is looked up below it. If that fails, the
                // next root is tried, as several may share a name.
                if (object->Name() != name.substr(0, slash)) continue;
                Transform* t = root->Find(name.substr(slash + 1));
                if (t != nullptr && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
                continue;
            }
            std::vector<GameObject*> objects;
            object->CollectSubtree(objects, true);
            for (GameObject* candidate : objects) {
                if (candidate->Name() == name) return candidate;
            }
        }
    }
    return nullptr;
}

void VisitComponentsInLoadedScenes(bool includeInactive, const std::function<bool(Component&)>& visit) {
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        // A copy: a visitor may create or destroy roots.
        const std::vector<GameObject*> roots = scene->GetRootGameObjects();
        for (GameObject* root : roots) {
            // The copied pointer can still be asked this after a visitor destroyed the root,
            // because burial keeps its memory.
            if (root->IsDestroyed()) continue;
            if (root->VisitComponentsInChildren(includeInactive, visit)) return;
        }
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        Log::Warning("DontDestroyOnLoad: the object is null or destroyed");
        return;
    }
    Transform* transform = object->GetTransform();
    if (transform->Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad: '" + object->Name() + "' is not a root object; it stays where it is");
        return;
    }
    object->MoveRootToScene(SceneManager::PersistentScene());
}

// Expects a root. The early return also keeps the place of a root that is already in this scene;
// otherwise it would move to the end of the list.
void GameObject::MoveRootToScene(Scene& scene) {
    if (_scene == &scene) return;
    Transform* transform = GetTransform();
    transform->Unlink();
    scene._roots.push_back(transform);
    SetSceneRecursive(scene);
}

}  // namespace qv
