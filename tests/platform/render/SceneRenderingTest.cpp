/*
 * Runs whole engine frames against a recording render device and checks what each camera view was
 * asked to draw. A test builds game objects through the fixture's helpers, calls RunFrames, then
 * reads the views and draws the device noted, matching them to objects by instance id. The device
 * describes the newest frame, so a test changes some state, runs another frame and reads again.
 * The engine, render settings and shader directory are process-wide, so the fixture resets the
 * first two around each test and sets the directory before loading its material.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "tests/platform/render/RenderTestMeshes.h"

namespace qv {
namespace {

class SceneRenderingTest : public ::testing::Test {
protected:
    // The shader directory must be set before Shader::Find looks for Lit, and the renderer is
    // installed after Engine::Reset so that it attaches to the freshly reset engine.
    void SetUp() override {
        Engine::Reset();
        RenderSettings::Reset();
        Screen::SetSize(800, 600);
        Shader::SetDirectory(std::string(QV_SOURCE_DIR) + "/assets/shaders");
        InstallRenderer(_device);
        _lit = std::make_shared<Material>(Shader::Find("Lit"), "lit");
    }
    // Clears the render hook while _device still exists; the device is a fixture member and is
    // destroyed after TearDown.
    void TearDown() override {
        Engine::Reset();
        Engine::SetRenderHook(nullptr);
        RenderSettings::Reset();
    }

    // Steps the engine count times by delta seconds. _now keeps adding up across calls, so a
    // second call in the same test continues the clock instead of starting from zero.
    void RunFrames(int count, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            _now += delta;
            Engine::RunFrame(delta, _now);
        }
    }

    // The identity rotation looks along +z, so a camera at z = -10 faces objects near the origin.
    Camera* MakeCamera(const std::string& name, Vector3 position, Quaternion rotation = Quaternion::Identity()) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        return object->AddComponent<Camera>();
    }

    // Cubes share _cube and _lit until a test swaps the material. The default layer 0 is bit 1 <<
    // 0 in a layer mask.
    MeshRenderer* MakeCube(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(_cube);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(_lit);
        return renderer;
    }

    // Draws carry the game object's id, not the component's, so a renderer, line, projector or
    // particle system is looked up through its owner.
    static uint64_t Id(Component* c) { return c->GetGameObject()->InstanceId(); }

    // Keeps the draw order, so comparing the result with a vector checks order as well as content.
    // at() throws for a view that was not recorded.
    std::vector<uint64_t> DrawnBy(size_t view) const {
        std::vector<uint64_t> ids;
        for (const auto& draw : _device.Views().at(view).Draws) ids.push_back(draw.ObjectId);
        return ids;
    }

    NullRenderDevice _device;
    std::shared_ptr<Mesh> _cube = test::MakeCube(1.0f);
    // Made in SetUp rather than here because the shader directory has to be set first.
    std::shared_ptr<Material> _lit;
    double _now = 0.0;
};

// The overlay is created first but has depth 5, so it must come out as view 1, after main: depth
// decides, not creation order. The mask 1 << 5 admits layer 5 alone, and its complement admits
// every other layer.
TEST_F(SceneRenderingTest, EveryEnabledCameraDrawsInDepthOrderWhatItsMaskAndViewVolumeLetThrough) {
    Camera* overlay = MakeCamera("overlay", Vector3(0, 0, -10));
    overlay->SetDepth(5);
    overlay->SetCullingMask(1 << 5);
    overlay->SetClearFlags(ClearMode::DepthOnly);
    Camera* main = MakeCamera("main", Vector3(0, 0, -10));
    main->SetCullingMask(~(1 << 5));
    Camera* off = MakeCamera("off", Vector3(0, 0, -10));
    off->SetEnabled(false);

    // Each cube has one reason to be drawn or skipped: behind sits at z = -30, at the back of
    // cameras that stand at z = -10 and look along +z; ui is on layer 5; the last two are switched
    // off, one by object and one by component.
    MeshRenderer* ahead = MakeCube("ahead", Vector3(0, 0, 0));
    MeshRenderer* behind = MakeCube("behind", Vector3(0, 0, -30));
    MeshRenderer* ui = MakeCube("ui", Vector3(1, 0, 0), 5);
    MeshRenderer* hidden = MakeCube("hidden", Vector3(-1, 0, 0));
    hidden->GetGameObject()->SetActive(false);
    MeshRenderer* disabled = MakeCube("disabled", Vector3(0, 1, 0));
    disabled->SetEnabled(false);

    RunFrames(1);
    ASSERT_EQ(_device.FramesDrawn(), 1);
    ASSERT_EQ(_device.Views().size(), 2u);
    EXPECT_EQ(DrawnBy(0), std::vector<uint64_t>{Id(ahead)});
    EXPECT_EQ(DrawnBy(1), std::vector<uint64_t>{Id(ui)});
    EXPECT_EQ(_device.Views()[1].View.Clear, ClearMode::DepthOnly);
    EXPECT_FALSE(_device.WasDrawn(Id(behind)));
    // One cube in each of two views, 12 triangles per cube: 2 * 12 = 24.
    EXPECT_EQ(_device.TriangleCount(), 24u);

    hidden->GetGameObject()->SetActive(true);
    disabled->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(DrawnBy(0), (std::vector<uint64_t>{Id(ahead), Id(hidden), Id(disabled)}));
}

TEST_F(SceneRenderingTest, TheSunFogAndAmbientLightReachEveryView) {
    MakeCamera("main", Vector3(0, 0, -10));
    GameObject* sun = GameObject::Create("sun");
    // Pitching by 90 degrees turns the forward axis from +z to -y, so the light shines straight
    // down.
    sun->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
    Light* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.5f, 0.25f));
    light->SetIntensity(2.0f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(5.0f);
    RenderSettings::SetFogEndDistance(50.0f);
    RenderSettings::SetFogColor(Color::Gray());
    RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f));
    RunFrames(1);
    const RenderView& view = _device.Views().at(0).View;
    ASSERT_TRUE(view.Light.Enabled);
    EXPECT_NEAR(view.Light.Direction.y, -1.0f, 1e-5f) << "shines along the sun's forward axis";
    EXPECT_FLOAT_EQ(view.Light.Intensity, 2.0f);
    // Colour and intensity travel separately: the colour is not multiplied by the intensity of 2.
    EXPECT_EQ(view.Light.LightColor, Color(1.0f, 0.5f, 0.25f));
    EXPECT_TRUE(view.Fog.Enabled);
    EXPECT_EQ(view.Fog.Mode, FogMode::Linear);
    EXPECT_FLOAT_EQ(view.Fog.End, 50.0f);
    EXPECT_EQ(view.Ambient, Color(0.1f, 0.2f, 0.3f));

    light->SetEnabled(false);
    RunFrames(1);
    // Fetched from the device again, because the reference above was taken before this frame ran.
    EXPECT_FALSE(_device.Views().at(0).View.Light.Enabled);
}

TEST_F(SceneRenderingTest, CameraConversionsUseItsTransformAndThePartOfTheScreenItCovers) {
    Camera* camera = MakeCamera("main", Vector3(0, 2, 0), Quaternion::Euler(0, 90, 0));
    camera->SetViewportRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));  // the right half of the screen
    // Half of the 800 pixel width is 400, while the height stays 600.
    EXPECT_EQ(camera->PixelWidth(), 400);
    EXPECT_FLOAT_EQ(camera->Aspect(), 400.0f / 600.0f);
    // After the 90 degree yaw the camera looks along +x, so this point is 10 units straight ahead
    // and lands in the middle of the covered rectangle: x = 400 + 400 / 2 = 600, y = 600 / 2 =
    // 300, and z is the distance in front of the camera.
    const Vector3 screen = camera->WorldToScreenPoint(Vector3(10, 2, 0));
    EXPECT_NEAR(screen.x, 600.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 300.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    const Ray ray = camera->ScreenPointToRay(Vector3(600, 300, 0));
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-5f);
    const Vector3 above = camera->WorldToScreenPoint(Vector3(10, 3, 0));
    EXPECT_GT(above.y, 300.0f) << "screen y grows upwards";
    // Viewport coordinates are relative to the camera's own rectangle, so its centre is 0.5;
    // measured over the whole screen it would be 600 / 800 = 0.75.
    EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(10, 2, 0)).x, 0.5f, 1e-5f);

    camera->SetFieldOfView(40.0f);
    EXPECT_FLOAT_EQ(camera->View().FieldOfView, 40.0f);
    // Camera::Main goes by the tag, so an object merely named main is not found until it is
    // tagged.
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), camera);
}

// GetMaterial copies the shared material on the first call and puts the copy in the renderer's
// slot, where SharedMaterial then finds it too. Recolouring the copy therefore leaves _lit and
// cube b white.
TEST_F(SceneRenderingTest, AskingForTheMaterialGivesTheRendererItsOwnCopy) {
    MakeCamera("main", Vector3(0, 0, -10));
    MeshRenderer* a = MakeCube("a", Vector3(-1, 0, 0));
    MeshRenderer* b = MakeCube("b", Vector3(1, 0, 0));
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    Material* own = a->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, _lit.get());
    EXPECT_TRUE(a->HasOwnMaterials());
    EXPECT_EQ(a->GetMaterial(), own) << "made once";
    own->SetColor(Color::Red());
    EXPECT_EQ(_lit->GetColor(), Color::White());
    EXPECT_EQ(b->SharedMaterial()->GetColor(), Color::White());
    EXPECT_EQ(a->SharedMaterial().get(), own);

    // Assigning a shared material replaces the copy. own is a raw pointer to that copy, so it is
    // not used after this line.
    a->SetSharedMaterial(_lit);
    EXPECT_FALSE(a->HasOwnMaterials());
    EXPECT_EQ(a->SharedMaterial(), _lit);

    MeshRenderer* bare = MakeCube("bare", Vector3(0, 0, 0));
    bare->SetSharedMaterials({});
    EXPECT_EQ(bare->GetMaterial(), nullptr) << "a mesh renderer has no default look";
    RunFrames(1);
    EXPECT_FALSE(_device.WasDrawn(Id(bare)));
}

TEST_F(SceneRenderingTest, LinesAreRibbonsInWorldOrObjectSpace) {
    MakeCamera("main", Vector3(0, 0, -10));
    GameObject* object = GameObject::Create("line");
    object->GetTransform()->SetPosition(Vector3(100, 0, 0));
    LineRenderer* line = object->AddComponent<LineRenderer>();
    // Three points make two segments, and each segment is a quad of two triangles: 2 * 2 = 4.
    line->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    line->SetStartWidth(0.2f);
    RunFrames(1);
    ASSERT_TRUE(_device.WasDrawn(Id(line))) << "world space ignores the object's position";
    EXPECT_EQ(_device.TrianglesOf(Id(line)), 4u);
    // No material was set, so the line falls back to the Line shader, unlike a mesh renderer.
    EXPECT_EQ(_device.Views()[0].Draws[0].ShaderName, "Line");

    // The same points are now offset by the object's x = 100, which puts them between x = 99 and
    // 101.
    line->SetUseWorldSpace(false);
    RunFrames(1);
    EXPECT_FALSE(_device.WasDrawn(Id(line))) << "in object space it moved out of view";

    line->SetUseWorldSpace(true);
    // Shrinks the list to one point, which forms no segment. Reading index 5, past the end, gives
    // zero instead of failing.
    line->SetPositionCount(1);
    RunFrames(1);
    EXPECT_FALSE(_device.WasDrawn(Id(line))) << "one point draws nothing";
    EXPECT_EQ(line->GetPosition(5), Vector3::Zero());
}

TEST_F(SceneRenderingTest, ParticleSystemsPlayOnAwakeStepOnGameTimeAndDrawTwoTrianglesEach) {
    MakeCamera("main", Vector3(0, 0, -10));
    GameObject* object = GameObject::Create("fx");
    ParticleSystem* fx = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(fx->IsPlaying());
    fx->SetEmissionRate(30.0f);
    fx->SetStartSpeed(0.0f);
    // At 30 particles per second, 0.5 s gives 15; the tolerance of 1 allows for rounding at the
    // frame steps.
    RunFrames(30);  // half a second
    EXPECT_NEAR(fx->ParticleCount(), 15, 1);
    EXPECT_EQ(_device.TrianglesOf(Id(fx)), static_cast<size_t>(fx->ParticleCount()) * 2);

    // Emission is turned off and the old particles removed, so the count below comes from Emit
    // alone.
    fx->SetEmissionEnabled(false);
    fx->Clear();
    EmitParams tuft;
    tuft.Position = Vector3(0, 0.5f, 0);
    // An infinite lifetime carries the three particles through the 120 frames, which are 2 s, and
    // with a start speed of 0 they stay where they were placed.
    tuft.StartLifetime = Mathf::Infinity;
    tuft.Rotation3D = Vector3(5, 30, 0);
    fx->SetRenderMode(ParticleRenderMode::Oriented);
    fx->Emit(tuft, 3);
    RunFrames(120);
    EXPECT_EQ(fx->ParticleCount(), 3);
    std::vector<Particle> particles;
    fx->GetParticles(particles);
    EXPECT_EQ(particles[2].Position, Vector3(0, 0.5f, 0));

    fx->Pause();
    EXPECT_TRUE(fx->IsPaused());
    // Stop ends playback but keeps the existing particles, so the system counts as alive until
    // Clear removes them.
    fx->Stop();
    EXPECT_TRUE(fx->IsAlive()) << "its particles still live";
    fx->Clear();
    EXPECT_FALSE(fx->IsAlive());

    GameObject* quiet = GameObject::Create("quiet");
    // The object is inactive while the component is added, so play on awake can be turned off
    // before it wakes. On an active object playback has already begun when AddComponent returns,
    // as fx shows.
    quiet->SetActive(false);
    ParticleSystem* waiting = quiet->AddComponent<ParticleSystem>();
    waiting->SetPlayOnAwake(false);
    quiet->SetActive(true);
    EXPECT_TRUE(waiting->IsStopped());
}

TEST_F(SceneRenderingTest, ProjectorsDrawTheirDecalOverTheOpaqueSurfacesBelow) {
    MakeCamera("main", Vector3(0, 5, -10), Quaternion::Euler(20, 0, 0));
    MeshRenderer* ground = MakeCube("ground", Vector3(0, 0, 0));
    MeshRenderer* far = MakeCube("far", Vector3(8, 0, 0));
    GameObject* object = GameObject::Create("marker");
    // Hangs at y = 3 and looks straight down. The orthographic size of 1.5 is a half extent, so
    // the volume takes in the ground cube at x = 0 but not the far cube at x = 8.
    object->GetTransform()->SetPositionAndRotation(Vector3(0, 3, 0), Quaternion::Euler(90, 0, 0));
    Projector* projector = object->AddComponent<Projector>();
    projector->SetOrthographicSize(1.5f);
    projector->SetFarClipPlane(10.0f);
    projector->SetColor(Color(1, 1, 0, 1));
    projector->SetAlpha(0.25f);
    // SetAlpha replaces the alpha of 1 and leaves red, green and blue as they were.
    EXPECT_EQ(projector->GetColor(), Color(1, 1, 0, 0.25f));
    EXPECT_EQ(projector->GetMaterial()->GetShader()->Name(), "Decal");

    RunFrames(1);
    size_t decals = 0;
    for (const auto& draw : _device.Views()[0].Draws) {
        if (!draw.IsDecal) continue;
        ++decals;
        EXPECT_EQ(draw.ObjectId, Id(projector));
    }
    EXPECT_EQ(decals, 1u);
    EXPECT_TRUE(_device.WasDrawn(Id(far)));
    EXPECT_TRUE(_device.WasDrawn(Id(ground)));

    // A set bit excludes that layer. Both cubes are on layer 0, so no surface is left to receive
    // the decal.
    projector->SetIgnoreLayers(1 << 0);
    RunFrames(1);
    EXPECT_FALSE(_device.WasDrawn(Id(projector)));
}

}  // namespace
}  // namespace qv
