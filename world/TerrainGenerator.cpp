/*
 * Makes and edits the block records of an island from noise, without any scene objects.
 * ExpandTerrain turns a wanted size into cell bounds, and CreateTerrain fills the free cells
 * inside such bounds, using CreateNewBlock for the heights and CreateSplitBlock where a single
 * corner is raised. MergeBlocks joins two split halves into one whole block again, and
 * GetContiguousWater groups water blocks that touch. Two records may share a cell only as the
 * halves of a split, whose Split corners are opposite each other, two apart modulo 4.
 */
#include "world/TerrainGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>

#include "foundation/PerlinNoise.h"
#include "platform/math/Mathf.h"
#include "world/BlockMesh.h"

namespace qv {
namespace {

// A squared distance, 0.09 * 0.09, compared with dx * dx + dz * dz so that no root is needed.
// Heights play no part in it.
constexpr float WELD_SQUARE_DIST = 0.0081f;

// The block's vertices relative to its cell, with the corner of a split half folded away. Empty
// when the record does not hold 16 heights, which callers take as a block to leave out.
std::vector<Vector3> VertsOf(const TerrainBlockRecord& record) {
    if (record.Heights.size() != 16) return {};
    BlockMeshData data = BlockMesh::Build(record.Heights);
    if (record.Split >= 0) BlockMesh::FoldSplit(data.Verts, record.Split);
    return data.Verts;
}

}  // namespace

float TerrainGenerator::SurfaceHeight(const TerrainNoiseSettings& s, double x, double z, float& detail) {
    const float base = Mathf::Lerp(s.BlockHeight, s.MaxHeight,
                                   PerlinNoise::GetNoise(x * s.NoiseScalar, z * s.NoiseScalar, s.SeedNumber));
    const float n = PerlinNoise::GetNoise(-(s.DetailNoiseScalar * (x + 100.0)), -(s.DetailNoiseScalar * (z + 100.0)),
                                          s.SeedNumber);
    // Only noise above the threshold ratio adds height: with DetailHeight 2 and ratio 0.6, noise
    // 0.9 gives 1.8 - 1.2 = 0.6, while noise 0.5 would go below zero and is clamped to 0. The
    // caller gets this part separately to tell which corners are raised.
    detail = std::max(0.0f, n * s.DetailHeight - s.DetailHeight * s.DetailThresholdRatio);
    return base + detail;
}

// Samples the noise at 16 grid points, then replaces heights where an existing neighbour has a
// vertex at the same place, so that no step opens between old and new ground. The record is not
// split here; Raised and CornerAbove let CreateTerrain decide that.
TerrainGenerator::NewBlock TerrainGenerator::CreateNewBlock(const TerrainNoiseSettings& settings, int x, int z,
                                                            const std::vector<TerrainBlockRecord>& existing) {
    NewBlock made;
    made.Record.X = x;
    made.Record.Z = z;
    made.Record.Heights.resize(16);
    std::array<float, 16> detail{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Rows run along z and columns along x; the weld below takes i apart again with i / 4
            // and i % 4.
            const int i = 4 * r + c;
            made.Record.Heights[static_cast<size_t>(i)] =
                SurfaceHeight(settings, x + BlockMesh::UVX[static_cast<size_t>(c)],
                              z + BlockMesh::UVX[static_cast<size_t>(r)], detail[static_cast<size_t>(i)]);
        }
    }
    // Weld to the neighbours that are already there.
    std::vector<bool> welded(16, false);
    for (const TerrainBlockRecord& other : existing) {
        // Only the eight cells around this one can share an edge or corner with it.
        if (std::abs(other.X - x) > 1 || std::abs(other.Z - z) > 1 || (other.X == x && other.Z == z)) continue;
        const std::vector<Vector3> verts = VertsOf(other);
        if (verts.empty()) continue;
        for (int i = 0; i < 16; ++i) {
            // The first neighbour in the list that matches a vertex sets its height; later ones do
            // not override it.
            if (welded[static_cast<size_t>(i)]) continue;
            const float px = x + BlockMesh::UVX[static_cast<size_t>(i % 4)];
            const float pz = z + BlockMesh::UVX[static_cast<size_t>(i / 4)];
            for (int k = 0; k < 16; ++k) {
                const float dx = other.X + verts[static_cast<size_t>(k)].x - px;
                const float dz = other.Z + verts[static_cast<size_t>(k)].z - pz;
                if (dx * dx + dz * dz >= WELD_SQUARE_DIST) continue;
                // Only the height is taken over. The detail values stay as sampled, so welding
                // does not change which corners count as raised.
                made.Record.Heights[static_cast<size_t>(i)] = verts[static_cast<size_t>(k)].y;
                welded[static_cast<size_t>(i)] = true;
                break;
            }
        }
    }
    for (int corner = 0; corner < 4; ++corner) {
        if (detail[static_cast<size_t>(BlockMesh::CORNERS[static_cast<size_t>(corner)])] <= 0.4f) continue;
        ++made.Raised;
        // Holds the last raised corner, so it identifies the corner for certain only when Raised
        // is 1.
        made.CornerAbove = corner;
    }
    return made;
}

std::vector<int> TerrainGenerator::GrassTiles(const std::vector<TerrainTile>& tiles) {
    std::vector<int> grass;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].TileType == TerrainTile::Grass) grass.push_back(static_cast<int>(i));
    return grass;
}

int TerrainGenerator::RockTile(const std::vector<TerrainTile>& tiles) {
    // Without a rock tile the answer is 0, the first entry of the table; with several, the last
    // one wins.
    int rock = 0;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].TileType == TerrainTile::Rock) rock = static_cast<int>(i);
    return rock;
}

std::vector<TerrainBlockRecord> TerrainGenerator::CreateTerrain(const TerrainNoiseSettings& settings,
                                                                IntPoint minBounds, IntPoint maxBounds,
                                                                const std::vector<TerrainBlockRecord>& existing,
                                                                const std::vector<int>& grassTiles, int rockTile,
                                                                RandomSeed& seed) {
    // Cells that already have a block are skipped, so existing records are neither changed nor
    // doubled.
    std::set<std::pair<int, int>> taken;
    for (const TerrainBlockRecord& record : existing) taken.insert({record.X, record.Z});
    std::vector<TerrainBlockRecord> made;
    // The upper bounds are exclusive. The loop order also fixes the order of the random draws, so
    // changing it gives other tiles for the same seed.
    for (int z = minBounds.y; z < maxBounds.y; ++z) {
        for (int x = minBounds.x; x < maxBounds.x; ++x) {
            if (taken.count({x, z})) continue;
            // New blocks weld only to the blocks that were there before the call.
            NewBlock block = CreateNewBlock(settings, x, z, existing);
            // Drawn for each new cell, even one that turns to rock below, which keeps the number
            // of draws independent of the heights. With no grass tiles the record keeps its
            // default tile.
            if (!grassTiles.empty())
                block.Record.Tile =
                    grassTiles[static_cast<size_t>(seed.getIntInRange(0, static_cast<int>(grassTiles.size())))];
            // One raised corner splits the cell into a rock half at that corner and a grass half
            // opposite. Two or more make the whole block rock, and none leaves it grass.
            if (block.Raised == 1) {
                made.push_back(block.Record);
                const size_t index = made.size() - 1;
                std::optional<TerrainBlockRecord> half = CreateSplitBlock(made, index, block.CornerAbove, rockTile);
                // Added right after its partner, because the halves of a pair have to be
                // neighbours in the list with the parent half first.
                if (half) made.push_back(*half);
            } else {
                if (block.Raised > 0) block.Record.Tile = rockTile;
                made.push_back(block.Record);
            }
        }
    }
    return made;
}

std::optional<TerrainGenerator::Expansion> TerrainGenerator::ExpandTerrain(const std::vector<TerrainBlockRecord>& blocks,
                                                                            int& width, int& height, bool expandLeft,
                                                                            bool expandRight, bool expandUp,
                                                                            bool expandDown) {
    // Nothing to grow from.
    if (blocks.empty()) return std::nullopt;
    // Inclusive bounds of the present blocks. Width and height come in as the wanted size and go
    // out as the size that results.
    int minX = INT_MAX, maxX = INT_MIN, minZ = INT_MAX, maxZ = INT_MIN;
    for (const TerrainBlockRecord& b : blocks) {
        minX = std::min(minX, b.X);
        maxX = std::max(maxX, b.X);
        minZ = std::min(minZ, b.Z);
        maxZ = std::max(maxZ, b.Z);
    }
    // The terrain never shrinks: an axis already as large as wanted gets no extra cells, and its
    // size is set to the real one, even when nothing is returned.
    const int extraX = std::max(0, width - (maxX - minX + 1));
    const int extraZ = std::max(0, height - (maxZ - minZ + 1));
    if (extraX == 0) width = maxX - minX + 1;
    if (extraZ == 0) height = maxZ - minZ + 1;
    if (extraX == 0 && extraZ == 0) return std::nullopt;
    const auto grow = [](int& lo, int& hi, int extra, bool low, bool high) {
        if (low) lo -= extra;
        else if (high) hi += extra;
        else {
            // With no side chosen the growth is shared, and an odd cell goes to the high side:
            // cells 0 to 4 with 3 extra give ceil(-1.5) = -1 and ceil(1.5) = 2, so -1 to 6, which
            // is 8 cells.
            lo += static_cast<int>(std::ceil(-extra / 2.0));
            hi += static_cast<int>(std::ceil(extra / 2.0));
        }
    };
    grow(minX, maxX, extraX, expandLeft, expandRight);
    grow(minZ, maxZ, extraZ, expandDown, expandUp);
    // From here the upper bounds are exclusive, as CreateTerrain expects them.
    maxX += 1;
    maxZ += 1;
    width = maxX - minX;
    height = maxZ - minZ;
    return Expansion{IntPoint(minX, minZ), IntPoint(maxX, maxZ)};
}

std::optional<TerrainBlockRecord> TerrainGenerator::CreateSplitBlock(std::vector<TerrainBlockRecord>& blocks,
                                                                     size_t index, int cornerAbove, int tileIndex) {
    if (index >= blocks.size() || blocks[index].Split >= 0 || cornerAbove < 0 || cornerAbove > 3) return std::nullopt;
    // Copied before the original changes, so the returned half keeps the old tile while the
    // original takes tileIndex. For cornerAbove 1 the original gets Split 1 and the copy Split 3.
    // The caller has to add the copy to the list.
    TerrainBlockRecord half = blocks[index];
    half.Split = (cornerAbove + 2) % 4;
    blocks[index].Split = cornerAbove;
    blocks[index].Tile = tileIndex;
    return half;
}

// Makes the first block whole with its own tile and removes the second. Erasing moves later
// records down by one, so indices above otherChild, possibly including block, are out of date
// afterwards. Both records must hold their 16 heights.
bool TerrainGenerator::MergeBlocks(std::vector<TerrainBlockRecord>& blocks, size_t block, size_t otherChild) {
    if (block >= blocks.size() || otherChild >= blocks.size() || block == otherChild) return false;
    TerrainBlockRecord& keep = blocks[block];
    const TerrainBlockRecord& other = blocks[otherChild];
    // The test for a negative Split matters: an unsplit block has -1, and (-1 + 2) % 4 = 1 would
    // otherwise match a half with Split 1.
    if (keep.X != other.X || keep.Z != other.Z || keep.Split < 0 || other.Split != (keep.Split + 2) % 4) return false;
    // The folded corner's heights come from the half that kept that corner.
    const int folded = (keep.Split + 2) % 4;
    // For Split 0 the folded corner is 2, so the heights of edges 1 and 2 and of inner corner 2
    // come from the other half.
    for (int side : {(keep.Split + 1) % 4, (keep.Split + 2) % 4})
        for (int v : BlockMesh::EDGES[static_cast<size_t>(side)])
            keep.Heights[static_cast<size_t>(v)] = other.Heights[static_cast<size_t>(v)];
    keep.Heights[static_cast<size_t>(BlockMesh::INNER_CORNERS[static_cast<size_t>(folded)])] =
        other.Heights[static_cast<size_t>(BlockMesh::INNER_CORNERS[static_cast<size_t>(folded)])];
    keep.Split = -1;
    blocks.erase(blocks.begin() + static_cast<long>(otherChild));
    return true;
}

// Groups by union-find: each block starts as its own root, and touching pairs have their roots
// joined. The groups hold indices into blocks, so they last only until the list is changed.
std::vector<std::vector<size_t>> TerrainGenerator::GetContiguousWater(const std::vector<TerrainBlockRecord>& blocks,
                                                                      const std::vector<TerrainTile>& tiles) {
    const auto isWater = [&](size_t i) {
        const int t = blocks[i].Tile;
        return t >= 0 && t < static_cast<int>(tiles.size()) && tiles[static_cast<size_t>(t)].TileType == TerrainTile::Water;
    };
    std::vector<size_t> parent(blocks.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<std::vector<Vector3>> verts(blocks.size());
    // Only water blocks with usable heights get vertices; an empty entry keeps a block out of both
    // loops below.
    for (size_t i = 0; i < blocks.size(); ++i)
        if (isWater(i)) verts[i] = VertsOf(blocks[i]);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (verts[i].empty()) continue;
        for (size_t j = 0; j < i; ++j) {
            // A distance of 0 is allowed, so the two halves of a split cell can join as well.
            if (verts[j].empty() || std::abs(blocks[i].X - blocks[j].X) > 1 || std::abs(blocks[i].Z - blocks[j].Z) > 1)
                continue;
            bool touch = false;
            for (int a : BlockMesh::CORNERS) {
                for (int b : BlockMesh::CORNERS) {
                    const float dx = blocks[i].X + verts[i][static_cast<size_t>(a)].x - blocks[j].X - verts[j][static_cast<size_t>(b)].x;
                    const float dz = blocks[i].Z + verts[i][static_cast<size_t>(a)].z - blocks[j].Z - verts[j][static_cast<size_t>(b)].z;
                    // One pair of corners close together is enough, so blocks that meet only
                    // diagonally belong to the same water. The corners are compared after folding
                    // and without their heights.
                    touch = touch || dx * dx + dz * dz < WELD_SQUARE_DIST;
                }
            }
            if (touch) parent[root(i)] = root(j);
        }
    }
    // Maps a root to its place in the result. As blocks are visited in order, groups are sorted by
    // their lowest index and the indices within each group ascend.
    std::map<size_t, size_t> groupOf;
    std::vector<std::vector<size_t>> groups;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (verts[i].empty()) continue;
        const size_t r = root(i);
        auto it = groupOf.find(r);
        if (it == groupOf.end()) {
            it = groupOf.emplace(r, groups.size()).first;
            groups.emplace_back();
        }
        groups[it->second].push_back(i);
    }
    return groups;
}

}  // namespace qv
