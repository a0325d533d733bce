#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"

namespace qv {

class Mesh;
class Material;

// One sub-mesh drawn with one material. The pointers only live for the frame being drawn.
struct DrawItem {
    const Mesh* MeshData = nullptr;
    int SubMesh = 0;
    const Material* MaterialData = nullptr;
    Matrix4x4 ObjectToWorld = Matrix4x4::Identity();
    uint64_t ObjectId = 0;  // the drawing object's instance id, 0 for none
    int Queue = 2000;
    float Depth = 0.0f;  // distance ahead of the camera, for the back-to-front order
    // Decals: the receiver's geometry drawn again with the projector's material.
    bool IsDecal = false;
    Matrix4x4 WorldToProjector = Matrix4x4::Identity();
};

// The draws of one camera in drawing order.
class DrawList {
public:
    void Add(const DrawItem& item) { _items.push_back(item); }
    // Ascending queue; inside a queue below 3000 the order of adding, from 3000 up back to front.
    void Sort();
    const std::vector<DrawItem>& Items() const { return _items; }
    size_t Size() const { return _items.size(); }
    void Clear() { _items.clear(); }

private:
    std::vector<DrawItem> _items;
};

}  // namespace qv
