#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "world/BlockMesh.h"
#include "world/IntPoint.h"

namespace qv {

class TerrainConfig;

// The root of one island of tile terrain: its blocks are its descendants and it names the tile table
// they use. The grid constants of the block layout live here for everything that walks the grid.
class Terrain : public Behaviour {
public:
    static constexpr float TILE_SIZE = BlockMesh::TILE_SIZE;
    static constexpr std::array<int, 4> Edge1 = BlockMesh::EDGES[0];
    static constexpr std::array<int, 4> Edge2 = BlockMesh::EDGES[1];
    static constexpr std::array<int, 4> Edge3 = BlockMesh::EDGES[2];
    static constexpr std::array<int, 4> Edge4 = BlockMesh::EDGES[3];
    static constexpr std::array<std::array<int, 4>, 4> Edges = BlockMesh::EDGES;
    static constexpr std::array<int, 4> Corners = BlockMesh::CORNERS;
    static constexpr std::array<int, 4> InnerCorners = BlockMesh::INNER_CORNERS;
    static constexpr std::array<float, 4> UVX = BlockMesh::UVX;

    Ref<qv::TerrainConfig> TerrainConfig;

    const char* TypeName() const override { return "Terrain"; }
    void VisitFields(FieldVisitor& v) override;

    // The grid step across side s of a cell: 0 -> (0, -1), 1 -> (1, 0), 2 -> (0, 1), else (-1, 0).
    static IntPoint GetDirFromSide(int sideIdx);
};

}  // namespace qv
