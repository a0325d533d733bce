#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Texture.h"
#include "tests/world/WorldTest.h"
#include "world/SurfaceData.h"
#include "world/TerrainConfig.h"
#include "world/WaterBlock.h"

namespace qv {
namespace {

// The terrain configuration the game ships, read from the source tree's assets.
class ShippedTerrainTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
        // The atlas is generated into the build's assets, so the source tree's configuration reports
        // it missing; the atlas test below loads the generated one.
        LogCapture quiet;
        GameObject* object = Instantiate("terrain/TerrainConfig");
        ASSERT_NE(object, nullptr);
        _config = object->GetComponent<TerrainConfig>();
        ASSERT_NE(_config, nullptr);
    }

    SurfaceData* SurfaceOf(TerrainTile::ETileType type) { return _config->GetSurfaceDataFromSurfaceType(type); }

    static std::string GeneratedAtlas() { return std::string(QV_BINARY_DIR) + "/assets/terrain/atlas.png"; }

    TerrainConfig* _config = nullptr;
};

TEST_F(ShippedTerrainTest, EveryTileKindHasAnEntryWithASurfaceAndWallsUseTheEdge) {
    ASSERT_GE(_config->TileCount(), 9);
    EXPECT_EQ(_config->TerrainTiles[0].TileType, TerrainTile::Edge) << "walls carry tile 0";
    EXPECT_EQ(_config->TerrainTiles[1].TileType, TerrainTile::Grass) << "a repaired index lands on plain grass";
    std::set<int> kinds;
    std::set<int> cells;
    for (int i = 0; i < _config->TileCount(); ++i) {
        const TerrainTile& tile = _config->TerrainTiles[static_cast<size_t>(i)];
        kinds.insert(tile.TileType);
        cells.insert(tile.Index);
        ASSERT_NE(tile.SurfaceData, nullptr) << "tile " << i;
        EXPECT_NE(tile.SurfaceData->Material, nullptr) << "tile " << i;
    }
    for (int kind = TerrainTile::Edge; kind <= TerrainTile::OutOfBounds; ++kind)
        EXPECT_TRUE(kinds.count(kind)) << TerrainTile::TileTypeName(static_cast<TerrainTile::ETileType>(kind));
    EXPECT_EQ(cells.size(), static_cast<size_t>(_config->TileCount())) << "each entry its own atlas cell";
}

TEST_F(ShippedTerrainTest, SurfacesPlayDifferently) {
    SurfaceData* grass = SurfaceOf(TerrainTile::Grass);
    SurfaceData* green = SurfaceOf(TerrainTile::CutGrass);
    SurfaceData* rough = SurfaceOf(TerrainTile::LongGrass);
    SurfaceData* sand = SurfaceOf(TerrainTile::Sand);
    SurfaceData* rock = SurfaceOf(TerrainTile::Rock);
    SurfaceData* dirt = SurfaceOf(TerrainTile::Dirt);
    for (SurfaceData* s : {grass, green, rough, sand, rock, dirt}) ASSERT_NE(s, nullptr);

    // The green is putted on, takes gentle strokes and wins the rest when the ball touches its edge.
    EXPECT_TRUE(green->StickToSurface);
    EXPECT_FALSE(green->AllowsRiskyShot);
    EXPECT_LT(green->StrengthMultiplier, grass->StrengthMultiplier);
    for (SurfaceData* s : {grass, rough, sand, rock, dirt}) {
        EXPECT_FALSE(s->StickToSurface);
        EXPECT_GT(green->RestPriority, s->RestPriority);
    }
    // Rolling slows down from green to grass to dirt to rough to sand.
    EXPECT_LT(green->RollExtraFriction, grass->RollExtraFriction);
    EXPECT_LT(grass->RollExtraFriction, dirt->RollExtraFriction);
    EXPECT_LT(dirt->RollExtraFriction, rough->RollExtraFriction);
    EXPECT_LT(rough->RollExtraFriction, sand->RollExtraFriction);
    EXPECT_LT(green->Material->DynamicFriction, grass->Material->DynamicFriction);
    EXPECT_LT(grass->Material->DynamicFriction, sand->Material->DynamicFriction);
    // Rock bounces the ball itself, sand swallows it.
    EXPECT_GT(rock->Bounciness, 0.5f);
    EXPECT_GT(rock->Bounciness, dirt->Bounciness);
    EXPECT_GT(sand->BounceAngleLoss, rock->BounceAngleLoss);
    // Shots out of the rough and the sand are weaker and less accurate.
    EXPECT_GT(rough->InaccuracyMultiplier, grass->InaccuracyMultiplier);
    EXPECT_GT(sand->InaccuracyMultiplier, rough->InaccuracyMultiplier);
    EXPECT_LT(sand->StrengthMultiplier, rough->StrengthMultiplier);
    EXPECT_FALSE(sand->AllowsRiskyShot);
    // Grass grows on the fairway and, thicker, in the rough.
    EXPECT_TRUE(grass->CanSpawnGrass);
    EXPECT_TRUE(rough->CanSpawnGrass);
    EXPECT_GT(rough->GrassParticlesProbability, grass->GrassParticlesProbability);
    EXPECT_FALSE(green->CanSpawnGrass);
    // Each surface sounds like itself.
    std::set<std::string> sounds;
    for (SurfaceData* s : {grass, green, rough, sand, rock, dirt}) sounds.insert(s->ImpactSound);
    EXPECT_EQ(sounds.size(), 6u);
}

TEST_F(ShippedTerrainTest, ReferencedTemplatesLoad) {
    for (TerrainTile& tile : _config->TerrainTiles) {
        if (tile.TileType == TerrainTile::Water) {
            ASSERT_NE(tile.Block.Get(), nullptr);
            EXPECT_TRUE(WaterBlock::TemplateUID(*tile.Block.Get()).has_value());
        }
        SurfaceData& s = *tile.SurfaceData;
        for (ResourceRef<TemplateAsset>* ref : {&s.ShootFX, &s.ImpactFX, &s.GrassParticles}) {
            if (ref->HasPath()) {
                EXPECT_NE(ref->Get(), nullptr) << ref->Path();
            }
        }
    }
}

TEST_F(ShippedTerrainTest, GeneratedAtlasFitsTheTableAndEveryCellLooksItsOwn) {
    if (!std::filesystem::exists(GeneratedAtlas())) GTEST_SKIP() << "the atlas is generated by the full build";
    std::shared_ptr<Texture> atlas = Texture::Load(GeneratedAtlas());
    ASSERT_TRUE(atlas->IsValid());
    EXPECT_EQ(atlas->Width(), 512);
    EXPECT_EQ(atlas->Height(), 512);
    _config->SourceTexture = atlas;
    LogCapture log;
    ASSERT_TRUE(_config->CheckAtlas());
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
    EXPECT_EQ(_config->Atlas()->CellsPerRow(), 8);

    // The mean colour of the part a block shows, per used cell: no two alike.
    std::vector<Color> means;
    for (const TerrainTile& tile : _config->TerrainTiles) {
        const int x0 = _config->Atlas()->Column(tile.Index) * 64 + 2;
        const int y0 = _config->Atlas()->Row(tile.Index) * 64 + 2;
        Color sum(0, 0, 0, 0);
        for (int y = y0; y < y0 + 60; ++y)
            for (int x = x0; x < x0 + 60; ++x) sum = sum + Color(atlas->GetPixel(x, y));
        means.push_back(sum / 3600.0f);
    }
    for (size_t i = 0; i < means.size(); ++i)
        for (size_t j = i + 1; j < means.size(); ++j) {
            const float d = std::fabs(means[i].r - means[j].r) + std::fabs(means[i].g - means[j].g) +
                            std::fabs(means[i].b - means[j].b);
            EXPECT_GT(d, 0.05f) << "cells " << _config->TerrainTiles[i].Index << " and " << _config->TerrainTiles[j].Index;
        }
}

}  // namespace
}  // namespace qv
