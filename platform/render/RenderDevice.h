#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/RenderView.h"

namespace qv {

// What draws pictures: OpenGL in a window, or a recorder in headless runs. A frame is BeginFrame, one
// DrawView per camera (in camera order), EndFrame.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The size in pixels of what is drawn into this frame.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawView(const RenderView& view, const DrawList& draws) = 0;
    virtual void EndFrame() = 0;
    // The last frame drawn, rows from the top. False when nothing can be read.
    virtual bool ReadFrame(FrameCapture& frame) = 0;

    int TargetWidth() const { return _width; }
    int TargetHeight() const { return _height; }

protected:
    int _width = 0;
    int _height = 0;
};

}  // namespace qv
