/*
 * Turns the loaded scenes into one frame on a device. The scene content is gathered once; then for
 * each camera a RenderView is filled, the renderers add their draws for it, and the list from
 * DrawListBuilder goes to DrawView. BeginFrame and EndFrame enclose the views, even when there is
 * no camera. InstallRenderer puts this behind the engine's render hook.
 */
#include "platform/render/SceneRenderer.h"

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"

namespace qv {

namespace {

// Non-owning pointers, collected anew for each frame and dropped at its end.
struct SceneContent {
    std::vector<Camera*> Cameras;
    std::vector<Renderer*> Renderers;
    std::vector<Projector*> Projectors;
    Light* Sun = nullptr;
};

SceneContent Gather() {
    SceneContent content;
    VisitComponentsInLoadedScenes(false, [&](Component& component) {
        if (auto* renderer = dynamic_cast<Renderer*>(&component)) {
            if (renderer->IsActiveAndEnabled()) content.Renderers.push_back(renderer);
        } else if (auto* projector = dynamic_cast<Projector*>(&component)) {
            if (projector->IsActiveAndEnabled()) content.Projectors.push_back(projector);
        } else if (auto* light = dynamic_cast<Light*>(&component)) {
            // The null check keeps the first active light met; without one, Sun stays null and the
            // view's Light stays disabled.
            if (content.Sun == nullptr && light->IsActiveAndEnabled()) content.Sun = light;
        }
        return false;
    });
    content.Cameras = Camera::AllCameras();
    return content;
}

}  // namespace

void SceneRenderer::RenderFrame(RenderDevice& device) {
    SceneContent content = Gather();
    device.BeginFrame(Screen::Width(), Screen::Height());

    // Decals are asked for without a camera, so one list serves all views of the frame.
    std::vector<DecalSource> decals;
    for (Projector* projector : content.Projectors) decals.push_back(projector->Decal());

    for (Camera* camera : content.Cameras) {
        RenderView view;
        view.Camera = camera->View();
        view.Clear = camera->ClearFlags();
        view.ClearColor = camera->BackgroundColor();
        view.TakeSceneSettings();
        if (content.Sun != nullptr) {
            view.Light.Enabled = true;
            view.Light.Direction = content.Sun->GetTransform()->Forward();
            view.Light.LightColor = content.Sun->LightColor();
            view.Light.Intensity = content.Sun->Intensity();
        }
        // Camera-facing geometry is rebuilt for each camera, and drawn before the next one rebuilds it.
        std::vector<Renderable> renderables;
        for (Renderer* renderer : content.Renderers) renderer->CollectDraws(view.Camera, renderables);
        device.DrawView(view, DrawListBuilder::Build(view.Camera, camera->CullingMask(), renderables, decals));
    }
    device.EndFrame();
}

void InstallRenderer(RenderDevice& device) {
    // An assets folder of "/game" gives "/game/shaders"; with an empty one, Shader keeps its
    // current directory.
    if (!Application::AssetsDir().empty()) Shader::SetDirectory(Application::AssetsDir() + "/shaders");
    RenderDevice* target = &device;
    Engine::SetRenderHook([target] { SceneRenderer::RenderFrame(*target); });
}

}  // namespace qv
