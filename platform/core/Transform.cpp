/*
 * Stores each pose relative to the parent and derives world values from it on demand. Setters
 * write the local fields and call MarkChanged, which flags the branch below as stale; world
 * getters go through UpdateWorld, which refreshes stale ancestors first. World setters convert
 * their argument into the parent's space and then use the local setters. A transform is listed
 * either among its parent's children or among its scene's roots, and SetParent keeps that list,
 * the parent pointer, the scene and the active state in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace qv {
namespace {

// Keeps a parent's scale out of a child's when the parent has none on that axis.
float DivideScale(float world, float parent) { return Mathf::Abs(parent) > 1e-12f ? world / parent : world; }

}  // namespace

Transform::Transform() = default;

Transform::~Transform() = default;

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkChanged();
}

Vector3 Transform::LocalEulerAngles() const { return _localRotation.EulerAngles(); }

void Transform::SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quaternion::Euler(euler)); }

Vector3 Transform::Position() const {
    UpdateWorld();
    return {_localToWorld(0, 3), _localToWorld(1, 3), _localToWorld(2, 3)};
}

// The parent's whole matrix is undone, scale included: under an unrotated parent at x = 10 with
// scale 2, world x = 14 becomes local x = 2.
void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

// World rotation is parent * local, so the parent's inverse goes on the left. With both turns
// about one axis, a parent at 90 degrees and a wanted 120 leave a local 30.
void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return Rotation().EulerAngles(); }

void Transform::SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies local scales axis by axis up to the root. The result is not cached, so each call
// walks the whole chain.
Vector3 Transform::LossyScale() const {
    return _parent != nullptr ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }

void Transform::SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }
// Replaces the whole rotation with the turn from the world axis, so any earlier roll about the new
// direction is lost.
void Transform::SetRight(Vector3 right) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), right)); }
void Transform::SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || IsDestroyed()) return;
    GameObject* object = GetGameObject();
    // IsChildOf also accepts the transform itself, so this one test rules out every cycle. A cycle
    // would keep Root and IsChildOf looping and UpdateWorld recursing without end.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Warning("Transform '" + Name() + "' cannot become a child of '" + parent->Name() +
                     "', which is itself or lies below it");
        return;
    }
    if (parent != nullptr && parent->IsDestroyed()) {
        Log::Warning("Transform '" + Name() + "' not moved: the new parent is destroyed");
        return;
    }
    // World values and the active state are read while the old parent is still linked; after the
    // relink they would be computed from the new one.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = object->ActiveInHierarchy();

    // Must run before _parent changes, because Siblings picks the list to remove from by looking
    // at _parent.
    Unlink();
    _parent = parent;
    Scene& scene = parent != nullptr ? parent->GetGameObject()->GetScene() : object->GetScene();
    if (parent != nullptr) {
        parent->_children.push_back(this);
    } else {
        scene._roots.push_back(this);
    }
    if (&scene != &object->GetScene()) object->SetSceneRecursive(scene);

    if (worldPositionStays) {
        if (parent != nullptr) {
            const Vector3 parentScale = parent->LossyScale();
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = Quaternion::Inverse(parent->Rotation()) * worldRotation;
            // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0
            // it stays 6 instead of dividing by zero.
            _localScale = {DivideScale(worldScale.x, parentScale.x), DivideScale(worldScale.y, parentScale.y),
                           DivideScale(worldScale.z, parentScale.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values were kept, since the same local pose under another parent
    // gives a different world pose.
    MarkChanged();

    const bool isActive = object->ActiveInHierarchy();
    // Comes last, so whatever the activation change triggers finds the new parent, scene and pose
    // in place.
    if (wasActive && !isActive) object->PropagateDeactivation();
    if (!wasActive && isActive) object->PropagateActivation();
}

Transform* Transform::GetChild(size_t index) const {
    if (index >= _children.size()) {
        Log::Warning("Transform '" + Name() + "' has no child " + std::to_string(index) + " (it has " +
                     std::to_string(_children.size()) + ")");
        return nullptr;
    }
    return _children[index];
}

std::vector<Transform*>& Transform::Siblings() const {
    return _parent != nullptr ? _parent->_children : GetGameObject()->GetScene()._roots;
}

size_t Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    // The search is linear, and a transform missing from the list yields the list's size.
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    auto& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The limit is the size after removal. Moving A to 2 in [A, B, C] first leaves [B, C], then
    // inserts at 2 to give [B, C, A]. SetAsLastSibling passes 3 here and is cut to 2.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

void Transform::Unlink() {
    auto& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) siblings.erase(it);
}

Transform* Transform::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    size_t begin = 0;
    // The bound includes path.size(), so "Arm/" has a second, empty segment that matches only a
    // child with an empty name. For "Arm/Hand" the segments start at 0 and 4, and begin = 9 ends
    // the loop.
    while (begin <= path.size()) {
        const size_t end = std::min(path.find('/', begin), path.size());
        const std::string_view segment(path.data() + begin, end - begin);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children) {
            // The first match in sibling order is final. With two children named "Arm", a "Hand"
            // under the second is not found by "Arm/Hand".
            if (child->Name() == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        begin = end + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (ancestor == nullptr) return false;
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Works on a copy because SetParent removes each child from _children during the loop.
    const std::vector<Transform*> children = _children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(Vector3 direction) const { return Rotation() * direction; }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    UpdateWorld();
    // The inverse has its own flag, so it is computed only when asked for. It must follow
    // UpdateWorld, which refreshes the matrix it is taken from.
    if (_inverseDirty) {
        _worldToLocal = _localToWorld.Inverse();
        _inverseDirty = false;
    }
    return _worldToLocal;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = target - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation is
    // left alone.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::LookAt(const Transform& target, Vector3 up) { LookAt(target.Position(), up); }

void Transform::Rotate(Vector3 euler, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(euler);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the other branch
        // multiplies the world rotation on the left to turn about the world's axes.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Self uses the rotation but not the scale: moving by 1 along its own axis covers 1 world unit
    // even at scale 2.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    // The offset from the pivot is turned and added back: with the pivot at x = 1, a position at x
    // = 3 and 180 degrees about the y axis, the offset 2 becomes -2 and the result is x = -1.
    SetPosition(point + turn * (position - point));
    SetRotation(turn * rotation);
}

void Transform::SetHasChanged(bool changed) {
    // MarkChanged stops at a dirty, flagged child; bringing this branch up to date first keeps that
    // shortcut from skipping a transform whose flag was just cleared.
    if (!changed) UpdateWorld();
    _hasChanged = changed;
}

// Flags this transform and everything below it. Any code that writes the local fields or the
// parent directly has to call this afterwards, or world getters keep returning the old cache.
void Transform::MarkChanged() {
    _hasChanged = true;
    _worldDirty = true;
    _inverseDirty = true;
    for (Transform* child : _children) {
        // A dirty, flagged child has dirty, flagged descendants already.
        if (child->_worldDirty && child->_hasChanged) continue;
        child->MarkChanged();
    }
}

void Transform::UpdateWorld() const {
    // Stopping here is sound because a clean transform has clean ancestors: MarkChanged dirties
    // downwards, and the parent is refreshed before this one is marked clean.
    if (!_worldDirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent != nullptr) {
        _parent->UpdateWorld();
        _localToWorld = _parent->_localToWorld * local;
        _worldRotation = _parent->_worldRotation * _localRotation;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _worldDirty = false;
}

}  // namespace qv
