#pragma once

#include <array>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "foundation/RandomSeed.h"
#include "world/IntPoint.h"
#include "world/TerrainBlockRecord.h"
#include "world/TerrainTile.h"

namespace qv {

// The noise that shapes a generated island.
struct TerrainNoiseSettings {
    float BlockHeight = 1.0f;
    float MaxHeight = 2.0f;
    float NoiseScalar = 0.3f;
    float DetailHeight = 0.5f;
    float DetailNoiseScalar = 0.1f;
    float DetailThresholdRatio = 0.6f;
    int SeedNumber = 123456;
};

// The designers' island operations on hole-file block records, free of scene objects so that a course
// builder can run them on a file: bumpy grass from noise with rock where a corner's detail rises,
// growing the island, splitting and merging cells, and finding connected water.
class TerrainGenerator {
public:
    // The height of the surface point at world (x, z): the base noise between BlockHeight and MaxHeight
    // plus the detail above its threshold, which is returned in `detail`.
    static float SurfaceHeight(const TerrainNoiseSettings& settings, double x, double z, float& detail);

    // One new block at cell (x, z): heights from noise, taking the height of any vertex of an existing
    // neighbour within 0.09 in the ground plane (seams weld). `cornerAbove` is the last outer corner
    // whose detail is above 0.4 and `raised` how many are.
    struct NewBlock {
        TerrainBlockRecord Record;
        int Raised = 0;
        int CornerAbove = -1;
    };
    static NewBlock CreateNewBlock(const TerrainNoiseSettings& settings, int x, int z,
                                   const std::vector<TerrainBlockRecord>& existing);

    // Records for every cell of [min, max) (x and z) that `existing` leaves empty. A block gets one of
    // grassTiles by the seed; a raised corner makes it rockTile, and exactly one raised corner splits it:
    // the rock half keeps the raised corner's triangle, the other half keeps the grass.
    static std::vector<TerrainBlockRecord> CreateTerrain(const TerrainNoiseSettings& settings, IntPoint minBounds,
                                                         IntPoint maxBounds,
                                                         const std::vector<TerrainBlockRecord>& existing,
                                                         const std::vector<int>& grassTiles, int rockTile,
                                                         RandomSeed& seed);
    // The grass entries and the last rock entry (0 when none) of a tile table.
    static std::vector<int> GrassTiles(const std::vector<TerrainTile>& tiles);
    static int RockTile(const std::vector<TerrainTile>& tiles);

    // The rectangle [min, max) that grows the blocks' extent to width x height, the extra cells going
    // left or right (down or up) or split between both sides. None when nothing needs to grow (an
    // empty island has no extent to grow either). width and height take the new size.
    struct Expansion {
        IntPoint Min;
        IntPoint Max;
    };
    static std::optional<Expansion> ExpandTerrain(const std::vector<TerrainBlockRecord>& blocks, int& width,
                                                  int& height, bool expandLeft, bool expandRight, bool expandUp,
                                                  bool expandDown);

    // Splits whole block `index` along the diagonal away from `cornerAbove`: it keeps that corner's
    // triangle and takes tileIndex; the new half, returned and not yet added, keeps the opposite one
    // and the old tile. False when the block is already split or out of range.
    static std::optional<TerrainBlockRecord> CreateSplitBlock(std::vector<TerrainBlockRecord>& blocks, size_t index,
                                                              int cornerAbove, int tileIndex);
    // Makes a split cell whole again: the first half keeps its tile and takes the other half's heights
    // on the folded side; the other half is removed. False when the two are not one cell's halves.
    static bool MergeBlocks(std::vector<TerrainBlockRecord>& blocks, size_t block, size_t otherChild);

    // Groups of water blocks (indices into blocks) whose outer corners touch, in the order of each
    // group's first block.
    static std::vector<std::vector<size_t>> GetContiguousWater(const std::vector<TerrainBlockRecord>& blocks,
                                                               const std::vector<TerrainTile>& tiles);
};

}  // namespace qv
