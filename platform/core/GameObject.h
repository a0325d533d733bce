#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qv {

class Scene;
class Transform;

// A node of the scene graph: a name, a layer, a tag, an active flag, a Transform (always its first
// component) and further components. Owned by its scene; created only through Create.
class GameObject final : public Object {
public:
    static constexpr int LAYER_COUNT = 32;

    // Owned by the parent's scene, or by the active scene for a root.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    int Layer() const { return _layer; }
    // Layers outside 0..31 are refused with a log line.
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform* GetTransform() const;
    Scene& GetScene() const { return *_scene; }

    // A component added to an object that is active in the hierarchy gets Awake then OnEnable at once
    // (unless an AwakeBatch is open). Returns null when the object is destroyed.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component-derived T");
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    // For factories that create components by type name.
    Component* AddComponent(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(size_t index) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then descendants depth-first in sibling order. Without includeInactive, objects that
    // are not active in the hierarchy (and so everything below them) are skipped.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each ancestor up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // The walks behind the templates: `visit` returns true to stop, and so does the walk then.
    bool VisitComponentsInChildren(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    bool VisitComponentsInParent(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    // An active object of a loaded scene by name, or by a path from a root ("Root/Child").
    static GameObject* Find(const std::string& name);

protected:
    void DestroyNow() override;

private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name);

    void MoveRootToScene(Scene& scene);
    void RemoveComponent(Component& component);
    void SetSceneRecursive(Scene& scene);
    // Self first, then depth-first in sibling order; `activeOnly` skips inactive objects and their subtrees.
    void CollectSubtree(std::vector<GameObject*>& out, bool activeOnly);
    // Runs OnDisable (and stops routines) below this object after it left the hierarchy's active part,
    // or Awake/OnEnable after it entered it.
    void PropagateDeactivation();
    void PropagateActivation();

    int _layer = 0;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroying = false;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// Over every loaded scene (the active one first, then the persistent one), in hierarchy order.
void VisitComponentsInLoadedScenes(bool includeInactive, const std::function<bool(Component&)>& visit);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitComponentsInLoadedScenes(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    VisitComponentsInLoadedScenes(includeInactive, [&](Component& c) {
        if (T* t = dynamic_cast<T*>(&c)) found.push_back(t);
        return false;
    });
    return found;
}

// Moves a root object (and everything below it) to the persistent scene, which scene loads keep.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
        if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponentsInChildren(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitComponentsInChildren(includeInactive, [&](Component& c) {
        if (T* t = dynamic_cast<T*>(&c)) found.push_back(t);
        return false;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    T* found = nullptr;
    VisitComponentsInParent(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    VisitComponentsInParent(includeInactive, [&](Component& c) {
        if (T* t = dynamic_cast<T*>(&c)) found.push_back(t);
        return false;
    });
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return _gameObject->GetComponentsInParent<T>(includeInactive);
}

}  // namespace qv
