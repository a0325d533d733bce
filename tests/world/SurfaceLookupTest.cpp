/*
 * Follows the chain that leads from a collider to the surface under it: up the hierarchy to a
 * block, further up to a terrain, then through the block's tile index into the terrain's
 * configuration table. The tests first walk the whole chain, then break one link at a time and
 * expect null instead of a failure. Nested terrains and an island loaded from a template check the
 * same walk in less simple hierarchies.
 */
#include "world/SurfaceLookup.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/SphereCollider.h"
#include "tests/world/WorldTest.h"
#include "world/Terrain.h"

namespace qv {
namespace {

using worldtest::MakeSurface;

class SurfaceLookupTest : public worldtest::WorldTest {};

TEST_F(SurfaceLookupTest, ColliderToBlockToTerrainToTable) {
    auto green = MakeSurface(0.2f, "green");
    auto sand = MakeSurface(1.5f, "sand");
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0, MakeSurface(0.6f)}, {TerrainTile::CutGrass, 1, green},
                                        {TerrainTile::Sand, 2, sand}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);
    // The collider may sit on a child of the block object.
    GameObject* part = GameObject::Create("Part", block->GetTransform());
    // The collider's own object has no block, so the lookup must climb to the parent to find one.
    Collider* collider = part->AddComponent<SphereCollider>();

    EXPECT_EQ(SurfaceLookup::FindBlock(collider), block);
    EXPECT_EQ(SurfaceLookup::FindTerrain(block), config->GetComponent<Terrain>());
    EXPECT_EQ(SurfaceLookup::FromCollider(collider), green.get());
    EXPECT_EQ(SurfaceLookup::FromCollider(block->MeshHits.Get()), green.get());

    // Nothing is cached: a changed tile is seen at the next event.
    block->TileIndex = 2;
    // Moving the block from tile 1 to tile 2 changes the answer from green to sand without any
    // refresh call.
    EXPECT_EQ(SurfaceLookup::FromCollider(collider), sand.get());
}

TEST_F(SurfaceLookupTest, AMissingLinkMeansNoSurface) {
    auto grass = MakeSurface(0.4f);
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1, grass}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);
    // The intact chain is asserted first, so each null below comes from the link just broken.
    ASSERT_EQ(SurfaceLookup::FromBlock(block), grass.get());

    // A collider that belongs to no block.
    Collider* stone = GameObject::Create("Stone")->AddComponent<SphereCollider>();
    EXPECT_EQ(SurfaceLookup::FindBlock(stone), nullptr);
    EXPECT_EQ(SurfaceLookup::FromCollider(stone), nullptr);
    EXPECT_EQ(SurfaceLookup::FromCollider(nullptr), nullptr);

    // A block under no terrain.
    TerrainBlock* loose = MakeBlock(config, 1, 0, 1);
    // The terrain is found by walking up the parents, so detaching the block is enough to lose it.
    loose->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(SurfaceLookup::FindTerrain(loose), nullptr);
    EXPECT_EQ(SurfaceLookup::FromBlock(loose), nullptr);

    // An entry without surface, an index outside the table, a terrain without a table.
    config->TerrainTiles[1].SurfaceData = nullptr;
    EXPECT_EQ(SurfaceLookup::FromBlock(block), nullptr);
    // The local grass pointer kept the surface alive while the table entry was empty. It is put
    // back so that the next case fails on the index alone.
    config->TerrainTiles[1].SurfaceData = grass;
    // The table has two entries, so only 0 and 1 are valid indices.
    block->TileIndex = 9;
    EXPECT_EQ(SurfaceLookup::FromBlock(block), nullptr);
    block->TileIndex = 1;
    // This break is not undone, so it has to stay the last case.
    config->GetComponent<Terrain>()->TerrainConfig = nullptr;
    EXPECT_EQ(SurfaceLookup::FromBlock(block), nullptr);
}

TEST_F(SurfaceLookupTest, TheNearestTerrainAboveTheBlockDecides) {
    auto outer = MakeSurface(0.1f, "outer");
    auto inner = MakeSurface(0.9f, "inner");
    TerrainConfig* outerConfig = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1, outer}});
    // Both tables hold a surface at tile 1, so the same index gives a different surface depending
    // on which terrain is picked.
    TerrainConfig* innerConfig = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1, inner}});
    innerConfig->GetTransform()->SetParent(outerConfig->GetTransform());
    TerrainBlock* block = MakeBlock(innerConfig, 0, 0, 1);
    EXPECT_EQ(SurfaceLookup::FromBlock(block), inner.get());
}

TEST_F(SurfaceLookupTest, IslandReadFromATemplateFindsItsSurface) {
    GameObject* island = Instantiate("Island");
    ASSERT_NE(island, nullptr);
    TerrainBlock* block = island->GetComponentInChildren<TerrainBlock>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Config.Get(), island->GetComponent<TerrainConfig>());
    EXPECT_EQ(block->MeshHits.Get(), block->GetComponent<MeshCollider>());
    EXPECT_EQ(block->SurfaceType, TerrainTile::Sand);
    EXPECT_EQ(block->BlockX, 2);
    EXPECT_EQ(block->BlockZ, 3);
    EXPECT_EQ(block->HeightLayer, 1);
    ASSERT_EQ(block->CachedHeights.size(), 16u);
    EXPECT_FLOAT_EQ(block->CachedHeights[5], 1.2f);

    SurfaceData* sand = SurfaceLookup::FromCollider(block->MeshHits.Get());
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->ImpactSound, "Ball_Sand");
    // The surface's material is checked after a frame has run, giving the block the chance to hand
    // it to its collider.
    RunFrames(1);
    EXPECT_EQ(block->MeshHits->SharedMaterial().get(), sand->Material.get()) << "the collider takes the surface's material";
}

}  // namespace
}  // namespace qv
