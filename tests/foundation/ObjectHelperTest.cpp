/*
 * Checks helpers that build quad meshes, search and switch object hierarchies, copy objects, and
 * query collisions, the camera view and renderer bounds. A shared fixture resets the engine and
 * physics around each test, which then builds a small scene with positions chosen to make a wrong
 * answer visible. The quad functions fill the UV and index lists that the mesh functions take, and
 * the bounds tests reuse both. Many tests pin down reach: self, direct children or the whole
 * subtree, and whether inactive objects count.
 */
#include "foundation/ObjectHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"

namespace qv {
namespace {

// A component type local to this file, so the searches can find no instances but those a test
// adds. The checks compare pointers; the label plays no part.
struct Marker : Component {
    explicit Marker(std::string label = "") : Label(std::move(label)) {}
    const char* TypeName() const override { return "Marker"; }
    std::string Label;
};

// Tests keep plain pointers to scene objects and do not own them. GoogleTest runs TearDown even
// when a failed ASSERT leaves the body early, so the resets still happen.
class ObjectHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
        RegisterRenderTypes();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
    }

    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent != nullptr ? parent->GetTransform() : nullptr);
    }
};

// A unit square in the plane y = 0, listed in order round its edge, so vertices 0 and 2 are
// opposite corners. The index lists and UV corners rely on this order.
const std::vector<Vector3> QUAD = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};

TEST_F(ObjectHelperTest, QuadHelpersAppendOneQuadOfTwoTrianglesSharingTheDiagonal) {
    // Both lists start with content, so replacing it would show: the new UVs must begin at index
    // 4.
    std::vector<Vector2> uvs(4, Vector2(9, 9));
    std::vector<int> tris = {0, 1, 2};
    ObjectHelper::AddQuadUVs(uvs, 0.25f, 0.5f, 0.75f, 1.0f);
    // The second argument is the quad's first vertex index, added to the pattern 3, 2, 0, 2, 1, 0.
    // With 4 that gives 7, 6, 4 and 6, 5, 4.
    ObjectHelper::AddQuadTris(tris, 4);
    ASSERT_EQ(uvs.size(), 8u);
    const std::vector<Vector2> corners = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(uvs[4 + i].x, corners[i].x) << i;
        EXPECT_EQ(uvs[4 + i].y, corners[i].y) << i;
    }
    EXPECT_EQ(tris, (std::vector<int>{0, 1, 2, 7, 6, 4, 6, 5, 4}));
    // Both triangles hold the quad's vertices 0 and 2 (4 and 6 here): the shared edge.
    for (size_t t = 3; t < tris.size(); t += 3) {
        const std::vector<int> triangle(tris.begin() + static_cast<long>(t), tris.begin() + static_cast<long>(t) + 3);
        EXPECT_NE(std::find(triangle.begin(), triangle.end(), 4), triangle.end());
        EXPECT_NE(std::find(triangle.begin(), triangle.end(), 6), triangle.end());
    }

    std::vector<int> chosen;
    // The four extra numbers stand in for corners 0, 1, 2 and 3 of the pattern 3, 2, 0, 2, 1, 0.
    // That turns it into 2, 3, 1, 3, 0, 1, and adding 8 gives the expected list.
    ObjectHelper::AddQuadTris(chosen, 8, 1, 0, 3, 2);
    EXPECT_EQ(chosen, (std::vector<int>{10, 11, 9, 11, 8, 9}));
}

TEST_F(ObjectHelperTest, AssignMeshBuildsANewNamedMeshFromCopiesOfTheLists) {
    GameObject* object = Make("Combined");
    MeshFilter* filter = object->AddComponent<MeshFilter>();
    std::vector<Vector3> verts = QUAD;
    std::vector<Vector2> uvs;
    ObjectHelper::AddQuadUVs(uvs, 0, 0, 1, 1);
    std::vector<int> tris;
    ObjectHelper::AddQuadTris(tris, 0);

    ObjectHelper::AssignMesh(*filter, "Surface", verts, tris, uvs);
    const std::shared_ptr<Mesh> mesh = filter->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "Surface");
    EXPECT_EQ(mesh->Vertices().size(), 4u);
    EXPECT_EQ(mesh->Uv().size(), 4u);
    EXPECT_EQ(mesh->Uv()[2].x, 1.0f);
    EXPECT_EQ(mesh->Triangles(), (std::vector<uint32_t>{3, 2, 0, 2, 1, 0}));
    ASSERT_EQ(mesh->Normals().size(), 4u);
    // No normals are passed in, so they follow from the winding. In triangle 3, 2, 0 the edges
    // from vertex 3 are (1, 0, 0) and (0, 0, -1), whose cross product is (0, 1, 0); the opposite
    // order would point down.
    for (const Vector3& normal : mesh->Normals()) {
        EXPECT_NEAR(normal.y, 1.0f, 1e-6f) << "the quad's winding faces up";
    }
    EXPECT_NEAR(mesh->GetBounds().center.x, 0.5f, 1e-6f);
    EXPECT_NEAR(mesh->GetBounds().Size().z, 1.0f, 1e-6f);

    verts[0] = Vector3(50, 50, 50);
    tris.clear();
    EXPECT_EQ(mesh->Vertices()[0], Vector3(0, 0, 0)) << "the lists are copied";
    EXPECT_EQ(mesh->TriangleCount(), 2u);

    // The test's shared_ptr keeps the first mesh alive, which lets it check that this call left
    // that mesh with two triangles and did not refill it with the single one given here.
    ObjectHelper::AssignMesh(*filter, "Again", QUAD, {0, 1, 2}, uvs);
    EXPECT_NE(filter->SharedMesh(), mesh) << "a new mesh each time";
    EXPECT_EQ(mesh->Name(), "Surface");
    EXPECT_EQ(mesh->TriangleCount(), 2u);
}

TEST_F(ObjectHelperTest, CreateMeshObjectCopiesTheTemplateAndSetsCoordinatesOnlyWhenGiven) {
    GameObject* holder = Make("Holder");
    // The template has a parent so that the null parent checked on the copy means something.
    GameObject* templateObject = Make("Template", holder);
    MeshFilter* templateFilter = templateObject->AddComponent<MeshFilter>();
    std::vector<int> tris;
    ObjectHelper::AddQuadTris(tris, 0);
    std::vector<Vector2> uvs;
    ObjectHelper::AddQuadUVs(uvs, 0, 0, 1, 1);

    // The UV list is a pointer because it is optional: null leaves the mesh without coordinates,
    // while triangles and normals are still set.
    MeshFilter* bare = ObjectHelper::CreateMeshObject(*templateFilter, "Shadow", QUAD, tris, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare, templateFilter);
    EXPECT_EQ(bare->GetGameObject()->Name(), "Shadow");
    EXPECT_EQ(bare->GetTransform()->Parent(), nullptr) << "not parented";
    ASSERT_NE(bare->SharedMesh(), nullptr);
    EXPECT_EQ(bare->SharedMesh()->Name(), "Shadow");
    EXPECT_TRUE(bare->SharedMesh()->Uv().empty());
    EXPECT_EQ(bare->SharedMesh()->TriangleCount(), 2u);
    EXPECT_EQ(bare->SharedMesh()->Normals().size(), 4u);

    MeshFilter* textured = ObjectHelper::CreateMeshObject(*templateFilter, "Wall", QUAD, tris, &uvs);
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured->SharedMesh()->Uv().size(), 4u);
    EXPECT_NE(textured->SharedMesh(), bare->SharedMesh());
    EXPECT_EQ(templateFilter->SharedMesh(), nullptr) << "the template keeps its own (no) mesh";
    EXPECT_EQ(templateObject->Name(), "Template");
}

TEST_F(ObjectHelperTest, ComponentInChildrenIgnoringFollowsHierarchyOrder) {
    GameObject* root = Make("Root");
    GameObject* first = Make("First", root);
    GameObject* grandchild = Make("Grandchild", first);
    GameObject* second = Make("Second", root);
    // Walking from the root meets the markers in the order a, b, c, d: an object before its
    // children, and First's whole subtree before Second.
    Marker* a = root->AddComponent<Marker>("a");
    Marker* b = first->AddComponent<Marker>("b");
    grandchild->AddComponent<Marker>("c");
    Marker* d = second->AddComponent<Marker>("d");
    Transform& top = *root->GetTransform();

    EXPECT_EQ(ObjectHelper::GetComponentInChildrenIgnoring<Marker>(top, nullptr), a) << "self first";
    EXPECT_EQ(ObjectHelper::GetComponentInChildrenIgnoring<Marker>(top, a), b) << "then depth first";
    EXPECT_EQ(ObjectHelper::GetComponentInChildrenIgnoring<Marker>(top, b), a);
    EXPECT_EQ(ObjectHelper::GetComponentInChildrenIgnoring<Marker>(*second->GetTransform(), d), nullptr)
        << "the only match is the one to ignore";
    // This removes b and also c, although Grandchild's own flag stays on, so d is the next match
    // after a.
    first->SetActive(false);
    EXPECT_EQ(ObjectHelper::GetComponentInChildrenIgnoring<Marker>(top, a), d) << "inactive subtrees are skipped";
}

TEST_F(ObjectHelperTest, ComponentInParentStartsAboveTheTransform) {
    GameObject* root = Make("Root");
    GameObject* middle = Make("Middle", root);
    GameObject* leaf = Make("Leaf", middle);
    Marker* top = root->AddComponent<Marker>("top");
    leaf->AddComponent<Marker>("leaf");

    // Leaf has a marker of its own, so finding top shows that the search begins one level up. Root
    // has no parent, which gives null.
    EXPECT_EQ(ObjectHelper::GetComponentInParent<Marker>(*leaf->GetTransform()), top);
    EXPECT_EQ(ObjectHelper::GetComponentInParent<Marker>(*middle->GetTransform()), top);
    EXPECT_EQ(ObjectHelper::GetComponentInParent<Marker>(*root->GetTransform()), nullptr);
    Marker* near = middle->AddComponent<Marker>("middle");
    EXPECT_EQ(ObjectHelper::GetComponentInParent<Marker>(*leaf->GetTransform()), near);
}

TEST_F(ObjectHelperTest, SettingOneLocalCoordinate) {
    GameObject* parent = Make("Panel");
    parent->GetTransform()->SetPosition(Vector3(10, 20, 30));
    GameObject* child = Make("Row", parent);
    child->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
    ObjectHelper::TransformSetY(*child->GetTransform(), -4);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(1, -4, 3));
    ObjectHelper::TransformSetX(*child->GetTransform(), 7);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(7, -4, 3));
    // The panel's offset separates local from world: (7, -4, 3) plus (10, 20, 30) is (17, 16, 33).
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(17, 16, 33));
}

TEST_F(ObjectHelperTest, InstantiateObjectPlacesTheCopyAtTheParentsOrigin) {
    GameObject* original = Make("Prop");
    Transform* t = original->GetTransform();
    // Position and scale differ from the values expected on the copy, so their reset is visible;
    // the rotation is set to show that it survives.
    t->SetLocalPosition(Vector3(5, 5, 5));
    t->SetLocalScale(Vector3(2, 3, 4));
    t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    original->AddComponent<MeshFilter>();
    GameObject* parent = Make("Shelf");
    parent->GetTransform()->SetPosition(Vector3(0, 1, 0));

    GameObject* copy = ObjectHelper::InstantiateObject(*original, parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(copy->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_TRUE(copy->GetTransform()->LocalRotation() == Quaternion::Euler(0, 90, 0)) << "rotation as copied";

    // The component form copies the whole game object and returns the component on the copy. Its
    // local position is zero, so its world position is the shelf's.
    MeshFilter* filter = ObjectHelper::InstantiateObject(*original->GetComponent<MeshFilter>(), parent->GetTransform());
    ASSERT_NE(filter, nullptr);
    EXPECT_NE(filter->GetGameObject(), original);
    EXPECT_EQ(filter->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(filter->GetTransform()->Position(), Vector3(0, 1, 0));
}

TEST_F(ObjectHelperTest, RecursiveFindAndFindAll) {
    // Names repeat on purpose. The Target under First lies deeper than the one under the root, yet
    // a depth-first walk meets it sooner.
    GameObject* root = Make("X");
    GameObject* first = Make("X", root);
    GameObject* firstChild = Make("Target", first);
    GameObject* second = Make("Target", root);
    GameObject* deep = Make("X", second);

    EXPECT_EQ(ObjectHelper::RecursiveFind(*root->GetTransform(), "X"), root->GetTransform()) << "itself first";
    EXPECT_EQ(ObjectHelper::RecursiveFind(*root->GetTransform(), "Target"), firstChild->GetTransform())
        << "depth first, not breadth first";
    EXPECT_EQ(ObjectHelper::RecursiveFind(*root->GetTransform(), "Nothing"), nullptr);
    EXPECT_EQ(ObjectHelper::RecursiveFind(*second->GetTransform(), "X"), deep->GetTransform());

    // The leading null shows that results are appended without clearing, so a caller reusing a
    // list must empty it first.
    std::vector<Transform*> found = {nullptr};
    ObjectHelper::RecursiveFindAll(*root->GetTransform(), "X", found);
    EXPECT_EQ(found, (std::vector<Transform*>{nullptr, root->GetTransform(), first->GetTransform(), deep->GetTransform()}))
        << "appended in hierarchy order";
}

TEST_F(ObjectHelperTest, ActivationReachesEveryDescendant) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* grandchild = Make("Grandchild", child);
    ObjectHelper::SetObjectActiveRecursively(*root, false);
    // ActiveSelf is the object's own flag. Switching off the root alone would leave the flags
    // below it on, so this check proves that the descendants were visited.
    for (GameObject* o : {root, child, grandchild}) EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    ObjectHelper::SetObjectActiveRecursively(*root, true);
    for (GameObject* o : {root, child, grandchild}) {
        EXPECT_TRUE(o->ActiveSelf()) << o->Name();
        EXPECT_TRUE(o->ActiveInHierarchy()) << o->Name();
    }
}

TEST_F(ObjectHelperTest, RendererSwitchReachesMeshRenderersBelowAndTheObjectsOwnRenderer) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* hidden = Make("Hidden", child);
    // Line renderers on both root and child separate the two rules: on the object itself the kind
    // does not matter, while below it mesh renderers are the ones switched.
    LineRenderer* ownLine = root->AddComponent<LineRenderer>();
    MeshRenderer* childMesh = child->AddComponent<MeshRenderer>();
    MeshRenderer* hiddenMesh = hidden->AddComponent<MeshRenderer>();
    LineRenderer* childLine = child->AddComponent<LineRenderer>();
    hidden->SetActive(false);

    ObjectHelper::SetRendererRecursively(*root, false);
    EXPECT_FALSE(ownLine->Enabled()) << "the object's own renderer of any kind";
    EXPECT_FALSE(childMesh->Enabled());
    EXPECT_FALSE(hiddenMesh->Enabled()) << "inactive objects too";
    EXPECT_TRUE(childLine->Enabled()) << "other renderer kinds below are left alone";

    ObjectHelper::SetRendererRecursively(*root, true);
    EXPECT_TRUE(ownLine->Enabled());
    EXPECT_TRUE(childMesh->Enabled());
    EXPECT_TRUE(hiddenMesh->Enabled());
}

// The label in what identifies the case, since a failure is reported at these lines whichever test
// called.
void ExpectBox(const Bounds& box, Vector3 min, Vector3 max, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min()[axis], min[axis], 1e-4f) << what << " min axis " << axis;
        EXPECT_NEAR(box.Max()[axis], max[axis], 1e-4f) << what << " max axis " << axis;
    }
}

TEST_F(ObjectHelperTest, IgnoringChildCollidersCoversTheObjectAndItsDirectChildrenOnly) {
    GameObject* ball = Make("Ball");
    SphereCollider* ballCollider = ball->AddComponent<SphereCollider>();
    GameObject* group = Make("Group");
    BoxCollider* own = group->AddComponent<BoxCollider>();
    GameObject* a = Make("A", group);
    BoxCollider* first = a->AddComponent<BoxCollider>();
    Make("NoCollider", group);
    GameObject* c = Make("C", group);
    SphereCollider* second = c->AddComponent<SphereCollider>();
    GameObject* off = Make("Off", group);
    off->SetActive(false);
    BoxCollider* inactive = off->AddComponent<BoxCollider>();  // not yet in the physics world
    BoxCollider* deep = Make("Deep", a)->AddComponent<BoxCollider>();

    struct Expectation {
        const char* Name;
        const Collider* Other;
        bool Covered;
    };
    const Expectation expectations[] = {
        {"the object itself", own, true},     {"a child", first, true},           {"another child", second, true},
        {"an inactive child", inactive, true}, {"a grandchild", deep, false},
    };
    // The first pass turns ignoring on and the second must turn the same pairs off. The grandchild
    // expects false in both, so a recursive collider search would fail its row.
    for (bool ignore : {true, false}) {
        ObjectHelper::IgnorePhysicsOnChildColliders(*ball->GetTransform(), *group->GetTransform(), ignore);
        for (const Expectation& e : expectations) {
            EXPECT_EQ(Physics::GetIgnoreCollision(*ballCollider, *e.Other), ignore && e.Covered)
                << e.Name << (ignore ? ", ignoring" : ", no longer ignoring");
        }
    }

    // Without a collider of its own, only the children are covered.
    Object::DestroyImmediate(own);
    // The loop ended with ignoring off, so the true results below come from this call. The group's
    // missing collider must not stop its children from being handled.
    ObjectHelper::IgnorePhysicsOnChildColliders(*ball->GetTransform(), *group->GetTransform(), true);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ballCollider, *first));
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ballCollider, *second));

    // Nothing to pair with the children when the first transform has no collider.
    GameObject* bare = Make("Bare");
    // Capturing starts just before the call, so an empty log means that a missing first collider
    // is passed over quietly. The last check shows that the children were not paired with each
    // other instead.
    LogCapture log;
    ObjectHelper::IgnorePhysicsOnChildColliders(*bare->GetTransform(), *group->GetTransform(), true);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(Physics::GetIgnoreCollision(*first, *second));
}

TEST_F(ObjectHelperTest, FrustumTestUsesTheWorldBoxOfTheObjectsCollider) {
    Screen::SetSize(800, 600);
    GameObject* cameraObject = Make("Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    // At 10 ahead the view reaches tan(30) * 10 * 4 / 3 = 7.70 to each side.
    struct Case {
        const char* Name;
        Vector3 Position;
        Vector3 Size;
        bool Seen;
    };
    // Boxes are centred on Position, so x = 8.2 with width 2 spans 7.2 to 9.2 and crosses the 7.70
    // edge. At x = 9.5 the box starts at 8.5, just outside the 8.47 reached at its far face, 11
    // ahead. Upwards the view reaches tan(30) * 11 = 6.35 there, below the box that starts at y =
    // 7.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, 102}, {2, 2, 2}, false},
        {"crossing the far plane", {0, 0, 100}, {2, 2, 2}, true},
        {"crossing the right edge", {8.2f, 0, 10}, {2, 2, 2}, true},
        {"right of the view", {9.5f, 0, 10}, {2, 2, 2}, false},
        {"above the view", {0, 8, 10}, {2, 2, 2}, false},
        {"around the camera", {0, 0, 0}, {50, 50, 50}, true},
    };
    for (const Case& c : cases) {
        GameObject* object = Make(c.Name);
        object->GetTransform()->SetPosition(c.Position);
        object->AddComponent<BoxCollider>()->SetSize(c.Size);
        EXPECT_EQ(ObjectHelper::IsInCameraFrustum(*object, *camera), c.Seen) << c.Name;
    }

    // The collider is what counts, not where a renderer draws.
    GameObject* drawnAhead = Make("DrawnAhead");
    drawnAhead->GetTransform()->SetPosition({0, 0, 10});
    ObjectHelper::AssignMesh(*drawnAhead->AddComponent<MeshFilter>(), "quad", QUAD, {3, 2, 0, 2, 1, 0},
                             {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    drawnAhead->AddComponent<MeshRenderer>();
    EXPECT_FALSE(ObjectHelper::IsInCameraFrustum(*drawnAhead, *camera)) << "no collider: nothing to test";
    BoxCollider* offside = drawnAhead->AddComponent<BoxCollider>();
    // The centre is relative to the object: -30 on an object at z = 10 puts the box round z = -20,
    // while the quad is still drawn ahead.
    offside->SetCenter({0, 0, -30});
    EXPECT_FALSE(ObjectHelper::IsInCameraFrustum(*drawnAhead, *camera)) << "its collider lies behind the camera";
    offside->SetCenter(Vector3::Zero());
    EXPECT_TRUE(ObjectHelper::IsInCameraFrustum(*drawnAhead, *camera));

    // Turned round, the camera sees what was behind it.
    GameObject* behind = Make("Behind");
    behind->GetTransform()->SetPosition({0, 0, -10});
    behind->AddComponent<SphereCollider>();
    EXPECT_FALSE(ObjectHelper::IsInCameraFrustum(*behind, *camera));
    // Half a turn about y points the camera along -z, so the sphere comes into view and the object
    // at z = 10 leaves it.
    cameraObject->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(ObjectHelper::IsInCameraFrustum(*behind, *camera));
    EXPECT_FALSE(ObjectHelper::IsInCameraFrustum(*drawnAhead, *camera));
    Screen::SetSize(1280, 720);
}

TEST_F(ObjectHelperTest, ObjectBoundsAreTheOwnRendererOrElseTheDirectChildrenTogether) {
    std::vector<Vector2> uvs;
    ObjectHelper::AddQuadUVs(uvs, 0, 0, 1, 1);
    std::vector<int> tris;
    ObjectHelper::AddQuadTris(tris, 0);
    // Draws QUAD at a position relative to the parent. Under an unrotated, unscaled parent the box
    // runs one unit from there in x and z and has no height.
    auto quadObject = [&](const std::string& name, GameObject* parent, Vector3 position) {
        GameObject* object = Make(name, parent);
        object->GetTransform()->SetLocalPosition(position);
        ObjectHelper::AssignMesh(*object->AddComponent<MeshFilter>(), name, QUAD, tris, uvs);
        object->AddComponent<MeshRenderer>();
        return object;
    };

    // Its own renderer wins over anything below it.
    GameObject* drawn = quadObject("Drawn", nullptr, {5, 0, 0});
    quadObject("Below", drawn, {0, 50, 0});
    ExpectBox(ObjectHelper::GetObjectBounds(*drawn), {5, 0, 0}, {6, 0, 1}, "own mesh renderer");
    GameObject* line = Make("Line");
    LineRenderer* lineRenderer = line->AddComponent<LineRenderer>();
    lineRenderer->SetPositions({{0, 1, 0}, {0, 3, 0}});
    // Zero width keeps the box to the line's two end points, with no margin for thickness.
    lineRenderer->SetStartWidth(0.0f);
    lineRenderer->SetEndWidth(0.0f);
    ExpectBox(ObjectHelper::GetObjectBounds(*line), {0, 1, 0}, {0, 3, 0}, "own renderer of another kind");

    // Without one: every direct child with a renderer, inactive ones too, and no grandchild.
    GameObject* group = Make("Group");
    group->GetTransform()->SetPosition({100, 0, 0});
    // A covers x 110 to 111 and z 0 to 1. B, at (112, 2, -3) in the world, covers x 112 to 113 and
    // z -3 to -2, which gives the joint box below.
    GameObject* a = quadObject("A", group, {10, 0, 0});
    Make("Empty", group);
    GameObject* b = quadObject("B", group, {12, 2, -3});
    b->SetActive(false);
    // At 40 below, this would pull the minimum y to -40 if the search went past direct children.
    quadObject("Grandchild", a, {0, -40, 0});
    ExpectBox(ObjectHelper::GetObjectBounds(*group), {110, 0, -3}, {113, 2, 1}, "two children together");
    Object::DestroyImmediate(b);
    // A union begun from a zero box would start at x = 0, so the minimum of 110 requires starting
    // from the child's own box.
    ExpectBox(ObjectHelper::GetObjectBounds(*group), {110, 0, 0}, {111, 0, 1},
              "one child alone: its box, not grown to the origin");
}

TEST_F(ObjectHelperTest, ObjectBoundsWithoutAnyRendererAreAZeroBoxAtTheOrigin) {
    // The object stands away from the origin and has a renderer two levels down, so neither can
    // pass for the right answer. The child's collider does not count as a renderer.
    GameObject* object = Make("Bare");
    object->GetTransform()->SetPosition({5, 5, 5});
    GameObject* child = Make("Child", object);
    child->AddComponent<BoxCollider>();
    GameObject* grandchild = Make("Grandchild", child);
    grandchild->AddComponent<LineRenderer>()->SetPositions({{1, 1, 1}, {2, 2, 2}});
    // Having no children and having none with a renderer give the same zero box, so a caller
    // cannot tell either from a real zero-size box at the origin.
    for (GameObject* o : {Make("Alone"), object}) {
        const Bounds box = ObjectHelper::GetObjectBounds(*o);
        EXPECT_TRUE(box.center == Vector3::Zero()) << o->Name();
        EXPECT_TRUE(box.extents == Vector3::Zero()) << o->Name();
    }
}

TEST_F(ObjectHelperTest, BottomPositionIsTheObjectsWorldPosition) {
    GameObject* root = Make("Root");
    root->GetTransform()->SetPosition({1, 2, 3});
    GameObject* child = Make("Child", root);
    root->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    root->GetTransform()->SetLocalScale({2, 2, 2});
    // Scaling gives (0, 2, 2), the quarter turn (2, 2, 0), and adding the root's (1, 2, 3) gives
    // (3, 4, 3).
    child->GetTransform()->SetLocalPosition({0, 1, 1});
    // The sphere must not affect the result: no radius or height is taken off y, and the root,
    // without a collider, follows the same rule.
    child->AddComponent<SphereCollider>();
    struct Case {
        GameObject* Object;
        Vector3 Expected;
    };
    // The child's local (0, 1, 1) scaled by 2 and turned a quarter about y: (2, 2, 0) from the root.
    for (const Case& c : {Case{root, {1, 2, 3}}, Case{child, {3, 4, 3}}}) {
        const Vector3 bottom = ObjectHelper::GetBottomPosFromCharacterControllerCapsule(*c.Object);
        EXPECT_NEAR(bottom.x, c.Expected.x, 1e-4f) << c.Object->Name();
        EXPECT_NEAR(bottom.y, c.Expected.y, 1e-4f) << c.Object->Name();
        EXPECT_NEAR(bottom.z, c.Expected.z, 1e-4f) << c.Object->Name();
    }
}

}  // namespace
}  // namespace qv
