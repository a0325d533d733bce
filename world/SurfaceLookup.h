#pragma once

namespace qv {

class Collider;
class SurfaceData;
class Terrain;
class TerrainBlock;
class TerrainConfig;

// The surface under the ball, found the same way by every consumer: collider -> the nearest
// TerrainBlock on its object or above -> the nearest Terrain on that block or above -> the terrain's
// TerrainConfig -> the entry of the block's TileIndex. A missing link gives null and the caller's
// defaults apply. Nothing is cached: the tiles may change between two events.
class SurfaceLookup {
public:
    static TerrainBlock* FindBlock(const Collider* collider);
    static Terrain* FindTerrain(const TerrainBlock* block);
    static TerrainConfig* FindConfig(const TerrainBlock* block);
    static SurfaceData* FromBlock(const TerrainBlock* block);
    static SurfaceData* FromCollider(const Collider* collider);
};

}  // namespace qv
