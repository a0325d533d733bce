#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/Texture.h"
#include "world/AtlasLayout.h"
#include "world/TerrainTile.h"

namespace qv {

class SurfaceData;

// A terrain's tile table, its atlas settings and the templates the terrain builder makes its combined
// objects from. Filled in by the designers; the game only reads it.
class TerrainConfig : public Behaviour {
public:
    int TileWidth = 64;
    // Loaded from the path the file gives; none when it names no texture.
    std::shared_ptr<Texture> SourceTexture;
    int TextureSourceWidth = 0;
    int TextureSourceHeight = 0;
    ResourceRef<TemplateAsset> ShadowMeshPrefab;
    ResourceRef<TemplateAsset> CornerShadowMeshPrefab;
    ResourceRef<TemplateAsset> TerrainBlockCombinedPrefab;
    ResourceRef<TemplateAsset> TerrainHitsCombinedPrefab;
    ResourceRef<TemplateAsset> TerrainWallsCombinedPrefab;
    std::vector<TerrainTile> TerrainTiles;
    std::vector<ResourceRef<TemplateAsset>> TerrainTrees;
    ResourceRef<TemplateAsset> TerrainBlockPrefab;
    ResourceRef<TemplateAsset> TerrainShadowMenuReplacement;
    // Material files of the combined objects the build makes without a template of their own (or whose
    // template draws with none): the tile atlas of the ground and walls, the water surface, its foam
    // and edge, and the soft shadows under the island.
    ResourceRef<Material> TerrainMaterial;
    ResourceRef<Material> WaterMaterial;
    ResourceRef<Material> WaterFoamMaterial;
    ResourceRef<Material> WaterEdgeMaterial;
    ResourceRef<Material> ShadowMaterial;

    const char* TypeName() const override { return "TerrainConfig"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;

    // Null when the index is outside the table or the entry has no surface.
    SurfaceData* GetSurfaceDataFromIndex(int index) const;
    SurfaceData* GetSurfaceDataFromSurfaceType(TerrainTile::ETileType type) const;
    bool TileIsOutOfBounds(int index) const;
    bool IsValidTileIndex(int index) const { return index >= 0 && index < TileCount(); }
    int TileCount() const { return static_cast<int>(TerrainTiles.size()); }
    // Null when the index is outside the table.
    const TerrainTile* GetTile(int index) const;

    // The atlas grid of the loaded texture (the authored size when no texture is loaded). None when
    // the settings give no whole cell; that is reported once, when the configuration wakes or at the
    // first use, and the blocks then map their tiles onto the whole texture.
    const std::optional<AtlasLayout>& Atlas();
    // Checks the atlas settings and every entry's atlas cell, logging what is wrong; false when the
    // atlas is unusable. Called when the configuration wakes.
    bool CheckAtlas();

    const std::string& SourceTexturePath() const { return _sourceTexturePath; }
    void SetSourceTexturePath(std::string path);

private:
    std::string _sourceTexturePath;
    std::optional<AtlasLayout> _atlas;
    bool _atlasChecked = false;
};

}  // namespace qv
