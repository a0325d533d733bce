/*
 * Walks from a collider up to its surface through small steps that each accept null and pass it
 * on, so a caller can start at any step and needs to check only the final result.
 */
#include "world/SurfaceLookup.h"

#include "platform/physics/Collider.h"
#include "world/SurfaceData.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"

namespace qv {

TerrainBlock* SurfaceLookup::FindBlock(const Collider* collider) {
    return collider ? collider->GetComponentInParent<TerrainBlock>(true) : nullptr;
}

Terrain* SurfaceLookup::FindTerrain(const TerrainBlock* block) {
    return block ? block->GetComponentInParent<Terrain>(true) : nullptr;
}

TerrainConfig* SurfaceLookup::FindConfig(const TerrainBlock* block) {
    Terrain* terrain = FindTerrain(block);
    return terrain ? terrain->TerrainConfig.Get() : nullptr;
}

// The index is not checked here; GetSurfaceDataFromIndex decides what a TileIndex without an entry
// gives.
SurfaceData* SurfaceLookup::FromBlock(const TerrainBlock* block) {
    TerrainConfig* config = FindConfig(block);
    return config ? config->GetSurfaceDataFromIndex(block->TileIndex) : nullptr;
}

SurfaceData* SurfaceLookup::FromCollider(const Collider* collider) { return FromBlock(FindBlock(collider)); }

}  // namespace qv
