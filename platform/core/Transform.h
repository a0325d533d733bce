#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

enum class Space { World, Self };

// Position, rotation and scale of a game object relative to its parent, and its place in the
// hierarchy. World values are cached and recomputed only after something above or here changed.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    const char* TypeName() const override { return "Transform"; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 euler);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 euler);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale, exact as long as no rotated parent is scaled non-uniformly.
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(Vector3 forward);
    void SetRight(Vector3 right);
    void SetUp(Vector3 up);

    Transform* Parent() const { return _parent; }
    // With worldPositionStays the world position, rotation and scale are kept; otherwise the local ones.
    // A parent that is this transform or lies below it is refused with a log line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const;
    // Place among the parent's children, or among the scene's roots.
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Direct children by name, one path segment per level ("Arm/Hand"); inactive ones too.
    Transform* Find(const std::string& path) const;
    Transform* Root() const;
    // True for this transform itself and for any of its ancestors.
    bool IsChildOf(const Transform* ancestor) const;
    // Every child becomes a root, keeping its world pose.
    void DetachChildren();

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions are only rotated; vectors are also scaled.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;

    // Turns forward towards the target; nothing happens when the target is at the position.
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());
    void LookAt(const Transform& target, Vector3 up = Vector3::Up());
    void Rotate(Vector3 euler, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    // Set whenever the pose of this transform or of an ancestor changes; cleared by its reader.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed);

private:
    friend class GameObject;
    friend class SceneManager;

    void MarkChanged();
    void UpdateWorld() const;
    // Unlinks from the parent's children or the scene's roots.
    void Unlink();
    std::vector<Transform*>& Siblings() const;

    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    bool _hasChanged = true;

    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;
    mutable Matrix4x4 _localToWorld;
    mutable Matrix4x4 _worldToLocal;
    mutable Quaternion _worldRotation;
};

}  // namespace qv
