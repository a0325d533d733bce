#pragma once

namespace qv {

class RenderDevice;

// Draws the loaded scenes: every enabled camera in Depth order sees the active renderers and
// projectors of its culling mask, lit by the first enabled Light and by RenderSettings.
class SceneRenderer {
public:
    // One frame into the device, sized from Screen.
    static void RenderFrame(RenderDevice& device);
};

// Makes the engine draw every frame through `device` (Engine::SetRenderHook), and points Shader::Find
// at the application's assets folder. The device must outlive the engine's use of the hook.
void InstallRenderer(RenderDevice& device);

}  // namespace qv
