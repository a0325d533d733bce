#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "world/SurfaceData.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"
#include "world/TerrainTile.h"

namespace qv::worldtest {

// One table entry to build: its kind, atlas cell and surface (none when null).
struct TileSpec {
    TileSpec(TerrainTile::ETileType type, int cell = 0, std::shared_ptr<SurfaceData> surface = nullptr,
             std::string waterTemplate = "")
        : Type(type), Cell(cell), Surface(std::move(surface)), WaterTemplate(std::move(waterTemplate)) {}

    TerrainTile::ETileType Type = TerrainTile::Grass;
    int Cell = 0;
    std::shared_ptr<SurfaceData> Surface;
    std::string WaterTemplate;
};

std::shared_ptr<SurfaceData> MakeSurface(float friction, const std::string& name = "surface");

// Every test starts and ends with an empty engine and physics world, the terrain types registered,
// "EditorOnly" named at the game's layer for it, no shared block layout, no hooks and the fixtures as
// assets.
class WorldTest : public ::testing::Test {
protected:
    static constexpr int EDITOR_ONLY_LAYER = GameLayers::EDITOR_ONLY;

    void SetUp() override;
    void TearDown() override;

    static std::string FixturesDir();
    void RunFrames(int count);

    // A "Terrain" root with a TerrainConfig holding these tiles, an atlas authored at 512 x 512 and
    // cells of 64 pixels (no texture loaded).
    TerrainConfig* MakeConfig(const std::vector<TileSpec>& tiles, Vector3 rootPosition = Vector3::Zero());
    // A block under the config's terrain root at (x, z) with a flat mesh at `height`, a collider on
    // "EditorOnly" and a renderer.
    TerrainBlock* MakeBlock(TerrainConfig* config, int x, int z, int tileIndex, float height = 1.0f);

    double _realtime = 0.0;
};

}  // namespace qv::worldtest
