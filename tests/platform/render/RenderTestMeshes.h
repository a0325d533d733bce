/*
 * Builds small meshes and a checker texture for rendering tests. AddQuad appends one quad to plain
 * arrays, and MakeQuad and MakeCube fill a Mesh from them, setting vertices before uv and indices
 * and deriving normals and bounds last.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace qv::test {

// Appends a quad whose front (clockwise side) faces Cross(up, right); uv (0,0) at the bottom-left.
inline void AddQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<uint32_t>& idx, Vector3 center,
                    Vector3 halfRight, Vector3 halfUp, float uvScale = 1.0f) {
    // Taken before the corners are added, so the indices also fit when the arrays already hold
    // other quads.
    const uint32_t base = static_cast<uint32_t>(v.size());
    // Corners go bottom-left, top-left, top-right, bottom-right. The offsets are half edges, so
    // the quad is twice as long each way.
    v.push_back(center - halfRight - halfUp);
    v.push_back(center - halfRight + halfUp);
    v.push_back(center + halfRight + halfUp);
    v.push_back(center + halfRight - halfUp);
    uv.push_back(Vector2(0, 0));
    uv.push_back(Vector2(0, uvScale));
    uv.push_back(Vector2(uvScale, uvScale));
    uv.push_back(Vector2(uvScale, 0));
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

inline std::shared_ptr<Mesh> MakeQuad(Vector3 center, Vector3 halfRight, Vector3 halfUp, float uvScale = 1.0f) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    AddQuad(v, uv, idx, center, halfRight, halfUp, uvScale);
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices(v);
    mesh->SetUv(uv);
    mesh->SetTriangles(idx);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// An axis-aligned cube around the origin, faces outwards.
inline std::shared_ptr<Mesh> MakeCube(float size) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    const float h = size * 0.5f;
    const Vector3 normals[6] = {Vector3::Back(), Vector3::Forward(), Vector3::Left(),
                                Vector3::Right(), Vector3::Up(),      Vector3::Down()};
    for (const Vector3& n : normals) {
        // The up vector must not be parallel to the normal, or the cross product below would be
        // zero and the face would collapse. The top and bottom faces therefore use forward.
        const Vector3 up = (n == Vector3::Up() || n == Vector3::Down()) ? Vector3::Forward() : Vector3::Up();
        // With this order Cross(up, right) gives n back, so AddQuad faces the quad outwards. Each
        // face gets four vertices of its own, which keeps RecalculateNormals from smoothing across
        // the cube's edges.
        const Vector3 right = Vector3::Cross(n, up);
        AddQuad(v, uv, idx, n * h, right * h, up * h);
    }
    auto mesh = std::make_shared<Mesh>("cube");
    mesh->SetVertices(v);
    mesh->SetUv(uv);
    mesh->SetTriangles(idx);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Two colours in squares of `cell` pixels.
inline std::shared_ptr<Texture> MakeChecker(int size, int cell, Color a, Color b) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The cell must be at least 1, as it divides. With size 4 and cell 2, row 0 reads a a
            // b b and row 2 reads b b a a.
            const Color32 c(((x / cell) + (y / cell)) % 2 == 0 ? a : b);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return std::make_shared<Texture>(size, size, pixels, "checker");
}

}  // namespace qv::test
