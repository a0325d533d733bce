#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResource.h"

namespace qv {

// Draws with OpenGL 3.3 core into the framebuffer of the context that is current. Meshes, textures and
// shader variants are uploaded on first use and again when they change; GPU copies of resources that
// died are freed at the next frame. A shader variant that does not compile is logged once and drawn
// with the magenta error shader.
class GlRenderDevice : public RenderDevice, public ResourceReleaseListener {
public:
    // Needs a current OpenGL 3.3 (or later) core context; gives nullptr and the reason otherwise.
    static std::unique_ptr<GlRenderDevice> Create(std::string& error);
    // Frees the GPU objects: destroy the device while its context is still current.
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    void BeginFrame(int width, int height) override;
    void DrawView(const RenderView& view, const DrawList& draws) override;
    void EndFrame() override;
    // Reads the back buffer: call before the window presents it.
    bool ReadFrame(FrameCapture& frame) override;

    void OnResourceReleased(uint64_t id) override;

    // How many shader variants failed to compile or link so far.
    int FailedShaderVariants() const;

private:
    GlRenderDevice();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qv
