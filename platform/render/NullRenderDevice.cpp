/*
 * Turns each drawn view into plain records of names, triangle counts and flags, then answers
 * queries by walking those records. BeginFrame empties the list, DrawView appends one entry per
 * call, and the records stay readable after EndFrame until the next BeginFrame. ReadFrame makes up
 * a single-colour picture from the recorded size and clear colour.
 */
#include "platform/render/NullRenderDevice.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qv {

void NullRenderDevice::BeginFrame(int width, int height) {
    _width = width;
    _height = height;
    _views.clear();
    _hasClearColor = false;
}

void NullRenderDevice::DrawView(const RenderView& view, const DrawList& draws) {
    // The first view of the frame that clears to a solid colour decides the picture's colour;
    // later ones leave it alone.
    if (!_hasClearColor && view.Clear == ClearMode::SolidColor) {
        _clearColor = view.ClearColor;
        _hasClearColor = true;
    }
    RecordedView recorded;
    recorded.View = view;
    for (const DrawItem& item : draws.Items()) {
        RecordedDraw draw;
        draw.ObjectId = item.ObjectId;
        // Names are copied as strings, so a record outlives the mesh and material it came from. A
        // draw without a mesh keeps an empty name and zero triangles.
        if (item.MeshData != nullptr) {
            draw.MeshName = item.MeshData->Name();
            draw.Triangles = item.MeshData->SubMeshTriangleCount(item.SubMesh);
        }
        if (item.MaterialData != nullptr) {
            draw.MaterialName = item.MaterialData->Name();
            draw.ShaderName = item.MaterialData->GetShader()->Name();
        }
        draw.Queue = item.Queue;
        draw.IsDecal = item.IsDecal;
        recorded.Draws.push_back(std::move(draw));
    }
    _views.push_back(std::move(recorded));
}

void NullRenderDevice::EndFrame() { ++_framesDrawn; }

bool NullRenderDevice::ReadFrame(FrameCapture& frame) {
    if (_width <= 0 || _height <= 0) return false;
    const Color32 c(_hasClearColor ? _clearColor : Color::Black());
    frame.Width = _width;
    frame.Height = _height;
    // Four values per pixel, so a 2 by 3 frame takes 24. Widening to size_t first keeps the
    // product out of int range limits.
    frame.Pixels.resize(static_cast<size_t>(_width) * _height * 4);
    for (size_t i = 0; i < frame.Pixels.size(); i += 4) {
        frame.Pixels[i] = c.r;
        frame.Pixels[i + 1] = c.g;
        frame.Pixels[i + 2] = c.b;
        frame.Pixels[i + 3] = 255;
    }
    return true;
}

bool NullRenderDevice::WasDrawn(uint64_t objectId) const {
    for (const auto& view : _views)
        for (const auto& draw : view.Draws)
            if (draw.ObjectId == objectId) return true;
    return false;
}

size_t NullRenderDevice::DrawCount() const {
    size_t count = 0;
    for (const auto& view : _views) count += view.Draws.size();
    return count;
}

size_t NullRenderDevice::TriangleCount() const {
    size_t count = 0;
    for (const auto& view : _views)
        for (const auto& draw : view.Draws) count += draw.Triangles;
    return count;
}

// Sums over all views: an object of 12 triangles drawn by two cameras gives 24, and an unknown id
// gives 0.
size_t NullRenderDevice::TrianglesOf(uint64_t objectId) const {
    size_t count = 0;
    for (const auto& view : _views)
        for (const auto& draw : view.Draws)
            if (draw.ObjectId == objectId) count += draw.Triangles;
    return count;
}

}  // namespace qv
