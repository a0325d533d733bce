/*
 * Checks the world-space box that each kind of renderer reports. Mesh renderers are compared with
 * boxes worked out by hand from the mesh bounds and the transform, and renderers with nothing to
 * draw must give an empty box at their position. Lines and particles turn their quads towards the
 * camera, so their box has to hold for every view: those tests also collect real draws from
 * several eyes and check that the drawn bounds stay inside. The fixture resets the engine around
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"

namespace qv {
namespace {

// A renderer that draws nothing of its own.
class PlainRenderer : public Renderer {
public:
    // Only the drawing is overridden, so the box tested for this class is the one it inherits.
    void CollectDraws(const CameraView&, std::vector<Renderable>&) override {}
};

void ExpectBox(const Bounds& box, Vector3 min, Vector3 max, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(box.Min().x, min.x, tolerance) << what;
    EXPECT_NEAR(box.Min().y, min.y, tolerance) << what;
    EXPECT_NEAR(box.Min().z, min.z, tolerance) << what;
    EXPECT_NEAR(box.Max().x, max.x, tolerance) << what;
    EXPECT_NEAR(box.Max().y, max.y, tolerance) << what;
    EXPECT_NEAR(box.Max().z, max.z, tolerance) << what;
}

// Checks one direction only: the outer box may be larger than needed but must not be smaller. The
// slack absorbs rounding between two different ways of computing the same edge.
void ExpectContains(const Bounds& outer, const Bounds& inner, const std::string& what) {
    const float slack = 1e-4f;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(outer.Min()[axis], inner.Min()[axis] + slack) << what << " axis " << axis;
        EXPECT_GE(outer.Max()[axis], inner.Max()[axis] - slack) << what << " axis " << axis;
    }
}

// The target must differ from the position, since a zero vector has no direction to look in.
CameraView ViewFrom(Vector3 position, Vector3 target) {
    CameraView view;
    view.Position = position;
    view.Rotation = Quaternion::LookRotation(target - position);
    view.PixelRect = Rect(0, 0, 800, 600);
    return view;
}

class RendererBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests create objects through raw pointers and do not delete them. Resetting both
        // here and in TearDown keeps one test's scene from reaching the next, even when an earlier
        // test left something behind.
        Engine::Reset();
        // QV_SOURCE_DIR is a macro the build has to define as the root of the source tree, so the
        // shaders are found whatever the working directory is.
        Shader::SetDirectory(std::string(QV_SOURCE_DIR) + "/assets/shaders");
    }
    void TearDown() override { Engine::Reset(); }

    // Vertices spanning (-1, 0, 0) .. (1, 2, 4).
    static std::shared_ptr<Mesh> Wedge() {
        auto mesh = std::make_shared<Mesh>("wedge");
        mesh->SetVertices({{-1, 0, 0}, {1, 0, 0}, {0, 2, 4}});
        mesh->SetTriangles({0, 2, 1});
        mesh->RecalculateBounds();
        return mesh;
    }
};

// The parent case combines both transforms: x runs from 2 * (1 - 1) = 0 to 2 * (1 + 1) = 4, y from
// 5 to 5 + 2 * 2 = 9 and z from 0 to 2 * 4 = 8. In the mirrored case the scale of -1 swaps the
// ends of y, so the result has to be sorted again into minimum and maximum.
TEST_F(RendererBoundsTest, MeshRendererCarriesTheMeshBoundsByItsTransform) {
    struct Case {
        const char* Name;
        Vector3 ParentPosition;
        float ParentScale;
        Vector3 Position;  // local
        Quaternion Rotation;
        Vector3 Scale;
        Vector3 Min, Max;
    };
    const Case cases[] = {
        {"as it is", {0, 0, 0}, 1, {0, 0, 0}, Quaternion::Identity(), {1, 1, 1}, {-1, 0, 0}, {1, 2, 4}},
        {"moved", {0, 0, 0}, 1, {10, 0, -3}, Quaternion::Identity(), {1, 1, 1}, {9, 0, -3}, {11, 2, 1}},
        {"stretched", {0, 0, 0}, 1, {0, 0, 0}, Quaternion::Identity(), {2, 1, 0.5f}, {-2, 0, 0}, {2, 2, 2}},
        // A quarter turn about y takes +z to +x and +x to -z.
        {"turned", {0, 0, 0}, 1, {0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}, {0, 0, -1}, {4, 2, 1}},
        {"under a parent", {0, 5, 0}, 2, {1, 0, 0}, Quaternion::Identity(), {1, 1, 1}, {0, 5, 0}, {4, 9, 8}},
        {"mirrored", {0, 0, 0}, 1, {0, 0, 0}, Quaternion::Identity(), {1, -1, 1}, {-1, -2, 0}, {1, 0, 4}},
    };
    const std::shared_ptr<Mesh> mesh = Wedge();
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        parent->GetTransform()->SetPosition(c.ParentPosition);
        parent->GetTransform()->SetLocalScale(Vector3::One() * c.ParentScale);
        // The parent is placed before the child is created, and the child is then positioned with
        // local setters, so the order of these calls does not affect the expected box.
        GameObject* object = GameObject::Create(c.Name, parent->GetTransform());
        object->GetTransform()->SetLocalPosition(c.Position);
        object->GetTransform()->SetLocalRotation(c.Rotation);
        object->GetTransform()->SetLocalScale(c.Scale);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        ExpectBox(renderer->Bounds(), c.Min, c.Max, c.Name);
        // Switching a renderer off stops it from drawing, but its box must stay the same.
        renderer->SetEnabled(false);
        ExpectBox(renderer->Bounds(), c.Min, c.Max, std::string(c.Name) + ", disabled");
    }
}

TEST_F(RendererBoundsTest, MeshRendererFollowsItsMeshAndHasAnEmptyBoxWithoutOne) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(3, 0, 0));
    GameObject* object = GameObject::Create("Object", parent->GetTransform());
    object->GetTransform()->SetLocalPosition(Vector3(0, 4, 0));
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    // The position is the world one: the parent's (3,0,0) plus the local (0,4,0).
    ExpectBox(renderer->Bounds(), {3, 4, 0}, {3, 4, 0}, "no mesh filter: an empty box where the object is");
    MeshFilter* filter = object->AddComponent<MeshFilter>();
    ExpectBox(renderer->Bounds(), {3, 4, 0}, {3, 4, 0}, "a filter without a mesh");

    const std::shared_ptr<Mesh> mesh = Wedge();
    filter->SetSharedMesh(mesh);
    ExpectBox(renderer->Bounds(), {2, 4, 0}, {4, 6, 4}, "the mesh");
    // The same mesh object is changed after it was assigned, so a box stored at SetSharedMesh time
    // would now be wrong. The new vertices span (0,0,0) to (5,0,1), which the offset (3,4,0)
    // carries to (3,4,0) and (8,4,1).
    mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {5, 0, 0}});
    mesh->RecalculateBounds();
    ExpectBox(renderer->Bounds(), {3, 4, 0}, {8, 4, 1}, "the mesh as it is now");
    // Moving only the parent must also show in the child's box, so the transform is read afresh as
    // well.
    parent->GetTransform()->SetPosition(Vector3(0, 0, 0));
    ExpectBox(renderer->Bounds(), {0, 4, 0}, {5, 4, 1}, "where the object is now");
}

TEST_F(RendererBoundsTest, OtherRenderersWithNothingToDrawGiveAnEmptyBoxAtTheirPosition) {
    GameObject* object = GameObject::Create("Object");
    object->GetTransform()->SetPosition(Vector3(-2, 7, 1));
    // Three renderers share one object, and the index in a failure tells which it was: 0 for the
    // plain one, 1 for the line, 2 for the particles.
    const std::vector<Renderer*> renderers = {object->AddComponent<PlainRenderer>(),
                                              object->AddComponent<LineRenderer>(),
                                              object->AddComponent<ParticleSystem>()};
    for (size_t i = 0; i < renderers.size(); ++i) {
        const Bounds box = renderers[i]->Bounds();
        EXPECT_TRUE(box.center == Vector3(-2, 7, 1)) << i;
        EXPECT_TRUE(box.extents == Vector3::Zero()) << i;
    }
}

TEST_F(RendererBoundsTest, LineRendererSpansItsPointsGrownByTheWiderEnd) {
    GameObject* object = GameObject::Create("Line");
    object->GetTransform()->SetPosition(Vector3(10, 0, 0));
    object->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    LineRenderer* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {4, 2, 0}, {1, -1, 3}});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.6f);

    // World-space points ignore the transform; the ribbon reaches half the width to each side.
    ExpectBox(line->Bounds(), {-0.3f, -1.3f, -0.3f}, {4.3f, 2.3f, 3.3f}, "world space");
    line->SetUseWorldSpace(false);
    // The points are now scaled by 2 and moved by 10, so x spans 10 to 18. The margin is still 0.3
    // and not 0.6: the width is in world units and does not follow the object's scale.
    ExpectBox(line->Bounds(), {9.7f, -2.3f, -0.3f}, {18.3f, 4.3f, 6.3f}, "the object's space");
    line->SetPositions({{1, 1, 1}});
    line->SetStartWidth(0.0f);
    line->SetEndWidth(0.0f);
    // With no width and one point the box shrinks to that point, 2 * (1,1,1) + (10,0,0) =
    // (12,2,2).
    ExpectBox(line->Bounds(), {12, 2, 2}, {12, 2, 2}, "a single point");

    // Whichever way the ribbon turns to a camera, it stays inside.
    line->SetPositions({{0, 0, 0}, {3, 1, 0}, {3, 1, 4}, {-2, 3, 2}});
    line->SetStartWidth(1.5f);
    line->SetEndWidth(0.25f);
    for (bool worldSpace : {true, false}) {
        line->SetUseWorldSpace(worldSpace);
        // The ribbon turns with the eye and the reported box does not, so one box has to hold the
        // ribbon from above, from the sides and from below.
        for (Vector3 eye : {Vector3(0, 30, 0), Vector3(25, 2, -10), Vector3(-8, -6, 20), Vector3(15, 1, 2)}) {
            std::vector<Renderable> drawn;
            line->CollectDraws(ViewFrom(eye, Vector3(5, 1, 2)), drawn);
            // Asserted because drawn[0] is read next.
            ASSERT_EQ(drawn.size(), 1u);
            ExpectContains(line->Bounds(), drawn[0].WorldBounds, worldSpace ? "world ribbon" : "local ribbon");
        }
    }
}

TEST_F(RendererBoundsTest, ParticleSystemSpansItsParticlesWithRoomForTheirQuads) {
    GameObject* object = GameObject::Create("Sparks");
    object->GetTransform()->SetPosition(Vector3(0, 10, 0));
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    // Keeps the system from emitting particles of its own, so the box depends only on the two
    // added by hand.
    system->Stop();
    EmitParams p;
    p.StartLifetime = 100.0f;
    p.Position = Vector3(0, 0, 0);
    p.StartSize = 1.0f;
    system->Emit(p, 1);
    p.Position = Vector3(4, 0, 0);
    p.StartSize = 2.0f;
    system->Emit(p, 1);
    ASSERT_EQ(system->ParticleCount(), 2);

    // Half a quad's diagonal around each centre: 0.7071 for size 1, 1.4142 for size 2.
    ExpectBox(system->Bounds(), {-0.7071f, 8.5858f, -1.4142f}, {5.4142f, 11.4142f, 1.4142f}, "local space");
    // Changing the space does not convert the stored positions. The same numbers are now read as
    // world positions, so y is centred on 0 and no longer on 10.
    system->SetSpace(SimulationSpace::World);
    ExpectBox(system->Bounds(), {-0.7071f, -1.4142f, -1.4142f}, {5.4142f, 1.4142f, 1.4142f},
              "world space ignores the transform");

    // Whatever the camera, mode and each particle's turn, every drawn quad stays inside.
    Random::InitState(7);
    std::vector<Particle> particles;
    // The generator was seeded just before, so every run gets the same 12 particles, at most 5
    // units from the origin on positions and turned freely about all three axes.
    for (int i = 0; i < 12; ++i) {
        Particle particle;
        particle.Position = Random::InsideUnitSphere() * 5.0f;
        particle.Rotation3D = Vector3(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
        particle.StartSize = Random::Range(0.2f, 2.0f);
        // Needed for the particle to survive, as SetParticles drops those with no lifetime left.
        particle.RemainingLifetime = 100.0f;
        particles.push_back(particle);
    }
    system->SetParticles(particles);
    // An uneven scale together with a rotation is the hard case for local space, because the
    // offsets of a quad may be stretched differently along each axis. In world space the same
    // transform must have no effect on the box.
    object->GetTransform()->SetLocalScale(Vector3(3, 1, 0.5f));
    object->GetTransform()->SetRotation(Quaternion::Euler(20, 40, 0));
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        system->SetSpace(space);
        for (ParticleRenderMode mode : {ParticleRenderMode::Billboard, ParticleRenderMode::Oriented}) {
            system->SetRenderMode(mode);
            // The first eye looks straight down on the object and the other two look from the
            // sides. With two spaces and two modes this makes 12 combinations.
            for (Vector3 eye : {Vector3(0, 40, 0), Vector3(30, 10, -20), Vector3(-15, 5, 25)}) {
                std::vector<Renderable> drawn;
                system->CollectDraws(ViewFrom(eye, Vector3(0, 10, 0)), drawn);
                ASSERT_EQ(drawn.size(), 1u);
                // The label names the space and the mode, which the loop variables alone would not
                // show in a failure.
                ExpectContains(system->Bounds(), drawn[0].WorldBounds,
                               std::string(space == SimulationSpace::Local ? "local" : "world") +
                                   (mode == ParticleRenderMode::Billboard ? " sprites" : " oriented quads"));
            }
        }
    }
}

}  // namespace
}  // namespace qv
