/*
 * Builds the vertex, index and texture data of a terrain block and reshapes it for diagonal
 * splits. Build lays out the grid and its sides, FoldSplit moves vertices of that layout, and
 * SplitUpperCornerFromVerts recovers the split from the moved corner. MapUVs then places the
 * neutral coordinates in the atlas, reading the surface from the current vertices, so it has to
 * run after a fold. All of it relies on the fixed vertex order, because side vertices are copies
 * that do not follow the surface by themselves.
 */
#include "world/BlockMesh.h"

#include <algorithm>

#include "foundation/MathHelper.h"
#include "platform/math/Mathf.h"

namespace qv {

namespace {

// Takes the corners in order around the quad and emits two triangles that share the diagonal a-c.
// Both run against the order a, b, c, d, so passing the corners the other way round turns the face
// over.
void AddQuad(std::vector<int>& tris, int a, int b, int c, int d) {
    tris.insert(tris.end(), {d, c, a, c, b, a});
}

Vector3 Corner(int corner) {
    switch (corner) {
        case 0: return Vector3(0.0f, 0.0f, 0.0f);
        case 1: return Vector3(BlockMesh::TILE_SIZE, 0.0f, 0.0f);
        case 2: return Vector3(BlockMesh::TILE_SIZE, 0.0f, BlockMesh::TILE_SIZE);
        default: return Vector3(0.0f, 0.0f, BlockMesh::TILE_SIZE);
    }
}

Vector3 GroundOffset(Vector3 from, Vector3 to) { return Vector3(to.x - from.x, 0.0f, to.z - from.z); }

Vector3 Midpoint(Vector3 a, Vector3 b) { return (a + b) * 0.5f; }

// Copies the ground position of the surface vertices to the feet as well as the tops, which a fold
// needs because it moves vertices in x and z.
void SyncSide(std::vector<Vector3>& verts, int side) {
    const int base = BlockMesh::EDGE_VERT_START_IDX + 8 * side;
    for (int k = 0; k < 4; ++k) {
        const Vector3 top = verts[static_cast<size_t>(BlockMesh::EDGES[static_cast<size_t>(side)][static_cast<size_t>(k)])];
        verts[static_cast<size_t>(base + 4 + k)] = top;
        verts[static_cast<size_t>(base + k)] = Vector3(top.x, 0.0f, top.z);
    }
}

}  // namespace

BlockMeshData BlockMesh::Build(const std::vector<float>& heights) {
    std::array<float, 16> h{};
    // Missing heights stay 0, and entries after the sixteenth are ignored.
    for (size_t i = 0; i < h.size() && i < heights.size(); ++i) h[i] = heights[i];
    return Build(h);
}

BlockMeshData BlockMesh::Build(const std::array<float, 16>& heights) {
    BlockMeshData mesh;
    mesh.Verts.reserve(VERTEX_COUNT);
    mesh.UVs.reserve(VERTEX_COUNT);
    mesh.Tris.reserve(INDEX_COUNT);
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) {
            mesh.Verts.emplace_back(UVX[c] * TILE_SIZE, heights[4 * r + c], UVX[r] * TILE_SIZE);
            mesh.UVs.emplace_back(UVX[c], UVX[r]);
        }
    for (size_t s = 0; s < 4; ++s) {
        const Vector3 start = Corner(static_cast<int>(s));
        const Vector3 end = Corner(static_cast<int>((s + 1) % 4));
        for (size_t k = 0; k < 4; ++k) {
            // The same UVX steps as the surface grid put each foot straight below its surface
            // vertex: side 2 at k = 1 gives x = 0.9, z = 1, which is vertex 14.
            const Vector3 p = Vector3::LerpUnclamped(start, end, UVX[k]);
            mesh.Verts.emplace_back(p.x, 0.0f, p.z);
            mesh.UVs.emplace_back(UVX[k], 0.0f);
        }
        for (size_t k = 0; k < 4; ++k) {
            // The tops are separate vertices because they need side texture coordinates where the
            // surface vertex has its own.
            mesh.Verts.push_back(mesh.Verts[static_cast<size_t>(EDGES[s][k])]);
            mesh.UVs.emplace_back(UVX[k], 1.0f);
        }
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            AddQuad(mesh.Tris, 4 * r + c, 4 * r + c + 1, 4 * (r + 1) + c + 1, 4 * (r + 1) + c);
    for (int s = 0; s < 4; ++s) {
        // Each side holds 8 vertices, feet at b to b + 3 and tops at b + 4 to b + 7, so a foot's
        // top is 4 further on.
        const int b = EDGE_VERT_START_IDX + 8 * s;
        for (int k = 0; k < 3; ++k) AddQuad(mesh.Tris, b + k, b + k + 1, b + k + 5, b + k + 4);
    }
    return mesh;
}

// For upper corner 0, a is 2, b is 1 and d is 3. Corners b and d stay in place as the ends of the
// diagonal, while corner a is pulled in to its middle. Short meshes are left untouched.
void BlockMesh::FoldSplit(std::vector<Vector3>& v, int upperCorner) {
    if (v.size() < static_cast<size_t>(VERTEX_COUNT)) return;
    const size_t a = static_cast<size_t>(Wrap(upperCorner + 2));
    const size_t b = static_cast<size_t>(Wrap(upperCorner + 1));
    const size_t d = static_cast<size_t>(Wrap(upperCorner + 3));
    auto at = [&](int index) -> Vector3& { return v[static_cast<size_t>(index)]; };

    // The offset is taken once, before either vertex moves, so both shift equally. For upper
    // corner 0, vertex 7 goes from (1, 0.1) to (0.9, 0.1) and vertex 6 from (0.9, 0.1) to (0.8,
    // 0.1).
    const Vector3 db = GroundOffset(at(EDGES[b][1]), at(INNER_CORNERS[b]));
    at(EDGES[b][1]) = at(EDGES[b][1]) + db;
    at(INNER_CORNERS[b]) = at(INNER_CORNERS[b]) + db;

    const Vector3 dd = GroundOffset(at(EDGES[a][2]), at(INNER_CORNERS[d]));
    at(EDGES[a][2]) = at(EDGES[a][2]) + dd;
    at(INNER_CORNERS[d]) = at(INNER_CORNERS[d]) + dd;

    // Uses the inner corners already moved: (0.8, 0.1) and (0.1, 0.8) put vertex 10 at (0.45,
    // 0.45). Its height is kept.
    const Vector3 inner = Midpoint(at(INNER_CORNERS[b]), at(INNER_CORNERS[d]));
    at(INNER_CORNERS[a]).x = inner.x;
    at(INNER_CORNERS[a]).z = inner.z;

    // Vertices 7 and 13, now at (0.9, 0.1) and (0.1, 0.9), give (0.5, 0.5). The outer corner also
    // takes their mean height, while its two edge neighbours take only x and z.
    const Vector3 fold = Midpoint(at(EDGES[b][1]), at(EDGES[a][2]));
    at(CORNERS[a]) = fold;
    at(EDGES[a][1]).x = fold.x;
    at(EDGES[a][1]).z = fold.z;
    at(EDGES[b][2]).x = fold.x;
    at(EDGES[b][2]).z = fold.z;

    // Only sides a and b contain surface vertices that moved, so the other two need no update.
    SyncSide(v, static_cast<int>(b));
    SyncSide(v, static_cast<int>(a));
}

std::optional<int> BlockMesh::SplitUpperCornerFromVerts(const std::vector<Vector3>& verts) {
    if (verts.size() < static_cast<size_t>(SURFACE_VERTEX_COUNT)) return std::nullopt;
    for (int c = 0; c < 4; ++c) {
        const Vector3 p = verts[static_cast<size_t>(CORNERS[static_cast<size_t>(c)])];
        const Vector3 own = Corner(c);
        const float dx = p.x - own.x;
        const float dz = p.z - own.z;
        // A corner folded from (1, 1) to (0.5, 0.5) has a squared distance of 0.5. For c = 2 the
        // result is Wrap(4) = 0, the corner given to FoldSplit.
        if (dx * dx + dz * dz > 0.1f) return Wrap(c + 2);
    }
    return std::nullopt;
}

std::vector<Vector2> BlockMesh::NormaliseBaseUVs(const std::vector<Vector2>& uv) {
    if (uv.size() <= static_cast<size_t>(EDGE_VERT_START_IDX)) return {};
    std::vector<Vector2> out(uv.size());
    const Vector2 s0 = uv[0];
    const Vector2 s1 = uv[15];
    // All four sides share one range, from the first foot of side 0 to the last top of side 3.
    const Vector2 e0 = uv[16];
    const Vector2 e1 = uv.back();
    for (size_t i = 0; i < uv.size(); ++i) {
        const Vector2 lo = i < static_cast<size_t>(EDGE_VERT_START_IDX) ? s0 : e0;
        const Vector2 hi = i < static_cast<size_t>(EDGE_VERT_START_IDX) ? s1 : e1;
        out[i] = Vector2(MathHelper::InverseLerp(lo.x, hi.x, uv[i].x), MathHelper::InverseLerp(lo.y, hi.y, uv[i].y));
    }
    return out;
}

void BlockMesh::MapUVs(const std::vector<Vector3>& verts, const std::vector<Vector2>& baseUVs, const Rect& side,
                       const Rect& surface, std::vector<Vector2>& uvs) {
    if (uvs.size() < baseUVs.size()) uvs.resize(baseUVs.size());
    for (size_t j = EDGE_VERT_START_IDX; j < baseUVs.size(); ++j)
        uvs[j] = Vector2(Mathf::Lerp(side.x, side.x + side.width, baseUVs[j].x),
                         Mathf::Lerp(side.y, side.y + side.height, baseUVs[j].y));
    // Taking x and z from the vertices keeps the texture in place on a folded half: a corner moved
    // to (0.5, 0.5) gets the middle of the rectangle.
    const size_t surfaceCount = std::min({static_cast<size_t>(SURFACE_VERTEX_COUNT), verts.size(), uvs.size()});
    for (size_t l = 0; l < surfaceCount; ++l)
        uvs[l] = Vector2(Mathf::Lerp(surface.x, surface.x + surface.width, verts[l].x),
                         Mathf::Lerp(surface.y, surface.y + surface.height, verts[l].z));
}

// Leaves the feet alone, so it suits changes of height; short meshes are skipped.
void BlockMesh::SyncSideTops(std::vector<Vector3>& verts) {
    if (verts.size() < static_cast<size_t>(VERTEX_COUNT)) return;
    for (size_t s = 0; s < 4; ++s)
        for (size_t k = 0; k < 4; ++k)
            verts[EDGE_VERT_START_IDX + 8 * s + 4 + k] = verts[static_cast<size_t>(EDGES[s][k])];
}

// Wraps once only, so it expects a corner from 0 to 3 and a step from 0 to 4: 3 + 2 becomes 1.
// Wrap takes larger or negative values.
int BlockMesh::IncCorner(int corner, int inc) {
    int result = corner + inc;
    if (result > 3) result -= 4;
    return result;
}

int BlockMesh::DecCorner(int corner, int dec) {
    int result = corner - dec;
    if (result < 0) result += 4;
    return result;
}

}  // namespace qv
