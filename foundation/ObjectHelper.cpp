/*
 * Builds meshes from plain lists, copies objects, searches and switches hierarchies, and answers
 * bounds and visibility questions. Mesh building goes through FillMesh, while the quad helpers
 * append to the lists that callers later hand over. Name searches and activation recurse through
 * the whole subtree, inactive objects included, whereas the collision and bounds helpers stop at
 * direct children.
 */
#include "foundation/ObjectHelper.h"

#include <cstdint>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/FrustumPlanes.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace qv {

void ObjectHelper::FillMesh(Mesh& mesh, const std::vector<Vector3>& verts, const std::vector<int>& tris,
                            const std::vector<Vector2>* UVs) {
    // Vertices go in before the triangles because the indices are checked against them, and
    // normals and bounds come last because they are computed from the finished geometry.
    mesh.SetVertices(verts);
    if (UVs != nullptr) mesh.SetUv(*UVs);
    std::vector<uint32_t> indices;
    indices.reserve(tris.size());
    // A negative index becomes one far past the vertices, which the mesh refuses like any other.
    for (int index : tris) indices.push_back(static_cast<uint32_t>(index));
    mesh.SetTriangles(std::move(indices));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void ObjectHelper::AssignMesh(MeshFilter& filter, const std::string& name, const std::vector<Vector3>& verts,
                              const std::vector<int>& tris, const std::vector<Vector2>& UVs) {
    auto mesh = std::make_shared<Mesh>(name);
    // The filter shares ownership of the mesh, so the data filled in next reaches it through the
    // same object. A fresh mesh per call leaves other users of the filter's former mesh untouched.
    filter.SetSharedMesh(mesh);
    FillMesh(*mesh, verts, tris, &UVs);
}

// The corners run around the quad's outline, and its four vertices must be added in the same order
// for the texture to line up. Appending lets one list collect many quads.
void ObjectHelper::AddQuadUVs(std::vector<Vector2>& UVs, float x1, float y1, float x2, float y2) {
    UVs.emplace_back(x1, y1);
    UVs.emplace_back(x2, y1);
    UVs.emplace_back(x2, y2);
    UVs.emplace_back(x1, y2);
}

void ObjectHelper::AddQuadTris(std::vector<int>& tris, int startVertIdx) { AddQuadTris(tris, startVertIdx, 0, 1, 2, 3); }

void ObjectHelper::AddQuadTris(std::vector<int>& tris, int startVertIdx, int o1, int o2, int o3, int o4) {
    const int s = startVertIdx;
    // Both triangles share the diagonal from o1 to o3 and wind the same way; reordering the
    // offsets can flip the side the quad faces. With startVertIdx 8 and offsets 0, 1, 2, 3 the
    // indices are 11, 10, 8 and 10, 9, 8.
    tris.insert(tris.end(), {s + o4, s + o3, s + o1, s + o3, s + o2, s + o1});
}

void ObjectHelper::TransformSetY(Transform& transform, float newY) {
    Vector3 position = transform.LocalPosition();
    position.y = newY;
    transform.SetLocalPosition(position);
}

void ObjectHelper::TransformSetX(Transform& transform, float newX) {
    Vector3 position = transform.LocalPosition();
    position.x = newX;
    transform.SetLocalPosition(position);
}

GameObject* ObjectHelper::InstantiateObject(GameObject& objectTemplate, Transform* parent) {
    GameObject* copy = Instantiate(&objectTemplate, parent);
    if (copy == nullptr) return nullptr;
    Transform* transform = copy->GetTransform();
    // Scale and position are local, so they are reset on the copy already placed under its parent:
    // it lands on the parent's origin and takes on the parent's scale.
    transform->SetLocalScale(Vector3::One());
    transform->SetLocalPosition(Vector3::Zero());
    return copy;
}

Transform* ObjectHelper::RecursiveFind(Transform& transform, const std::string& name) {
    if (transform.GetGameObject()->Name() == name) return &transform;
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        // A child's whole subtree is searched before the next sibling, so a deep match under the
        // first child wins over the second child itself.
        if (Transform* found = RecursiveFind(*transform.GetChild(i), name)) return found;
    }
    return nullptr;
}

// The list is not cleared first, so several searches can gather into one. A match does not end the
// descent, and nested objects of the same name are found too.
void ObjectHelper::RecursiveFindAll(Transform& transform, const std::string& name, std::vector<Transform*>& found) {
    if (transform.GetGameObject()->Name() == name) found.push_back(&transform);
    for (size_t i = 0; i < transform.ChildCount(); ++i) RecursiveFindAll(*transform.GetChild(i), name, found);
}

// Overwrites the active flag of every descendant: switching a hierarchy off and on again also
// activates children that had been inactive on their own.
void ObjectHelper::SetObjectActiveRecursively(GameObject& object, bool active) {
    object.SetActive(active);
    Transform* transform = object.GetTransform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) {
        SetObjectActiveRecursively(*transform->GetChild(i)->GetGameObject(), active);
    }
}

void ObjectHelper::SetRendererRecursively(GameObject& object, bool rendered) {
    for (MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(true)) renderer->SetEnabled(rendered);
    // Covers an own renderer that is not a mesh renderer; descendants with other kinds of renderer
    // keep their state.
    if (Renderer* own = object.GetComponent<Renderer>()) own->SetEnabled(rendered);
}

void ObjectHelper::IgnorePhysicsOnChildColliders(Transform& transform1, Transform& transformWithChildren, bool ignore) {
    Collider* single = transform1.GetComponent<Collider>();
    if (single == nullptr) return;
    auto apply = [&](Transform& other) {
        Collider* collider = other.GetComponent<Collider>();
        // transform1 may itself be the parent or one of the children, so its collider is skipped
        // to avoid pairing it with itself.
        if (collider != nullptr && collider != single) Physics::IgnoreCollision(*single, *collider, ignore);
    };
    apply(transformWithChildren);
    for (size_t i = 0; i < transformWithChildren.ChildCount(); ++i) apply(*transformWithChildren.GetChild(i));
}

bool ObjectHelper::IsInCameraFrustum(GameObject& object, const Camera& camera) {
    const Collider* collider = object.GetComponent<Collider>();
    if (collider == nullptr) return false;
    // The box can reach into view where the collider's actual shape does not, so true means
    // possibly visible.
    return TestPlanesAABB(camera.CalculateFrustumPlanes(), collider->Bounds());
}

Bounds ObjectHelper::GetObjectBounds(GameObject& object) {
    // An own renderer settles the result, and the children are then not measured.
    if (const Renderer* own = object.GetComponent<Renderer>()) return own->Bounds();
    Bounds bounds;
    bool found = false;
    Transform* transform = object.GetTransform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) {
        const Renderer* renderer = transform->GetChild(i)->GetComponent<Renderer>();
        if (renderer == nullptr) continue;
        // The first box replaces the default one instead of growing it, which would pull the
        // origin in: children spanning x 10..12 and 15..16 give 10..16, not 0..16.
        if (!found) bounds = renderer->Bounds();
        else bounds.Encapsulate(renderer->Bounds());
        found = true;
    }
    return bounds;
}

Vector3 ObjectHelper::GetBottomPosFromCharacterControllerCapsule(GameObject& object) {
    return object.GetTransform()->Position();
}

}  // namespace qv
