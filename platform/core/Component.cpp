/*
 * Answers for the name, tag and transform through the owning game object, and splits destruction
 * in two steps. BeginDestroying claims it once and FinishDestroying completes it, which lets
 * Behaviour run its last hooks in between while the owner is still attached.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace qv {

// This empty name is what Name falls back to while there is no owner.
Component::Component() : Object("") {}

Component::~Component() = default;

Transform* Component::GetTransform() const { return _gameObject != nullptr ? _gameObject->GetTransform() : nullptr; }

bool Component::CompareTag(const std::string& tag) const {
    return _gameObject != nullptr && _gameObject->CompareTag(tag);
}

const std::string& Component::Name() const {
    return _gameObject != nullptr ? _gameObject->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    // Without an owner the new name is dropped.
    if (_gameObject != nullptr) _gameObject->SetName(std::move(name));
}

void Component::DestroyNow() {
    if (!BeginDestroying()) return;
    FinishDestroying();
}

bool Component::BeginDestroying() {
    if (_destroying || IsDestroyed()) return false;
    if (_gameObject != nullptr && _gameObject->_destroying) return false;
    _destroying = true;
    return true;
}

void Component::FinishDestroying() {
    MarkDestroyed();
    if (_gameObject != nullptr) _gameObject->RemoveComponent(*this);
}

}  // namespace qv
