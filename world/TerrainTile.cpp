/*
 * Maps a tile table entry to its data fields and its type to a name, both from one name table.
 */
#include "world/TerrainTile.h"

#include "gameflow/AssetField.h"
#include "world/SurfaceData.h"

namespace qv {

namespace {
// Indexed by the enum's value, so the order must follow ETileType and the length must match
// MaxTiles.
const char* const TILE_TYPE_NAMES[] = {"None", "Edge",  "Water", "Grass", "CutGrass",
                                       "LongGrass", "Rock", "Dirt", "Sand", "OutOfBounds"};
}

EnumNames TerrainTile::TileTypeNames() { return EnumNames(TILE_TYPE_NAMES); }

const char* TerrainTile::TileTypeName(ETileType type) {
    const int value = static_cast<int>(type);
    // Keeps a value outside the enum from reading past the table.
    if (value < 0 || value >= MaxTiles) return "Unknown";
    return TILE_TYPE_NAMES[value];
}

void TerrainTile::VisitFields(FieldVisitor& v) {
    v.FieldEnum("TileType", TileType, TileTypeNames());
    v.Field("Index", Index);
    v.ResourcePath("Material", Material);
    VisitAsset(v, "SurfaceData", SurfaceData);
    v.Field("Block", Block);
    v.Field("FringeMesh", FringeMesh);
    v.FieldEnum("FringeAgainst", FringeAgainst, TileTypeNames());
}

}  // namespace qv
