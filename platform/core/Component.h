#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflected.h"

namespace qv {

class GameObject;
class Transform;

// Something attached to a game object. Created only through GameObject::AddComponent, owned by its
// game object and destroyed with it.
class Component : public Object, public Reflected {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;

    // The same look-ups as the game object's (see GameObject.h); they search the owner.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    bool CompareTag(const std::string& tag) const;

    // The name data files use for this type of component.
    virtual const char* TypeName() const { return "Component"; }
    // The fields that scene and template files set. A component without any declares none.
    void VisitFields(FieldVisitor&) override {}

    // A component has no name of its own: it reads and renames its game object.
    const std::string& Name() const override;
    void SetName(std::string name) override;

protected:
    Component();
    void DestroyNow() override;
    // False when a destruction is already under way (a hook destroying what is being destroyed), or
    // when the whole game object is being destroyed, which then takes care of this component.
    bool BeginDestroying();
    // Marks the component destroyed and detaches it from its game object.
    void FinishDestroying();

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    bool _destroying = false;
};

}  // namespace qv

// The template bodies above need the complete GameObject.
#include "platform/core/GameObject.h"
