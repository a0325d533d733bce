#include "foundation/ObjectHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"

namespace qv {
namespace {

struct Marker : Component {
    explicit Marker(std::string label = "") : Label(std::move(label)) {}
    const char* TypeName() const override { return "Marker"; }
    std::string Label;
};

class ObjectHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        RegisterRenderTypes();
    }
    void TearDown() override { Engine::Reset(); }

    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent != nullptr ? parent->GetTransform() : nullptr);
    }
};

const std::vector<Vector3> QUAD = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};

TEST_F(ObjectHelperTest, QuadHelpersAppendOneQuadOfTwoTrianglesSharingTheDiagonal) {
    std::vector<Vector2> uvs(4, Vector2(9, 9));
    std::vector<int> tris = {0, 1, 2};
    ObjectHelper::AddQuadUVs(uvs, 0.25f, 0.5f, 0.75f, 1.0f);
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
    for (const Vector3& normal : mesh->Normals()) {
        EXPECT_NEAR(normal.y, 1.0f, 1e-6f) << "the quad's winding faces up";
    }
    EXPECT_NEAR(mesh->GetBounds().center.x, 0.5f, 1e-6f);
    EXPECT_NEAR(mesh->GetBounds().Size().z, 1.0f, 1e-6f);

    verts[0] = Vector3(50, 50, 50);
    tris.clear();
    EXPECT_EQ(mesh->Vertices()[0], Vector3(0, 0, 0)) << "the lists are copied";
    EXPECT_EQ(mesh->TriangleCount(), 2u);

    ObjectHelper::AssignMesh(*filter, "Again", QUAD, {0, 1, 2}, uvs);
    EXPECT_NE(filter->SharedMesh(), mesh) << "a new mesh each time";
    EXPECT_EQ(mesh->Name(), "Surface");
    EXPECT_EQ(mesh->TriangleCount(), 2u);
}

TEST_F(ObjectHelperTest, CreateMeshObjectCopiesTheTemplateAndSetsCoordinatesOnlyWhenGiven) {
    GameObject* holder = Make("Holder");
    GameObject* templateObject = Make("Template", holder);
    MeshFilter* templateFilter = templateObject->AddComponent<MeshFilter>();
    std::vector<int> tris;
    ObjectHelper::AddQuadTris(tris, 0);
    std::vector<Vector2> uvs;
    ObjectHelper::AddQuadUVs(uvs, 0, 0, 1, 1);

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
    first->SetActive(false);
    EXPECT_EQ(ObjectHelper::GetComponentInChildrenIgnoring<Marker>(top, a), d) << "inactive subtrees are skipped";
}

TEST_F(ObjectHelperTest, ComponentInParentStartsAboveTheTransform) {
    GameObject* root = Make("Root");
    GameObject* middle = Make("Middle", root);
    GameObject* leaf = Make("Leaf", middle);
    Marker* top = root->AddComponent<Marker>("top");
    leaf->AddComponent<Marker>("leaf");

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
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(17, 16, 33));
}

TEST_F(ObjectHelperTest, InstantiateObjectPlacesTheCopyAtTheParentsOrigin) {
    GameObject* original = Make("Prop");
    Transform* t = original->GetTransform();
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

    MeshFilter* filter = ObjectHelper::InstantiateObject(*original->GetComponent<MeshFilter>(), parent->GetTransform());
    ASSERT_NE(filter, nullptr);
    EXPECT_NE(filter->GetGameObject(), original);
    EXPECT_EQ(filter->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(filter->GetTransform()->Position(), Vector3(0, 1, 0));
}

TEST_F(ObjectHelperTest, RecursiveFindAndFindAll) {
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

}  // namespace
}  // namespace qv
