/*
 * Ties string names to C++ types in the platform's TypeRegistry, entering SurfaceData as a data
 * asset and the terrain and water types as components.
 */
#include "world/WorldTypes.h"

#include "platform/data/TypeRegistry.h"
#include "world/SurfaceData.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"
#include "world/TerrainProp.h"
#include "world/TerrainRegion.h"
#include "world/WaterBlock.h"
#include "world/WaterBlockReplacement.h"

namespace qv {

void RegisterWorldTypes() {
    static bool registered = false;
    if (registered) return;
    // Never cleared again, so the registrations below run once per process.
    registered = true;
    // The name is separate from the template argument, so renaming a class does not change it.
    TypeRegistry::RegisterDataAsset<SurfaceData>("SurfaceData");
    TypeRegistry::RegisterComponent<TerrainConfig>("TerrainConfig");
    TypeRegistry::RegisterComponent<Terrain>("Terrain");
    TypeRegistry::RegisterComponent<TerrainBlock>("TerrainBlock");
    TypeRegistry::RegisterComponent<TerrainProp>("TerrainProp");
    TypeRegistry::RegisterComponent<TerrainRegion>("TerrainRegion");
    TypeRegistry::RegisterComponent<WaterBlock>("WaterBlock");
    TypeRegistry::RegisterComponent<WaterBlockReplacement>("WaterBlockReplacement");
}

}  // namespace qv
