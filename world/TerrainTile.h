#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/FieldVisitor.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"

namespace qv {

class SurfaceData;

// One entry of a terrain's tile table: what kind of ground it is, which atlas cell draws it and which
// surface the ball meets on it. Blocks point into the table by index, so two entries of one kind can
// carry different cells or surfaces.
struct TerrainTile {
    enum ETileType {
        None = 0,
        Edge = 1,
        Water = 2,
        Grass = 3,
        CutGrass = 4,
        LongGrass = 5,
        Rock = 6,
        Dirt = 7,
        Sand = 8,
        OutOfBounds = 9,
    };

    ETileType TileType = None;
    // Atlas cell, counted left to right, top row first.
    int Index = 0;
    // Kept for the designers; the game draws the terrain through its combined meshes.
    std::string Material;
    std::shared_ptr<qv::SurfaceData> SurfaceData;
    // The water object template placed on every block of a Water tile.
    ResourceRef<TemplateAsset> Block;
    ResourceRef<TemplateAsset> FringeMesh;
    std::vector<ETileType> FringeAgainst;

    static inline int MaxTiles = 10;

    // The names data files use for ETileType, by value.
    static EnumNames TileTypeNames();
    static const char* TileTypeName(ETileType type);

    void VisitFields(FieldVisitor& v);
};

}  // namespace qv
