/*
 * Copies a scene's root objects, in stored order, into a new vector that later root changes leave
 * untouched.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace qv {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (Transform* root : _roots) roots.push_back(root->GetGameObject());
    return roots;
}

}  // namespace qv
