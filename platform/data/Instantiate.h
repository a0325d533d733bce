#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class GameObject;
class TemplateAsset;
class Transform;

// Template instances and copies. Each builds its whole tree inside an AwakeBatch, so nothing of it
// wakes before all of it exists and its references are set. Without a parent the new root goes to
// the active scene. Null (with a log line) when the template does not load or the original is gone.

// The template's root keeps the position and rotation its file gives it (local to `parent`).
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateAsset& asset, Transform* parent = nullptr);
// The new root is placed at this world position and rotation.
GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateAsset& asset, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// A deep copy of a live object tree through the fields: names, layers, tags, active flags, local
// transforms, components (registered types only; others are logged and left out) and children.
// References into the copied tree point at the copies; references outside it keep their targets.
// Without a position the copy keeps the original's local transform.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace qv
