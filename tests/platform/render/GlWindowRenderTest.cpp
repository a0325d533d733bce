// Draws one small scene through the OpenGL device into a hidden window and checks the picture by
// simple statistics. The drawing runs in a child process: a driver fault there fails the test instead
// of ending the test program, and the child leaves with _exit so that the GL driver's own allocations
// (which leak checking cannot attribute) are not reported as ours.
#if __has_include(<SDL.h>)
#include <SDL.h>
// Marks that the SDL header was found. Without it the texture, window and drawing helpers are left
// out and the tests each consist of a FAIL, so a build without SDL is reported as a failure and
// not as a silent pass.
#define QV_TEST_HAS_SDL 1
#endif

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/SceneRenderer.h"
#include "platform/math/Quaternion.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/LineRibbon.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "tests/platform/render/RenderTestMeshes.h"

namespace qv {
namespace {

// The window, the cameras' pixel rectangles and the saved picture all use this size. The parent
// projects world points with the same camera and reads those pixels, so the sizes have to stay
// equal.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// The two colours are about 0.4 apart, far more than the 0.03 allowed in the sky check, so fog
// spreading over the cleared background would be noticed.
const Color SKY(0.45f, 0.65f, 0.92f, 1.0f);
const Color FOG(0.80f, 0.84f, 0.88f, 1.0f);

// Where the scene's parts are, shared by the drawing child and the checking parent.
struct Layout {
    CameraView Camera;
    // Half the cube's size equals its centre's height, so it stands on the ground at y = 0, with
    // its front face at z = 3.
    Vector3 CubeCenter{-1.6f, 1.0f, 4.0f};
    float CubeSize = 2.0f;
    Vector3 SignCenter{2.6f, 1.6f, 3.0f};
    float SignHalf = 0.8f;
    // The glass hangs in front of the cube's face and covers its right edge as seen from the
    // camera. One sample through it can therefore hit the cube and another the ground.
    Vector3 GlassCenter{-0.1f, 0.9f, 2.2f};
    float GlassHalf = 0.7f;
    std::vector<Vector3> LinePoints{{-3.5f, 3.9f, 6.0f}, {0.0f, 4.5f, 6.0f}, {3.5f, 3.9f, 6.0f}};
    std::vector<Vector3> ParticlePositions{{-4.5f, 2.6f, 7.0f}, {-3.7f, 3.0f, 7.0f}, {-2.9f, 2.5f, 7.0f}};
    Vector3 DecalCenter{1.2f, 0.0f, 1.2f};
    float DecalSize = 0.8f;
    // The pond lies slightly above the ground plane, so the two surfaces do not compete for the
    // same depth.
    Vector3 PondCenter{-3.2f, 0.05f, 0.6f};
    float PondHalf = 1.2f;
    // Measured along the view direction this point is about 5.5 away, before the fog starts at 8,
    // and the next one is about 47.7 away, past the fog's end at 45. The ground quad reaches to z
    // = 50, so both points are on it.
    Vector3 NearGround{0.6f, 0.0f, -1.0f};
    Vector3 FarGround{0.0f, 0.0f, 42.0f};

    Layout() {
        Camera.Position = Vector3(0.0f, 3.0f, -6.0f);
        // The direction is taken from the camera's position, so the position has to be set first.
        Camera.Rotation = Quaternion::LookRotation(Vector3(0.0f, 1.0f, 4.0f) - Camera.Position);
        Camera.FieldOfView = 60.0f;
        Camera.NearClip = 0.3f;
        Camera.FarClip = 200.0f;
        Camera.PixelRect = Rect(0, 0, WIDTH, HEIGHT);
    }
};

#ifdef QV_TEST_HAS_SDL

std::shared_ptr<Texture> SoftDot(int size) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Takes the pixel's centre to the range -1 to 1, so that the dot is symmetric: with a
            // size of 32, column 0 gives 0.5 / 32 * 2 - 1 = -0.97 and column 31 gives 0.97.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float a = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            // The factor of 400 is capped at 255, so the dot is solid up to a radius of about 0.36
            // and then fades to nothing at radius 1. The solid middle is what the particle check
            // samples.
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<uint8_t>(std::fmin(255.0f, a * 400.0f))});
        }
    }
    return std::make_shared<Texture>(size, size, pixels, "dot");
}

std::shared_ptr<Texture> Ring(int size) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opaque between the radii 0.55 and 0.95 and fully clear elsewhere. The hole lets the
            // ground show through, and the decal test looks at both the band and the hole.
            const uint8_t a = r < 0.95f && r > 0.55f ? 255 : 0;
            pixels.insert(pixels.end(), {255, 255, 255, a});
        }
    }
    auto texture = std::make_shared<Texture>(size, size, pixels, "ring");
    // The outermost texels are past radius 0.95 and so clear. Clamping makes lookups outside the
    // texture return those, where repeating would start another ring.
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

// Top half red, bottom half blue, as authored (row 0 at the top).
std::shared_ptr<Texture> RedOverBlue() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (y < 4) pixels.insert(pixels.end(), {230, 20, 20, 255});
            else pixels.insert(pixels.end(), {20, 20, 230, 255});
        }
    auto texture = std::make_shared<Texture>(8, 8, pixels, "red-over-blue");
    // Point filtering keeps the two halves from blending where they meet, so each half of the sign
    // has one plain colour.
    texture->SetFilter(FilterMode::Point);
    return texture;
}

// A hidden window with a GL 3.3 core context, for the child process's lifetime.
struct GlWindow {
    // Both handles start as null so that the destructor can tell how far Open got.
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;

    // Returns an empty string on success and otherwise the step that failed with SDL's reason. A
    // half-finished start needs no clean-up here, since the destructor handles it.
    std::string Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("cannot start SDL video: ") + SDL_GetError();
        // SDL reads these attributes when the window and the context are created, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Window = SDL_CreateWindow("render test", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (Window == nullptr) return std::string("cannot open a window: ") + SDL_GetError();
        Context = SDL_GL_CreateContext(Window);
        if (Context == nullptr) return std::string("cannot create a GL 3.3 core context: ") + SDL_GetError();
        return "";
    }
    ~GlWindow() {
        // Torn down in the reverse of the order of creation: the context belongs to the window,
        // and the window to the video system that SDL_Quit shuts down.
        if (Context != nullptr) SDL_GL_DeleteContext(Context);
        if (Window != nullptr) SDL_DestroyWindow(Window);
        SDL_Quit();
    }
};

// Runs in the child: returns the failure, or "" when the PNG was written.
std::string DrawScene(const std::string& pngPath) {
    // Declared before the window and the device so that messages from starting them are captured
    // too.
    LogCapture log;
    GlWindow window;
    std::string error = window.Open();
    if (!error.empty()) return error;
    {
        // The device lives in an inner block so that it is destroyed while the window's GL context
        // still exists. The log is read after the block, so warnings from its destruction count as
        // well.
        std::unique_ptr<GlRenderDevice> device = GlRenderDevice::Create(error);
        if (!device) return error;
        // Has to be set before the Shader::Find calls below, which look shaders up by name.
        Shader::SetDirectory(std::string(QV_SOURCE_DIR) + "/assets/shaders");
        const Layout layout;

        auto ground = test::MakeQuad(Vector3(0, 0, 20), Vector3(20, 0, 0), Vector3(0, 0, 30), 12.0f);
        auto cube = test::MakeCube(layout.CubeSize);
        auto sign = test::MakeQuad(layout.SignCenter, Vector3(layout.SignHalf, 0, 0), Vector3(0, layout.SignHalf, 0));
        auto glass = test::MakeQuad(layout.GlassCenter, Vector3(layout.GlassHalf, 0, 0), Vector3(0, layout.GlassHalf, 0));
        auto pond = test::MakeQuad(layout.PondCenter, Vector3(layout.PondHalf, 0, 0), Vector3(0, 0, layout.PondHalf));

        Material grass(Shader::Find("Lit"), "grass");
        grass.SetMainTexture(test::MakeChecker(64, 32, Color(0.30f, 0.62f, 0.25f), Color(0.25f, 0.52f, 0.20f)));
        Material crate(Shader::Find("Lit"), "crate");
        crate.SetMainTexture(test::MakeChecker(64, 16, Color(0.85f, 0.15f, 0.1f), Color(0.95f, 0.9f, 0.85f)));
        Material signMaterial(Shader::Find("Unlit"), "sign");
        signMaterial.SetMainTexture(RedOverBlue());
        Material glassMaterial(Shader::Find("Transparent"), "glass");
        // An alpha of 0.5 lets about half of what is behind show through, which the parent checks
        // with one sample over the ground and one over the cube.
        glassMaterial.SetColor(Color(0.1f, 0.3f, 1.0f, 0.5f));
        Material water(Shader::Find("Water"), "water");
        water.SetColor(Color(0.05f, 0.35f, 0.55f, 0.85f));
        water.SetFloat("_WaveHeight", 0.05f);
        water.SetFloat("_WaveSpeed", 1.0f);
        water.SetFloat("_FoamSpeed", 0.1f);
        water.SetFloat("_FadeFoam", 0.0f);
        Material lineMaterial(Shader::Find("Line"), "line");
        Material particleMaterial(Shader::Find("Particle"), "particles");
        particleMaterial.SetMainTexture(SoftDot(32));
        Material decalMaterial(Shader::Find("Decal"), "decal");
        decalMaterial.SetMainTexture(Ring(64));
        decalMaterial.SetColor(Color(0.0f, 0.95f, 1.0f, 0.9f));

        Mesh line("line");
        // The ribbon is built for a given eye position, here the layout's camera, so the mesh
        // suits that view and would have to be rebuilt if the camera moved.
        LineRibbon::Build(layout.LinePoints, Color(1.0f, 0.95f, 0.1f), Color(1.0f, 0.55f, 0.0f), 0.3f, 0.3f,
                          layout.Camera.Position, line);
        ParticleSimulation particles;
        // World space makes the emitted positions final, which matches the identity matrix used
        // for the mesh below.
        particles.Space = SimulationSpace::World;
        for (const Vector3& p : layout.ParticlePositions) {
            EmitParams params;
            params.Position = p;
            params.Velocity = Vector3::Zero();
            params.StartSize = 0.9f;
            params.StartColor = Color(1.0f, 0.35f, 0.75f, 1.0f);
            // With no velocity and an endless lifetime the particles stay exactly where the parent
            // will look for them.
            params.StartLifetime = Mathf::Infinity;
            particles.Emit(params, 1);
        }
        Mesh particleMesh("particles");
        particles.BuildMesh(particleMesh, layout.Camera, Matrix4x4::Identity(), ParticleRenderMode::Billboard);

        // The cube is modelled around the origin and needs a matrix to place it. The other meshes
        // are already built in world coordinates and use the identity.
        const Matrix4x4 cubeMatrix = Matrix4x4::TRS(layout.CubeCenter, Quaternion::Identity(), Vector3::One());
        std::vector<Renderable> renderables;
        // Stores the addresses of the mesh and the material, so both must stay alive until the
        // last frame is drawn. They are locals of the enclosing block for that reason.
        auto add = [&](const Mesh& mesh, const Material& material, const Matrix4x4& m, int id) {
            Renderable r;
            r.MeshData = &mesh;
            r.Materials = {&material};
            r.ObjectToWorld = m;
            r.WorldBounds = TransformBounds(mesh.GetBounds(), m);
            r.ObjectId = id;
            renderables.push_back(r);
        };
        add(*ground, grass, Matrix4x4::Identity(), 1);
        add(*cube, crate, cubeMatrix, 2);
        add(*sign, signMaterial, Matrix4x4::Identity(), 3);
        add(*glass, glassMaterial, Matrix4x4::Identity(), 4);
        add(*pond, water, Matrix4x4::Identity(), 8);
        add(line, lineMaterial, Matrix4x4::Identity(), 5);
        add(particleMesh, particleMaterial, Matrix4x4::Identity(), 6);

        DecalSource decal;
        // The projector hangs 3 above the ground and looks down. With a near distance of 0.1 and a
        // far distance of 6 its box runs from y = 2.9 to y = -3, so the ground lies well inside
        // it.
        decal.Volume.Position = layout.DecalCenter + Vector3(0, 3, 0);
        decal.Volume.Rotation = Quaternion::LookRotation(Vector3::Down(), Vector3::Forward());
        decal.Volume.OrthographicSize = layout.DecalSize;
        decal.Volume.NearClip = 0.1f;
        decal.Volume.FarClip = 6.0f;
        decal.MaterialData = &decalMaterial;
        decal.ObjectId = 7;

        RenderView view;
        view.Camera = layout.Camera;
        view.ClearColor = SKY;
        view.Fog.Enabled = true;
        view.Fog.Mode = FogMode::Linear;
        view.Fog.FogColor = FOG;
        // Linear fog grows evenly between these distances: nothing up to 8, half at 26.5 and full
        // from 45 onwards.
        view.Fog.Start = 8.0f;
        view.Fog.End = 45.0f;
        view.Ambient = Color(0.35f, 0.38f, 0.45f);
        view.Light.Enabled = true;
        // Pitched down by 60 degrees, the light meets the cube's top with a cosine of about 0.87
        // and its front with about 0.47. That difference is what makes the top measurably
        // brighter.
        view.Light.Direction = Quaternion::Euler(60.0f, 20.0f, 0.0f) * Vector3::Forward();
        view.Light.LightColor = Color(1.0f, 0.96f, 0.88f);
        view.Light.Intensity = 0.9f;

        // One list serves all four passes. Its items point to the materials, so the keyword
        // changes made in the loop reach the draws without building it again.
        const DrawList draws = DrawListBuilder::Build(layout.Camera, ~0, renderables, {decal});
        // Every water variant must build; the last frame, with both keywords, is the one kept.
        Shader::SetGlobalFloat("_GAME_TIME", 1.5f);
        const bool variants[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
        // Waves are switched on the water material and scrolling through the global keywords, so
        // the four passes also cover both ways of choosing a variant.
        for (const auto& [waves, scroll] : variants) {
            if (waves) water.EnableKeyword("WATER_WAVES");
            else water.DisableKeyword("WATER_WAVES");
            if (scroll) Shader::EnableKeyword("SCROLL_WATER");
            else Shader::DisableKeyword("SCROLL_WATER");
            device->BeginFrame(WIDTH, HEIGHT);
            device->DrawView(view, draws);
            device->EndFrame();
        }
        Shader::ResetGlobals();
        FrameCapture frame;
        // Reads the frame that was ended last, which is the one with both keywords on.
        if (!device->ReadFrame(frame)) return "the frame cannot be read back";
        if (!frame.WritePng(pngPath, error)) return error;
        // Checked after all four passes, because a variant that failed in an earlier one would
        // leave no trace in the saved picture.
        if (device->FailedShaderVariants() != 0) return "a shader variant did not compile";
    }
    for (const auto& line : log.Lines()) {
        if (line.Level >= LogLevel::Warning) return "logged while drawing: " + line.Text;
    }
    return "";
}

// Runs in the child: a shader that does not compile must be logged and drawn magenta.
std::string DrawBrokenShader(const std::string& pngPath) {
    LogCapture log;
    GlWindow window;
    std::string error = window.Open();
    if (!error.empty()) return error;
    // Declared after the window, so it is destroyed first, while the GL context still exists.
    std::unique_ptr<GlRenderDevice> device = GlRenderDevice::Create(error);
    if (!device) return error;
    // Both stage sections are present, so the source can be split into stages. The fault is an
    // undeclared name in the vertex stage, which comes to light when the driver compiles it.
    auto broken = Shader::FromSource("broken-test-shader",
                                     "#ifdef VERTEX\nvoid main() { gl_Position = vec4(undefinedThing); }\n#endif\n"
                                     "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n");
    // Rules out that the source was already turned down while being parsed; the checks further
    // down would then be about a different failure.
    if (broken->IsErrorShader()) return "the test shader should parse";
    Material material(broken, "broken");
    auto quad = test::MakeQuad(Vector3(0, 0, 5), Vector3(2, 0, 0), Vector3(0, 2, 0));
    const Layout layout;
    CameraView camera;
    camera.PixelRect = Rect(0, 0, WIDTH, HEIGHT);
    Renderable r;
    r.MeshData = quad.get();
    r.Materials = {&material};
    // The quad is built in world coordinates, so its own bounds serve as the world bounds without
    // a transform.
    r.WorldBounds = quad->GetBounds();
    RenderView view;
    view.Camera = camera;
    view.ClearColor = Color::Black();
    // Two frames are drawn so that a repeated attempt to compile would show. The failure count and
    // the number of log lines must both still be 1 afterwards.
    for (int frame = 0; frame < 2; ++frame) {
        device->BeginFrame(WIDTH, HEIGHT);
        device->DrawView(view, DrawListBuilder::Build(camera, ~0, {r}, {}));
        device->EndFrame();
    }
    FrameCapture frame;
    if (!device->ReadFrame(frame)) return "the frame cannot be read back";
    if (!frame.WritePng(pngPath, error)) return error;
    if (device->FailedShaderVariants() != 1) return "the broken variant should fail once, not every frame";
    if (log.Count("does not compile") != 1) return "the failure should be logged once";
    if (!log.Contains("shader 'broken-test-shader' does not compile: vertex stage", LogLevel::Error))
        return "the log line should name the shader and the stage";
    return "";
}

// Positions of the component scene, shared by the drawing child and the checking parent.
struct ComponentScene {
    Vector3 CameraPosition{0.0f, 4.0f, -7.0f};
    Quaternion CameraRotation = Quaternion::Euler(25.0f, 0.0f, 0.0f);
    // With a side of 1 the cube stands on the ground box, whose top is at y = 0. The marker below
    // lies on that same surface.
    Vector3 Cube{-1.5f, 0.5f, 1.0f};
    Vector3 Marker{1.5f, 0.0f, 0.5f};
    Vector3 Spark{0.0f, 2.5f, 2.0f};
    std::vector<Vector3> Line{{-2.0f, 1.5f, -1.0f}, {2.0f, 1.5f, -1.0f}};

    // Rebuilds in the parent the view that the Camera component has in the child. Position,
    // rotation, field of view and pixel rectangle must match the component, or the checks read the
    // wrong pixels. The clip distances do not change where a point lands on the screen.
    CameraView View() const {
        CameraView view;
        view.Position = CameraPosition;
        view.Rotation = CameraRotation;
        view.FieldOfView = 50.0f;
        view.NearClip = 0.3f;
        view.FarClip = 1000.0f;
        view.PixelRect = Rect(0, 0, WIDTH, HEIGHT);
        return view;
    }
};

// Runs in the child: the same renderer driven by scene objects through the engine's render hook.
std::string DrawComponentScene(const std::string& pngPath) {
    LogCapture log;
    GlWindow window;
    std::string error = window.Open();
    if (!error.empty()) return error;
    {
        std::unique_ptr<GlRenderDevice> device = GlRenderDevice::Create(error);
        if (!device) return error;
        // Clears any objects the forked process inherited from its parent, so that the scene holds
        // just what is created below.
        Engine::Reset();
        Screen::SetSize(WIDTH, HEIGHT);
        Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
        // The renderer is given the device by reference, so the hook has to be taken out again
        // before the device is destroyed at the end of this block.
        InstallRenderer(*device);
        const ComponentScene layout;
        {
            GameObject* object = GameObject::Create("camera");
            object->GetTransform()->SetPositionAndRotation(layout.CameraPosition, layout.CameraRotation);
            Camera* camera = object->AddComponent<Camera>();
            camera->SetFieldOfView(50.0f);
            // The parent expects this same colour at the top of the picture.
            camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.15f));
        }
        {
            GameObject* object = GameObject::Create("sun");
            object->GetTransform()->SetRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
            object->AddComponent<Light>();
        }
        // One material is shared by the ground and the cube, so that the scene shows whether
        // changing one renderer's colour leaves the other alone.
        auto grey = std::make_shared<Material>(Shader::Find("Lit"), "grey");
        grey->SetColor(Color(0.6f, 0.6f, 0.6f));
        auto addBox = [&](const char* name, Vector3 position, Vector3 scale) {
            GameObject* object = GameObject::Create(name);
            object->GetTransform()->SetPosition(position);
            object->GetTransform()->SetLocalScale(scale);
            object->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeCube(1.0f));
            MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
            renderer->SetSharedMaterial(grey);
            return renderer;
        };
        // Scaled to a height of 1 and centred at y = -0.5, the box has its top at y = 0. It spans
        // x from -10 to 10 and z from -5 to 15.
        addBox("ground", Vector3(0, -0.5f, 5), Vector3(20, 1, 20));
        // GetMaterial is expected to give this renderer its own copy, so the red stays off the
        // ground; the parent checks both colours.
        addBox("cube", layout.Cube, Vector3::One())->GetMaterial()->SetColor(Color(0.9f, 0.1f, 0.1f));
        {
            GameObject* object = GameObject::Create("marker");
            object->GetTransform()->SetPositionAndRotation(layout.Marker + Vector3(0, 2, 0),
                                                            Quaternion::Euler(90, 0, 0));
            Projector* projector = object->AddComponent<Projector>();
            projector->SetOrthographicSize(0.6f);
            // From 2 above the ground the projector reaches 5 down, past the surface it has to
            // mark. No material is set, so the default one is used and tinted by the colour below.
            projector->SetFarClipPlane(5.0f);
            projector->SetColor(Color(1.0f, 0.9f, 0.0f));
        }
        {
            GameObject* object = GameObject::Create("line");
            LineRenderer* line = object->AddComponent<LineRenderer>();
            line->SetPositions(layout.Line);
            line->SetStartWidth(0.25f);
            line->SetEndWidth(0.25f);
            line->SetStartColor(Color(0.2f, 1.0f, 0.2f));
            line->SetEndColor(Color(0.2f, 1.0f, 0.2f));
        }
        {
            GameObject* object = GameObject::Create("sparks");
            object->GetTransform()->SetPosition(layout.Spark);
            ParticleSystem* fx = object->AddComponent<ParticleSystem>();
            // Automatic emission is off, so the single particle emitted by hand below is the one
            // that gets drawn.
            fx->SetEmissionEnabled(false);
            fx->SetStartSize(0.8f);
            fx->SetStartColor(Color(0.3f, 0.6f, 1.0f));
            EmitParams spark;
            // The position is relative to the object, which already stands at the spark's place,
            // so zero puts the particle exactly there.
            spark.Position = Vector3::Zero();
            spark.Velocity = Vector3::Zero();
            spark.StartLifetime = Mathf::Infinity;
            fx->Emit(spark, 1);
        }
        // One frame of a sixtieth of a second, during which the engine calls the installed hook
        // and the scene is drawn. The frame is read back afterwards.
        Engine::RunFrame(1.0 / 60.0, 1.0 / 60.0);
        FrameCapture frame;
        if (!device->ReadFrame(frame)) return "the frame cannot be read back";
        if (!frame.WritePng(pngPath, error)) return error;
        // The objects and the hook go while the device is still alive, since the hook refers to
        // it.
        Engine::Reset();
        Engine::SetRenderHook(nullptr);
    }
    for (const auto& line : log.Lines()) {
        if (line.Level >= LogLevel::Warning) return "logged while drawing: " + line.Text;
    }
    return "";
}

// Runs `draw` in a child process and returns its failure ("" on success).
template <typename Draw>
std::string RunInChild(Draw draw) {
    int fds[2];
    if (pipe(fds) != 0) return "cannot make a pipe";
    // The child gets a copy of this process's memory, so the draw callable and what it captures by
    // reference stay usable there. Changes it makes do not reach the parent, which is why the
    // failure text travels through the pipe.
    const pid_t child = fork();
    if (child < 0) return "cannot start the drawing process";
    if (child == 0) {
        close(fds[0]);
        const std::string failure = draw();
        if (!failure.empty()) {
            ssize_t written = write(fds[1], failure.data(), failure.size());
            (void)written;
        }
        close(fds[1]);
        // By now draw() has returned, so its own locals, such as the window, have been destroyed.
        // What _exit skips is the clean-up at process end, including static destructors inherited
        // from the test program.
        _exit(failure.empty() ? 0 : 1);
    }
    // The parent must close its copy of the write end, or the read loop below would never see the
    // end of the data and would wait forever.
    close(fds[1]);
    std::string failure;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof(buffer))) > 0) failure.append(buffer, static_cast<size_t>(got));
    // The pipe is read to its end before waiting for the child. In the opposite order, a message
    // larger than the pipe's buffer would block the child in write while the parent waited for it
    // to exit.
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal may not have written anything, so this case is reported from the
    // status, ahead of whatever text arrived.
    if (!WIFEXITED(status)) {
        return "the drawing process died (signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0) + ")";
    }
    // Covers a child that ended with an error code but sent no text, for instance because a
    // library called exit itself; an empty string would otherwise read as success.
    if (WEXITSTATUS(status) != 0 && failure.empty()) return "the drawing process failed without a reason";
    return failure;
}

std::string PngPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "render-tests";
    std::filesystem::create_directories(dir);
    const std::string png = (dir / name).string();
    // Removes the picture of an earlier run, so that the checks cannot pass on an old file when
    // nothing new was written.
    std::filesystem::remove(png);
    return png;
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    // An empty variable counts as no display, the same as one that is not set.
    return display != nullptr && display[0] != '\0';
}

struct Picture {
    int Width = 0, Height = 0;
    // Four bytes per pixel, red first, with the top row first.
    std::vector<uint8_t> Pixels;

    // The mean colour (0..1) of the square of half-size r around the screen point (y up).
    Color Mean(Vector3 screen, int r = 2) const {
        const int cx = static_cast<int>(std::lround(screen.x));
        // Screen points count y from the bottom while the rows count from the top: in a picture
        // 360 high, y = 350 becomes row 9.
        const int cy = Height - 1 - static_cast<int>(std::lround(screen.y));
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                // Pixels outside the picture are skipped and not counted, so the mean near an edge
                // is taken over those that exist. With r = 2 a full square has 25.
                if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
                const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
                for (int k = 0; k < 3; ++k) sum[k] += Pixels[i + static_cast<size_t>(k)] / 255.0;
                ++n;
            }
        // A point wholly outside the picture gives black with alpha 0 and avoids a division by
        // zero. A mean of real pixels has alpha 1.
        if (n == 0) return Color(0, 0, 0, 0);
        return Color(float(sum[0] / n), float(sum[1] / n), float(sum[2] / n), 1.0f);
    }
    // How many pixels inside the square of half-size r satisfy the test.
    template <typename Test>
    int Count(Vector3 screen, int r, Test test) const {
        const int cx = static_cast<int>(std::lround(screen.x));
        const int cy = Height - 1 - static_cast<int>(std::lround(screen.y));
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                // Because outside pixels are skipped, a square larger than the picture simply
                // covers all of it.
                if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
                const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
                if (test(Pixels[i], Pixels[i + 1], Pixels[i + 2])) ++n;
            }
        return n;
    }
};

// Straight-line distance over red, green and blue, ignoring alpha: 0 for equal colours and about
// 1.73 between black and white.
float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

std::string Describe(Color c) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return text;
}

Picture LoadPicture(const std::string& png) {
    Picture picture;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, which the pixel arithmetic in
    // Picture depends on.
    unsigned char* data = stbi_load(png.c_str(), &picture.Width, &picture.Height, &channels, 4);
    if (data == nullptr) return picture;
    picture.Pixels.assign(data, data + static_cast<size_t>(picture.Width) * picture.Height * 4);
    stbi_image_free(data);
    return picture;
}

#endif

TEST(GlWindowRender, DrawsALitFoggedSceneWithGlassLineParticlesAndDecal) {
#ifndef QV_TEST_HAS_SDL
    FAIL() << "this window test needs SDL2 on the link line of platform_render_tests (qv::sdl2)";
#else
    ASSERT_TRUE(HasDisplay()) << "the window test needs an X display: run it under xvfb-run";
    const std::string png = PngPath("gl-scene.png");
    const std::string failure = RunInChild([&] { return DrawScene(png); });
    // Stops here if the child failed, so the reason shown is the child's own and not a row of
    // colour mismatches.
    ASSERT_EQ(failure, "");

    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &picture.Width, &picture.Height, &channels, 4);
    ASSERT_NE(data, nullptr) << "cannot read " << png;
    picture.Pixels.assign(data, data + static_cast<size_t>(picture.Width) * picture.Height * 4);
    stbi_image_free(data);
    ASSERT_EQ(picture.Width, WIDTH);
    ASSERT_EQ(picture.Height, HEIGHT);

    const Layout layout;
    const CameraView& cam = layout.Camera;
    auto at = [&](Vector3 world) { return cam.WorldToScreenPoint(world); };

    // Sky: the clear colour above everything.
    EXPECT_LT(Distance(picture.Mean(Vector3(20, HEIGHT - 10, 0)), SKY), 0.03f) << Describe(picture.Mean(Vector3(20, HEIGHT - 10, 0)));

    // Lit and textured cube: reddish checker overall, its top (towards the sun) brighter than its front.
    const float h = layout.CubeSize * 0.5f;
    // A half-size of 12 averages 25 by 25 pixels, enough to mix the checker's two colours; a small
    // sample could fall within a single white square.
    const Color front = picture.Mean(at(layout.CubeCenter + Vector3(0, 0, -h)), 12);
    const Color top = picture.Mean(at(layout.CubeCenter + Vector3(0, h, 0)), 4);
    EXPECT_GT(front.r, front.b + 0.15f) << Describe(front);
    EXPECT_GT(top.r + top.g + top.b, (front.r + front.g + front.b) * 1.1f) << Describe(top) << " vs " << Describe(front);

    // Texture rows as authored: red on the sign's upper half, blue on its lower half.
    const Color upper = picture.Mean(at(layout.SignCenter + Vector3(0, layout.SignHalf * 0.5f, 0)));
    const Color lower = picture.Mean(at(layout.SignCenter - Vector3(0, layout.SignHalf * 0.5f, 0)));
    // The texture's red is 230 of 255, about 0.90, and its blue there is 20, about 0.08, so the
    // limits leave room for colour differences but not for swapped rows.
    EXPECT_GT(upper.r, 0.7f) << Describe(upper);
    EXPECT_LT(upper.b, 0.25f) << Describe(upper);
    EXPECT_GT(lower.b, 0.7f) << Describe(lower);
    EXPECT_LT(lower.r, 0.25f) << Describe(lower);

    // Fog: far ground is much nearer the fog colour than near ground.
    const Color nearGround = picture.Mean(at(layout.NearGround), 3);
    const Color farGround = picture.Mean(at(layout.FarGround), 1);
    EXPECT_GT(nearGround.g, nearGround.b + 0.15f) << Describe(nearGround);
    // The limits differ because the far point should be almost pure fog, while the near one should
    // keep the ground's own green.
    EXPECT_LT(Distance(farGround, FOG), 0.12f) << Describe(farGround);
    EXPECT_GT(Distance(nearGround, FOG), 0.3f) << Describe(nearGround);

    // Glass: blue tinted, yet what is behind still shows: the green ground below, the red cube above. Opaque
    // glass would be near (0.1, 0.3, 0.9) everywhere.
    const Color throughGlass = picture.Mean(at(layout.GlassCenter + Vector3(0.3f, -0.45f, 0)), 2);
    const Color besideGlass = picture.Mean(at(layout.GlassCenter + Vector3(layout.GlassHalf + 0.3f, -0.45f, 0)), 2);
    const Color cubeThroughGlass = picture.Mean(at(layout.GlassCenter + Vector3(-0.5f, 0.2f, 0)), 2);
    EXPECT_GT(throughGlass.b, besideGlass.b + 0.15f) << Describe(throughGlass) << " vs " << Describe(besideGlass);
    EXPECT_LT(throughGlass.b, 0.8f) << Describe(throughGlass);
    EXPECT_GT(throughGlass.g, 0.35f) << Describe(throughGlass);
    EXPECT_GT(cubeThroughGlass.r, throughGlass.r + 0.1f) << Describe(cubeThroughGlass);

    // Line: yellow to orange pixels along its middle.
    const int yellow = picture.Count(at(layout.LinePoints[1]), 4, [](int r, int g, int b) {
        // At the middle point the colour is halfway along the gradient, about (255, 191, 13)
        // before a little fog, well within these limits.
        return r > 200 && g > 110 && b < 90;
    });
    EXPECT_GT(yellow, 10);

    // Particles: pink sprites.
    for (const Vector3& p : layout.ParticlePositions) {
        // The start colour is about (255, 89, 191) in bytes. The count is taken over 49 pixels, so
        // a little over a fifth of them must match.
        const int pink = picture.Count(at(p), 3, [](int r, int g, int b) { return r > 200 && b > 130 && g < 150; });
        EXPECT_GT(pink, 10) << "particle at " << p.x;
    }

    // Decal: a cyan ring on the ground, with the ground showing through its hole.
    const Vector3 ringPoint = layout.DecalCenter + Vector3(layout.DecalSize * 0.75f, 0, 0);
    const int cyan = picture.Count(at(ringPoint), 3, [](int r, int g, int b) { return r < 90 && g > 150 && b > 150; });
    EXPECT_GT(cyan, 10);
    const Color hole = picture.Mean(at(layout.DecalCenter), 1);
    // The decal's cyan has slightly more blue than green, so clearly more green than blue here
    // means the ground itself is visible.
    EXPECT_GT(hole.g, hole.b + 0.1f) << Describe(hole);

    // Water: a deep blue-green pond, no ground checker showing as plain green.
    const Color pond = picture.Mean(at(layout.PondCenter), 3);
    EXPECT_GT(pond.b, pond.r + 0.15f) << Describe(pond);
    EXPECT_GT(pond.b, 0.3f) << Describe(pond);

    // Nothing fell back to the error shader.
    const int magenta = picture.Count(Vector3(WIDTH / 2.0f, HEIGHT / 2.0f, 0), WIDTH, [](int r, int g, int b) {
        // The square of half-size WIDTH around the middle reaches past all the edges, so the whole
        // picture is searched for the error colour.
        return r > 240 && g < 15 && b > 240;
    });
    EXPECT_EQ(magenta, 0);
#endif
}


TEST(GlWindowRender, AShaderThatDoesNotCompileIsLoggedOnceAndDrawnMagenta) {
#ifndef QV_TEST_HAS_SDL
    FAIL() << "this window test needs SDL2 on the link line of platform_render_tests (qv::sdl2)";
#else
    ASSERT_TRUE(HasDisplay()) << "the window test needs an X display: run it under xvfb-run";
    const std::string png = PngPath("gl-broken-shader.png");
    const std::string failure = RunInChild([&] { return DrawBrokenShader(png); });
    ASSERT_EQ(failure, "");
    const Picture picture = LoadPicture(png);
    ASSERT_EQ(picture.Width, WIDTH);
    // The quad is centred straight ahead of the default camera, so the picture's middle must show
    // the error colour.
    const Color middle = picture.Mean(Vector3(WIDTH / 2.0f, HEIGHT / 2.0f, 0), 4);
    EXPECT_GT(middle.r, 0.95f) << Describe(middle);
    EXPECT_LT(middle.g, 0.05f) << Describe(middle);
    EXPECT_GT(middle.b, 0.95f) << Describe(middle);
    const Color corner = picture.Mean(Vector3(3, 3, 0), 2);
    // The corner must keep the black clear colour, which shows that the magenta is limited to the
    // object with the broken shader.
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f) << "the quad does not cover the corner";
#endif
}


TEST(GlWindowRender, SceneObjectsDrawThroughTheEnginesRenderHook) {
#ifndef QV_TEST_HAS_SDL
    FAIL() << "this window test needs SDL2 on the link line of platform_render_tests (qv::sdl2)";
#else
    ASSERT_TRUE(HasDisplay()) << "the window test needs an X display: run it under xvfb-run";
    const std::string png = PngPath("gl-components.png");
    const std::string failure = RunInChild([&] { return DrawComponentScene(png); });
    ASSERT_EQ(failure, "");
    const Picture picture = LoadPicture(png);
    ASSERT_EQ(picture.Width, WIDTH);
    const ComponentScene layout;
    const CameraView camera = layout.View();
    auto at = [&](Vector3 world) { return camera.WorldToScreenPoint(world); };

    // Pitched down by 25 degrees with a 50 degree field of view, the camera's top edge looks
    // level, while the ground's far edge lies about 10 degrees lower. The strip between them shows
    // the background.
    const Color sky = picture.Mean(Vector3(WIDTH / 2.0f, HEIGHT - 5.0f, 0), 2);
    EXPECT_LT(Distance(sky, Color(0.1f, 0.1f, 0.15f)), 0.03f) << Describe(sky);
    // The offset of half a side moves the sample to the middle of the face turned to the camera.
    const Color cube = picture.Mean(at(layout.Cube + Vector3(0, 0, -0.5f)), 4);
    EXPECT_GT(cube.r, cube.g + 0.2f) << "the cube's own red copy: " << Describe(cube);
    const Color ground = picture.Mean(at(Vector3(0, 0, 4)), 3);
    // Red and green stay close for grey under near-white light; the cube's red leaking into the
    // shared material would pull them apart.
    EXPECT_LT(std::fabs(ground.r - ground.g), 0.05f) << "the shared grey stayed grey: " << Describe(ground);
    EXPECT_GT(ground.r, 0.2f) << Describe(ground);
    const Color marker = picture.Mean(at(layout.Marker), 1);
    EXPECT_GT(marker.r, 0.6f) << Describe(marker);
    EXPECT_GT(marker.g, 0.55f) << Describe(marker);
    EXPECT_LT(marker.b, marker.g - 0.3f) << "the default soft dot in the projector's yellow: " << Describe(marker);
    // Half of each end point gives the line's middle, (0, 1.5, -1).
    const Color line = picture.Mean(at(layout.Line[0] * 0.5f + layout.Line[1] * 0.5f), 1);
    EXPECT_GT(line.g, line.r + 0.4f) << Describe(line);
    const Color spark = picture.Mean(at(layout.Spark), 1);
    // The start colour has blue 0.7 above red, so a margin of 0.3 still holds if some background
    // shows through.
    EXPECT_GT(spark.b, spark.r + 0.3f) << Describe(spark);
#endif
}

}  // namespace
}  // namespace qv
