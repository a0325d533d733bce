#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshFilter.h"

namespace qv {

class Camera;

// Scene-object helpers: run-time meshes from vertex, index and texture-coordinate lists (the terrain
// builds every combined mesh through these), quad helpers, hierarchy searches and placement.
// Main thread only. The lists passed in are copied, never kept.
class ObjectHelper {
public:
    // A new mesh named name as the filter's shared mesh, with these positions, texture coordinates (one
    // per vertex) and triangle indices, normals and bounds recomputed. Indices that do not fit the
    // vertices leave the mesh without triangles (the mesh logs why).
    static void AssignMesh(MeshFilter& filter, const std::string& name, const std::vector<Vector3>& verts,
                           const std::vector<int>& tris, const std::vector<Vector2>& UVs);

    // A copy of the template's object (no parent) named name whose mesh filter gets a new mesh built as in
    // AssignMesh; without UVs the mesh has no texture coordinates. Returns the copy's T.
    template <class T>
    static T* CreateMeshObject(T& componentTemplate, const std::string& name, const std::vector<Vector3>& verts,
                               const std::vector<int>& tris, const std::vector<Vector2>* UVs);

    // Appends (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    static void AddQuadUVs(std::vector<Vector2>& UVs, float x1, float y1, float x2, float y2);
    // The triangles (3, 2, 0) and (2, 1, 0) of the four vertices from startVertIdx on, appended in the
    // order of AddQuadUVs.
    static void AddQuadTris(std::vector<int>& tris, int startVertIdx);
    // The same two triangles over the vertices startVertIdx + o1 ... startVertIdx + o4.
    static void AddQuadTris(std::vector<int>& tris, int startVertIdx, int o1, int o2, int o3, int o4);

    // The first T on the transform's object or its active descendants, in hierarchy order (self first,
    // then depth first), that is not objToIgnore; null when there is none.
    template <class T>
    static T* GetComponentInChildrenIgnoring(const Transform& transform, const Object* objToIgnore);
    // The first T on an ancestor, walking up from the parent (the transform itself is not examined).
    template <class T>
    static T* GetComponentInParent(const Transform& transform);

    // Replace one coordinate of the local position.
    static void TransformSetY(Transform& transform, float newY);
    static void TransformSetX(Transform& transform, float newX);

    // A copy of the template under parent at local position zero and scale one; its rotation stays as
    // copied. Null when the template cannot be copied.
    static GameObject* InstantiateObject(GameObject& objectTemplate, Transform* parent);
    template <class T>
    static T* InstantiateObject(T& componentTemplate, Transform* parent);

    // The transform itself when its object is named name, else the first match depth first.
    static Transform* RecursiveFind(Transform& transform, const std::string& name);
    // Appends every transform of the hierarchy named name: the transform itself first, then each
    // child's subtree in order.
    static void RecursiveFindAll(Transform& transform, const std::string& name, std::vector<Transform*>& found);

    static void SetObjectActiveRecursively(GameObject& object, bool active);
    // Every mesh renderer on the object and below it (inactive ones too), then the object's own
    // renderer of any kind.
    static void SetRendererRecursively(GameObject& object, bool rendered);
    // For transformWithChildren itself and each of its direct children that has a collider: ignore
    // (or, with false, stop ignoring) collisions between that collider and transform1's collider.
    // Nothing happens when transform1 has no collider.
    static void IgnorePhysicsOnChildColliders(Transform& transform1, Transform& transformWithChildren, bool ignore);

    // Whether the world box of the object's collider lies inside or crosses the camera's six frustum
    // planes. An object without a collider has nothing to test and gives false.
    static bool IsInCameraFrustum(GameObject& object, const Camera& camera);
    // The world bounds of the object's renderer; without one, the bounds of every direct child that
    // has a renderer (grandchildren are not looked at) taken together; without any, a box of zero size
    // at the origin.
    static Bounds GetObjectBounds(GameObject& object);
    // Where the object's feet are. Our engine has no character controller (the game moves nothing
    // with a capsule), so this is the object's position, as for any object without one.
    static Vector3 GetBottomPosFromCharacterControllerCapsule(GameObject& object);

private:
    static void FillMesh(Mesh& mesh, const std::vector<Vector3>& verts, const std::vector<int>& tris,
                         const std::vector<Vector2>* UVs);
};

template <class T>
T* ObjectHelper::CreateMeshObject(T& componentTemplate, const std::string& name, const std::vector<Vector3>& verts,
                                  const std::vector<int>& tris, const std::vector<Vector2>* UVs) {
    GameObject* copy = Instantiate(componentTemplate.GetGameObject());
    if (copy == nullptr) return nullptr;
    copy->SetName(name);
    if (MeshFilter* filter = copy->GetComponent<MeshFilter>()) {
        auto mesh = std::make_shared<Mesh>(name);
        filter->SetSharedMesh(mesh);
        FillMesh(*mesh, verts, tris, UVs);
    }
    return copy->GetComponent<T>();
}

template <class T>
T* ObjectHelper::GetComponentInChildrenIgnoring(const Transform& transform, const Object* objToIgnore) {
    T* found = nullptr;
    transform.GetGameObject()->VisitComponentsInChildren(false, [&](Component& component) {
        T* candidate = dynamic_cast<T*>(&component);
        if (candidate == nullptr || static_cast<const Object*>(candidate) == objToIgnore) return false;
        found = candidate;
        return true;
    });
    return found;
}

template <class T>
T* ObjectHelper::GetComponentInParent(const Transform& transform) {
    for (Transform* ancestor = transform.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        if (T* found = ancestor->GetGameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* ObjectHelper::InstantiateObject(T& componentTemplate, Transform* parent) {
    GameObject* copy = InstantiateObject(*componentTemplate.GetGameObject(), parent);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
}

}  // namespace qv
