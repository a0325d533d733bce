/*
 * Exercises the terrain table of TerrainConfig and the SurfaceData it hands out: lookups by table
 * position and by kind, the checks on the atlas and on the entries, and loading from data files.
 * Tables built in code list entries as kind, atlas cell and optional surface, and an entry's place
 * in the list is its table index. The warnings come out while a configuration wakes or when
 * CheckAtlas runs, so a test that reads them creates its LogCapture first.
 */
#include "world/TerrainConfig.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LoadDataAsset.h"
#include "tests/world/WorldTest.h"
#include "world/SurfaceData.h"

namespace qv {
namespace {

using worldtest::MakeSurface;
using worldtest::TileSpec;

// Adds no members; it gives these tests a suite name of their own on top of the WorldTest set-up.
class TerrainConfigTest : public worldtest::WorldTest {};

TEST_F(TerrainConfigTest, LookupOutsideTheTableOrOnAnEmptyEntryIsNull) {
    auto grass = MakeSurface(0.4f);
    // Three entries make 0 to 2 the valid indices. The Sand entry exists but has a null surface,
    // which a caller cannot tell from an index outside the table.
    TerrainConfig* config =
        MakeConfig({{TerrainTile::Edge, 0, MakeSurface(0.6f)}, {TerrainTile::Grass, 1, grass}, {TerrainTile::Sand, 2, nullptr}});
    struct Case {
        int Index;
        SurfaceData* Expected;
    };
    // The cases -1 and 3 lie just past each end, 2 hits the entry without a surface, and 1 must
    // return the very object that was put in, hence the comparison of raw pointers.
    for (const Case& c : {Case{-1, nullptr}, Case{3, nullptr}, Case{2, nullptr}, Case{1, grass.get()},
                          Case{-100, nullptr}, Case{1000, nullptr}})
        EXPECT_EQ(config->GetSurfaceDataFromIndex(c.Index), c.Expected) << c.Index;
}

TEST_F(TerrainConfigTest, EntriesOfOneKindKeepTheirOwnSurfaces) {
    auto first = MakeSurface(0.3f, "first");
    auto second = MakeSurface(0.8f, "second");
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0, MakeSurface(0.6f)}, {TerrainTile::Grass, 1, first},
                                        {TerrainTile::Grass, 2, second}});
    EXPECT_EQ(config->GetSurfaceDataFromIndex(1), first.get());
    EXPECT_EQ(config->GetSurfaceDataFromIndex(2), second.get());
    // Two entries share the kind Grass, so a lookup by kind gives the one with the lower index.
    // Only the index can reach the second surface. A kind with no entry, here Rock, gives null.
    EXPECT_EQ(config->GetSurfaceDataFromSurfaceType(TerrainTile::Grass), first.get());
    EXPECT_EQ(config->GetSurfaceDataFromSurfaceType(TerrainTile::Rock), nullptr);
}

TEST_F(TerrainConfigTest, OutOfBoundsTilesAndIndicesOutsideTheTable) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}, {TerrainTile::OutOfBounds, 2}});
    struct Case {
        int Index;
        bool Out;
    };
    // An index counts as out for either of two reasons: it is outside the table (-1 and 3), or its
    // entry has the kind OutOfBounds (2). The Edge entry at 0 is still in bounds.
    for (const Case& c : {Case{-1, true}, Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}})
        EXPECT_EQ(config->TileIsOutOfBounds(c.Index), c.Out) << c.Index;
}

TEST_F(TerrainConfigTest, AtlasWithoutWholeCellsIsRejectedWhenTheConfigurationWakes) {
    LogCapture log;
    GameObject* object = GameObject::Create("Config");
    TerrainConfig* config = object->AddComponent<TerrainConfig>();  // wakes at once, authored size 0
    EXPECT_FALSE(config->Atlas());
    EXPECT_TRUE(log.Contains("atlas rejected", LogLevel::Warning));

    // Cleared before each new check, so that a match below can only come from the CheckAtlas call
    // that follows.
    log.Clear();
    config->TextureSourceWidth = 512;
    config->TextureSourceHeight = 512;
    // Authored narrower than one cell of 64: no cell fits in a row.
    config->TextureSourceWidth = 48;
    // The texture is as narrow as the authored width: 48 / 64 leaves 0 whole cells in a row,
    // although 512 / 64 would give 8 rows.
    config->SourceTexture = Texture::Solid(48, 512, Color::White());
    EXPECT_FALSE(config->CheckAtlas());
    EXPECT_TRUE(log.Contains("smaller than one cell", LogLevel::Warning));
    EXPECT_FALSE(config->Atlas());

    // A stand-in 1 x 1 texture (the file did not load) is rejected too.
    log.Clear();
    // With the authored width back at 512, the tiny texture is the only reason left for a
    // rejection.
    config->TextureSourceWidth = 512;
    config->SourceTexture = Texture::Solid(1, 1, Color::White());
    EXPECT_FALSE(config->CheckAtlas());
    EXPECT_TRUE(log.Contains("atlas rejected", LogLevel::Warning));

    // A rejection is not final: a later CheckAtlas with a usable texture creates the atlas. Cells
    // scale with the real picture: the authored 512 / 64 gives 8 cells per row, and 1024 / 8 makes
    // each 128 pixels wide.
    config->SourceTexture = Texture::Solid(1024, 1024, Color::White());
    EXPECT_TRUE(config->CheckAtlas());
    ASSERT_TRUE(config->Atlas());
    EXPECT_EQ(config->Atlas()->CellWidth(), 128);
}

TEST_F(TerrainConfigTest, EntryNamingACellOutsideTheAtlasIsReported) {
    LogCapture log;
    // The second value is the atlas cell, separate from the entry's position. Grass at position 1
    // asks for cell 64 and Sand at position 2 for cell -1, so both ends of the range are covered
    // and the message must carry both numbers.
    MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 64}, {TerrainTile::Sand, -1}});
    EXPECT_TRUE(log.Contains("tile 1 names atlas cell 64", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("tile 2 names atlas cell -1", LogLevel::Warning));
}

TEST_F(TerrainConfigTest, TableWithoutAnEdgeEntryIsReported) {
    LogCapture log;
    MakeConfig({{TerrainTile::Grass, 1}, {TerrainTile::Sand, 2}});
    EXPECT_TRUE(log.Contains("no tile of kind Edge", LogLevel::Warning));
    // The capture spans both configurations; without this the first one's warning would fail the
    // check below.
    log.Clear();
    // The Edge entry stands second here, so any position in the table satisfies the check.
    MakeConfig({{TerrainTile::Grass, 1}, {TerrainTile::Edge, 2}});
    EXPECT_FALSE(log.Contains("no tile of kind Edge"));
}

TEST_F(TerrainConfigTest, ANewSurfaceHasTheDefaults) {
    const SurfaceData s;
    EXPECT_EQ(s.Material, nullptr);
    EXPECT_FALSE(s.ShootFX.HasPath());
    EXPECT_FALSE(s.ImpactFX.HasPath());
    EXPECT_FALSE(s.GrassParticles.HasPath());
    for (const std::string* text : {&s.ImpactSound, &s.ShootSound, &s.HitBallSoundOverride,
                                    &s.HitBallStrongSoundOverride, &s.HitBallWeakSoundOverride})
        EXPECT_TRUE(text->empty());
    // Exact comparison works for these floats because both sides come from the same literal; even
    // 1.1f, which has no exact binary form, rounds the same way twice.
    EXPECT_EQ(s.StrengthMultiplier, 1.0f);
    EXPECT_EQ(s.InaccuracyMultiplier, 1.0f);
    EXPECT_EQ(s.RiskyShotInaccuracyMultiplier, 6.0f);
    EXPECT_EQ(s.RiskyShotStrengthMultiplier, 1.1f);
    EXPECT_EQ(s.PredictionArcRatio, 1.0f);
    EXPECT_EQ(s.PitchMultiplier, 1.0f);
    EXPECT_FALSE(s.StickToSurface);
    EXPECT_EQ(s.Bounciness, 0.0f);
    EXPECT_EQ(s.BounceAngleLoss, 0.5f);
    EXPECT_EQ(s.RollExtraFriction, 0.0f);
    EXPECT_TRUE(s.AllowsRiskyShot);
    EXPECT_EQ(s.RestPriority, 0);
    EXPECT_FALSE(s.CanSpawnGrass);
    EXPECT_EQ(s.GrassParticlesProbability, 1.0f);
}

TEST_F(TerrainConfigTest, SurfaceFileCarriesItsPhysicsMaterial) {
    std::shared_ptr<SurfaceData> sand = LoadDataAsset<SurfaceData>("surfaces/Sand.json");
    // ASSERT rather than EXPECT, because the lines below dereference both the surface and its
    // material.
    ASSERT_TRUE(sand);
    ASSERT_TRUE(sand->Material);
    EXPECT_EQ(sand->Material->Name, "Sand");
    EXPECT_FLOAT_EQ(sand->Material->DynamicFriction, 1.5f);
    EXPECT_EQ(sand->Material->BounceCombine, PhysicMaterialCombine::Minimum);
    EXPECT_FLOAT_EQ(sand->RollExtraFriction, 2.0f);
    EXPECT_EQ(sand->ImpactSound, "Ball_Sand");
    // Fields the file leaves out keep their defaults.
    EXPECT_EQ(sand->RiskyShotInaccuracyMultiplier, 6.0f);
    EXPECT_TRUE(sand->AllowsRiskyShot);

    std::shared_ptr<SurfaceData> bare = LoadDataAsset<SurfaceData>("surfaces/Bare.json");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Material, nullptr) << "a surface without a material leaves the world's default";
}

TEST_F(TerrainConfigTest, TableIsReadFromTheConfigurationsFields) {
    GameObject* object = Instantiate("TestConfig");
    ASSERT_NE(object, nullptr);
    TerrainConfig* config = object->GetComponent<TerrainConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->TileWidth, 32);
    EXPECT_EQ(config->TextureSourceWidth, 256);
    // Stops the test on a short table, since the lines below index entries 0 to 2 directly.
    ASSERT_EQ(config->TileCount(), 3);
    EXPECT_EQ(config->TerrainTiles[0].TileType, TerrainTile::Edge);
    EXPECT_EQ(config->TerrainTiles[1].TileType, TerrainTile::Sand);
    // Index is the atlas cell, not the table position: the entry at position 1 draws cell 5.
    EXPECT_EQ(config->TerrainTiles[1].Index, 5);
    EXPECT_EQ(config->TerrainTiles[1].FringeAgainst,
              (std::vector<TerrainTile::ETileType>{TerrainTile::None, TerrainTile::Water}));
    EXPECT_EQ(config->TerrainTiles[2].TileType, TerrainTile::Water);
    EXPECT_EQ(config->TerrainTiles[2].Block.Path(), "water/Pond");
    ASSERT_NE(config->GetSurfaceDataFromIndex(1), nullptr);
    EXPECT_EQ(config->GetSurfaceDataFromIndex(1)->ImpactSound, "Ball_Sand");
    // Entry 0 is in the table but names no surface, so the lookup gives null as it does for a
    // missing entry.
    EXPECT_EQ(config->GetSurfaceDataFromIndex(0), nullptr);
    ASSERT_TRUE(config->Atlas());
    // The authored width divided by the tile width: 256 / 32 = 8.
    EXPECT_EQ(config->Atlas()->CellsPerRow(), 8);
}

TEST_F(TerrainConfigTest, TileKindNames) {
    EXPECT_STREQ(TerrainTile::TileTypeName(TerrainTile::OutOfBounds), "OutOfBounds");
    EXPECT_STREQ(TerrainTile::TileTypeName(TerrainTile::None), "None");
    // A value beyond the ten named kinds gets a fixed text instead of an entry of the name table.
    EXPECT_STREQ(TerrainTile::TileTypeName(static_cast<TerrainTile::ETileType>(12)), "Unknown");
    EXPECT_EQ(TerrainTile::TileTypeNames().Count(), 10u);
    // Find turns a name back into its position, which is also the value of the kind.
    EXPECT_EQ(TerrainTile::TileTypeNames().Find("CutGrass"), 4);
    EXPECT_EQ(TerrainTile::MaxTiles, 10);
}

}  // namespace
}  // namespace qv
