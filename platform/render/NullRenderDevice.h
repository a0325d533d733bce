#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace qv {

// Draws nothing and remembers what would have been drawn, so that headless runs and tests can ask what
// a camera saw.
class NullRenderDevice : public RenderDevice {
public:
    struct RecordedDraw {
        uint64_t ObjectId = 0;
        std::string MeshName;
        std::string MaterialName;
        std::string ShaderName;
        size_t Triangles = 0;
        int Queue = 0;
        bool IsDecal = false;
    };
    struct RecordedView {
        RenderView View;
        std::vector<RecordedDraw> Draws;
    };

    void BeginFrame(int width, int height) override;
    void DrawView(const RenderView& view, const DrawList& draws) override;
    void EndFrame() override;
    // A frame of the first camera's clear colour (or black).
    bool ReadFrame(FrameCapture& frame) override;

    // The views of the last frame begun, in drawing order.
    const std::vector<RecordedView>& Views() const { return _views; }
    int FramesDrawn() const { return _framesDrawn; }
    bool WasDrawn(uint64_t objectId) const;
    size_t DrawCount() const;
    size_t TriangleCount() const;
    size_t TrianglesOf(uint64_t objectId) const;

private:
    std::vector<RecordedView> _views;
    Color _clearColor = Color::Black();
    bool _hasClearColor = false;
    int _framesDrawn = 0;
};

}  // namespace qv
