#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

// The 48-vertex, 126-index mesh of one terrain block, in block-local coordinates (x and z from 0 to 1,
// y up), as plain data. Vertices 0 to 15 are the 4 x 4 surface grid (vertex 4r + c at UVX[c], UVX[r]);
// then each side s has four foot vertices (y = 0) and four top vertices that sit on the surface
// vertices Edges[s]. The first 54 indices are the walkable surface, the other 72 the side skirts.
struct BlockMeshData {
    std::vector<Vector3> Verts;
    std::vector<int> Tris;
    std::vector<Vector2> UVs;
};

class BlockMesh {
public:
    static constexpr int VERTEX_COUNT = 48;
    static constexpr int INDEX_COUNT = 126;
    static constexpr int SURFACE_VERTEX_COUNT = 16;
    static constexpr int SURFACE_INDEX_COUNT = 54;
    static constexpr int EDGE_VERT_START_IDX = 16;
    static constexpr float TILE_SIZE = 1.0f;

    static constexpr std::array<float, 4> UVX = {0.0f, 0.1f, 0.9f, 1.0f};
    // Surface vertices along each side, going around the cell: side s runs from corner s to corner s + 1.
    static constexpr std::array<std::array<int, 4>, 4> EDGES = {{{0, 1, 2, 3}, {3, 7, 11, 15}, {15, 14, 13, 12},
                                                                 {12, 8, 4, 0}}};
    // Outer corner vertex of corner 0 (0, 0), 1 (1, 0), 2 (1, 1) and 3 (0, 1).
    static constexpr std::array<int, 4> CORNERS = {0, 3, 15, 12};
    static constexpr std::array<int, 4> INNER_CORNERS = {5, 6, 10, 9};

    // The mesh of an unsplit block with these surface heights (index 4r + c) and the neutral texture
    // coordinates: the surface spans [0, 1] by x and z, each side [0, 1] along and up.
    static BlockMeshData Build(const std::array<float, 16>& heights);
    static BlockMeshData Build(const std::vector<float>& heights);

    // Folds one half of a diagonally split cell: the half keeps the triangle of its upper corner and
    // moves the opposite corner onto the diagonal. Heights stay as they are.
    static void FoldSplit(std::vector<Vector3>& verts, int upperCorner);

    // The upper corner of a split half, read from where its folded corner went: the first outer corner
    // more than sqrt(0.1) away from its own place in x and z gives the corner opposite it. None when
    // no corner moved (an unsplit block) or the mesh is short.
    static std::optional<int> SplitUpperCornerFromVerts(const std::vector<Vector3>& verts);

    // A copy of a mesh's texture coordinates brought to the neutral layout: surface entries normalised
    // between entries 0 and 15, side entries between entry 16 and the last. Empty for a short list.
    static std::vector<Vector2> NormaliseBaseUVs(const std::vector<Vector2>& uvs);

    // Maps the layout into two atlas rectangles: the sides by the neutral coordinates, the surface by the
    // vertices' x and z. `uvs` is resized to the layout's length when it is shorter.
    static void MapUVs(const std::vector<Vector3>& verts, const std::vector<Vector2>& baseUVs, const Rect& sideRect,
                       const Rect& surfaceRect, std::vector<Vector2>& uvs);

    // The top vertices of every side take the position of their surface vertex again.
    static void SyncSideTops(std::vector<Vector3>& verts);

    static int IncCorner(int corner, int inc);
    static int DecCorner(int corner, int dec);
    static int Wrap(int corner) { return ((corner % 4) + 4) % 4; }
};

}  // namespace qv
