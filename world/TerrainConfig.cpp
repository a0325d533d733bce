/*
 * Loads the tile table and atlas settings through a field visitor and answers lookups by tile
 * index or tile type. The atlas layout is derived data: whatever changes the fields or the texture
 * here only clears a flag, and the next call to Atlas works the layout out again. Code that edits
 * the public fields directly has to call CheckAtlas itself, or the cached layout stays in use.
 */
#include "world/TerrainConfig.h"

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/FieldVisitor.h"
#include "world/SurfaceData.h"

namespace qv {

void TerrainConfig::VisitFields(FieldVisitor& v) {
    v.Field("TileWidth", TileWidth);
    std::string path = _sourceTexturePath;
    v.ResourcePath("SourceTexture", path);
    // The visitor works on a copy, so the texture is loaded again only when the path really
    // changed.
    if (path != _sourceTexturePath) SetSourceTexturePath(path);
    v.Field("TextureSourceWidth", TextureSourceWidth);
    v.Field("TextureSourceHeight", TextureSourceHeight);
    v.Field("ShadowMeshPrefab", ShadowMeshPrefab);
    v.Field("CornerShadowMeshPrefab", CornerShadowMeshPrefab);
    v.Field("TerrainBlockCombinedPrefab", TerrainBlockCombinedPrefab);
    v.Field("TerrainHitsCombinedPrefab", TerrainHitsCombinedPrefab);
    v.Field("TerrainWallsCombinedPrefab", TerrainWallsCombinedPrefab);
    v.Record("TerrainTiles", TerrainTiles);
    v.Field("TerrainTrees", TerrainTrees);
    v.Field("TerrainBlockPrefab", TerrainBlockPrefab);
    v.Field("TerrainShadowMenuReplacement", TerrainShadowMenuReplacement);
    v.Field("TerrainMaterial", TerrainMaterial);
    v.Field("WaterMaterial", WaterMaterial);
    v.Field("WaterFoamMaterial", WaterFoamMaterial);
    v.Field("WaterEdgeMaterial", WaterEdgeMaterial);
    v.Field("ShadowMaterial", ShadowMaterial);
    // The tile width, source size and tile table may all have changed, even when the path did not.
    _atlasChecked = false;
}

void TerrainConfig::SetSourceTexturePath(std::string path) {
    _sourceTexturePath = std::move(path);
    // An empty path drops the texture, and CheckAtlas then measures with the authored size.
    SourceTexture = _sourceTexturePath.empty() ? nullptr : Texture::Load(AssetFilePath(_sourceTexturePath));
    _atlasChecked = false;
}

void TerrainConfig::Awake() { CheckAtlas(); }

const TerrainTile* TerrainConfig::GetTile(int index) const {
    if (!IsValidTileIndex(index)) return nullptr;
    return &TerrainTiles[static_cast<size_t>(index)];
}

SurfaceData* TerrainConfig::GetSurfaceDataFromIndex(int index) const {
    const TerrainTile* tile = GetTile(index);
    return tile ? tile->SurfaceData.get() : nullptr;
}

SurfaceData* TerrainConfig::GetSurfaceDataFromSurfaceType(TerrainTile::ETileType type) const {
    // The first tile of the type decides: if it has no surface the result is null, even when a
    // later tile of that type has one.
    for (const TerrainTile& tile : TerrainTiles)
        if (tile.TileType == type) return tile.SurfaceData.get();
    return nullptr;
}

bool TerrainConfig::TileIsOutOfBounds(int index) const {
    const TerrainTile* tile = GetTile(index);
    // An index outside the table counts as out of bounds too.
    return tile == nullptr || tile->TileType == TerrainTile::OutOfBounds;
}

const std::optional<AtlasLayout>& TerrainConfig::Atlas() {
    if (!_atlasChecked) CheckAtlas();
    return _atlas;
}

bool TerrainConfig::CheckAtlas() {
    // Set before the work, so that a rejected atlas is remembered as well and Atlas does not
    // repeat the warning on each call.
    _atlasChecked = true;
    const int width = SourceTexture ? SourceTexture->Width() : TextureSourceWidth;
    const int height = SourceTexture ? SourceTexture->Height() : TextureSourceHeight;
    std::string error;
    _atlas = AtlasLayout::Make(width, height, TextureSourceWidth, TextureSourceHeight, TileWidth, &error);
    if (!_atlas) {
        Log::Warning("TerrainConfig '" + Name() + "': atlas rejected (" + error +
                     "); tiles are mapped onto the whole texture");
        return false;
    }
    bool hasEdge = false;
    for (const TerrainTile& tile : TerrainTiles) hasEdge = hasEdge || tile.TileType == TerrainTile::Edge;
    if (!hasEdge && !TerrainTiles.empty())
        Log::Warning("TerrainConfig '" + Name() + "': no tile of kind Edge; block sides are drawn with atlas cell 0");
    // Whole rows only, by integer division: 8 cells per row and a height of 256 with cells 64 high
    // give 8 * 4 = 32 cells, so 0 to 31 are valid. A bad cell is only logged and the atlas stays
    // usable.
    const int cellCount = _atlas->CellsPerRow() * (_atlas->Height() / _atlas->CellHeight());
    for (size_t i = 0; i < TerrainTiles.size(); ++i) {
        const int cell = TerrainTiles[i].Index;
        if (cell < 0 || cell >= cellCount)
            Log::Warning("TerrainConfig '" + Name() + "': tile " + std::to_string(i) + " names atlas cell " +
                         std::to_string(cell) + ", outside the " + std::to_string(cellCount) +
                         " cells of the atlas; it is drawn with cell 0");
    }
    return true;
}

}  // namespace qv
