/*
 * Exercises a terrain block against real engine objects: a test sets up a tile table, places
 * blocks on it, calls one entry point and reads the result back from the mesh, collider,
 * particles, child objects or log. Tile tests follow a tile index through the table to an atlas
 * cell and on to UVs and physics material. Grass tests add tufts first, because a block without a
 * grass system ignores the ball, then report contacts by hand or let physics report them. Two
 * pieces of state reach beyond a single block: the hook that finds the ball and the base UV
 * layout. Tests of stored values must fill the fields before the block wakes, since waking is what
 * validates them.
 */
#include "world/TerrainBlock.h"

#include <gtest/gtest.h>

#include "gameflow/GameFlowHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "foundation/MathHelper.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/world/WorldTest.h"
#include "world/BlockMesh.h"
#include "world/Terrain.h"
#include "world/TerrainProp.h"
#include "world/WaterBlock.h"

namespace qv {
namespace {

using worldtest::MakeSurface;
using worldtest::TileSpec;

// The helpers keep grass tests deterministic: particles appear only when a block adds them, and
// the ball is whichever object the test registered last.
class TerrainBlockTest : public worldtest::WorldTest {
protected:
    std::vector<Vector2> NeutralUVs() { return BlockMesh::Build(std::array<float, 16>{}).UVs; }

    // The system sits at the terrain root's origin, so its particle positions read as
    // terrain-local coordinates. With emission and play-on-awake off, the particle count is
    // exactly what AddGrassParticles put there. The start size of 0.8 is the base that the later
    // size expectations scale from.
    ParticleSystem* GrassSystem(TerrainConfig* config, const std::string& name = "Grass") {
        GameObject* object = GameObject::Create(name, config->GetTransform());
        object->GetTransform()->SetLocalPosition(Vector3::Zero());
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->SetPlayOnAwake(false);
        system->SetEmissionEnabled(false);
        system->SetStartSize(0.8f);
        return system;
    }

    // Registers the new object as the ball through a global hook, so a second call replaces the
    // first ball. It gets no Rigidbody here; a test that wants it to fall adds one itself.
    GameObject* Ball(Vector3 position) {
        GameObject* ball = GameObject::Create("Ball");
        ball->GetTransform()->SetPosition(position);
        ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
        GameFlowHooks::FindBall = [ball] { return ball; };
        return ball;
    }

    // Fills in only the other collider, so the object must already have a collider when this is
    // called.
    static Collision TouchBy(GameObject* object) {
        Collision collision;
        collision.OtherCollider = object->GetComponent<Collider>();
        return collision;
    }
};

TEST_F(TerrainBlockTest, AtlasCoordinatesOfACellInAnEnlargedAtlas) {
    // Cell 9 of an 8 by 8 atlas is column 1 of the second row from the top: u starts at 1/8 and v
    // runs from 1 - 2/8 = 0.75 to 0.875. The table index passed to MakeBlock is 1, while the atlas
    // cell is 9.
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 9}, {TerrainTile::Grass, 9, MakeSurface(0.4f)}});
    config->SourceTexture = Texture::Solid(1024, 1024, Color::White());
    ASSERT_TRUE(config->CheckAtlas());
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);

    const BlockMeshData mesh = BlockMesh::Build(std::array<float, 16>{});
    // 48 vertices are 16 for the surface plus four sides of 8, each side listing its four foot
    // vertices before its four top ones. Side 0 therefore starts at 16 and side 3 ends at 47.
    std::vector<Vector2> uvs(48);
    block->ApplyTileUVs(mesh.Verts, mesh.UVs, uvs);

    // A cell is 128 pixels wide here, and 2 pixels are left out at both ends, which gives the
    // width of 124. The sides are inset this way only in u; their v covers the full cell height.
    const float x = 0.125f + 2.0f / 1024.0f;
    const float w = 124.0f / 1024.0f;
    // Side foot at the start of side 0, side top at the end of side 3.
    EXPECT_FLOAT_EQ(uvs[16].x, x);
    EXPECT_FLOAT_EQ(uvs[16].y, 0.75f);
    EXPECT_FLOAT_EQ(uvs[47].x, x + w);
    EXPECT_FLOAT_EQ(uvs[47].y, 0.875f);
    // Surface corners from the vertex positions.
    const float sy = 2.0f - (0.125f - 2.0f / 1024.0f) - 0.125f;
    EXPECT_FLOAT_EQ(uvs[0].x, x);
    EXPECT_FLOAT_EQ(uvs[0].y, sy);
    EXPECT_FLOAT_EQ(uvs[15].x, x + w);
    EXPECT_FLOAT_EQ(uvs[15].y, sy + w);
    // Vertex 5 is the first inner vertex of the 4 by 4 surface grid, 0.1 in from the border, so
    // the grid is not evenly spaced.
    EXPECT_FLOAT_EQ(uvs[5].x, x + 0.1f * w);
}

TEST_F(TerrainBlockTest, MissingEdgeEntryAndIndexOutsideTheTableUseCellZero) {
    // Neither entry uses cell 0, so a result equal to cell 0 can only come from the fallback.
    TerrainConfig* config = MakeConfig({{TerrainTile::Grass, 10}, {TerrainTile::Sand, 12}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 5);
    const BlockMeshData mesh = BlockMesh::Build(std::array<float, 16>{});
    LogCapture log;
    Rect side, surface;
    block->GetTileRects(side, surface);
    EXPECT_TRUE(log.Contains("tile index 5 is outside the table of 2 tiles", LogLevel::Warning));
    const Rect cell0Side = config->Atlas()->SideRect(0);
    const Rect cell0Surface = config->Atlas()->SurfaceRect(0);
    EXPECT_EQ(side, cell0Side) << "no Edge entry: the sides use cell 0";
    EXPECT_EQ(surface, cell0Surface) << "index outside the table: the top uses cell 0";

    block->TileIndex = -1;
    block->GetTileRects(side, surface);
    EXPECT_EQ(surface, cell0Surface);

    // The tile index selects a table entry and the entry names the atlas cell: index 1 leads to
    // cell 12, not to cell 1.
    block->TileIndex = 1;
    block->GetTileRects(side, surface);
    EXPECT_EQ(surface, config->Atlas()->SurfaceRect(12));
}

TEST_F(TerrainBlockTest, RejectedAtlasMapsTilesOntoTheWholeTexture) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 3}});
    // A tile width of zero makes the atlas unusable. GetTileRects must still give usable
    // rectangles, with the surface one unit above the sides as in the normal layout.
    config->TileWidth = 0;
    config->CheckAtlas();
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);
    Rect side, surface;
    block->GetTileRects(side, surface);
    EXPECT_EQ(side, Rect(0, 0, 1, 1));
    EXPECT_EQ(surface, Rect(0, 1, 1, 1));
}

TEST_F(TerrainBlockTest, UpdateSurfaceRepairsAnIndexOutsideTheTableToOneThatExists) {
    struct Case {
        int TableSize;
        int Index;
        int Repaired;
    };
    // An index outside the table becomes 1, or 0 when the table has a single entry. Case{3, 3, 1}
    // is the boundary, as 3 is the first index past a table of 3; the negative cases show that the
    // lower end is checked too.
    for (const Case& c : {Case{3, 7, 1}, Case{3, 3, 1}, Case{1, 5, 0}, Case{3, -2, 1}, Case{1, -1, 0}}) {
        std::vector<TileSpec> tiles;
        // Entry 0 is the only Edge and the others are Sand, so the block's surface type shows
        // which entry the repair ended on.
        for (int i = 0; i < c.TableSize; ++i) tiles.push_back(TileSpec(i == 0 ? TerrainTile::Edge : TerrainTile::Sand, i));
        TerrainConfig* config = MakeConfig(tiles);
        TerrainBlock* block = MakeBlock(config, 0, 0, c.Index);
        LogCapture log;
        block->UpdateSurface();
        EXPECT_EQ(block->TileIndex, c.Repaired) << c.TableSize << " tiles, index " << c.Index;
        EXPECT_TRUE(log.Contains("is outside the table", LogLevel::Warning)) << c.Index;
        EXPECT_EQ(block->SurfaceType, c.Repaired == 0 ? TerrainTile::Edge : TerrainTile::Sand);
    }
}

TEST_F(TerrainBlockTest, UpdateSurfaceOnAnEmptyTableChangesNothing) {
    TerrainConfig* config = MakeConfig({});
    TerrainBlock* block = MakeBlock(config, 0, 0, 0);
    // Held by value, so that a change to the mesh cannot alter both sides of the comparison.
    const std::vector<Vector2> before = block->Filter->SharedMesh()->Uv();
    LogCapture log;
    block->UpdateSurface();
    EXPECT_TRUE(log.Contains("tile table is empty", LogLevel::Warning));
    EXPECT_EQ(block->Filter->SharedMesh()->Uv().size(), before.size());
    EXPECT_EQ(block->Filter->SharedMesh()->Uv()[15].x, before[15].x);
}

TEST_F(TerrainBlockTest, UpdateSurfaceGivesTheColliderItsSurfaceAndTheMeshItsCell) {
    auto sand = MakeSurface(1.5f, "Sand");
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Sand, 12, sand}, {TerrainTile::Rock, 13}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);
    block->UpdateSurface();
    EXPECT_EQ(block->SurfaceType, TerrainTile::Sand);
    EXPECT_EQ(block->MeshHits->SharedMaterial(), sand->Material);
    const std::vector<Vector2>& uvs = block->Filter->SharedMesh()->Uv();
    ASSERT_EQ(uvs.size(), 48u);
    EXPECT_FLOAT_EQ(uvs[0].x, config->Atlas()->SurfaceRect(12).x);
    EXPECT_FLOAT_EQ(uvs[0].y, config->Atlas()->SurfaceRect(12).y);
    // The sides take their cell from the Edge entry, here cell 0, and not from the block's own
    // tile, whose cell 12 is used for the top alone.
    EXPECT_FLOAT_EQ(uvs[16].y, config->Atlas()->SideRect(0).y);
    // The base layout is static and shared by the blocks. Tile UVs are derived from it, so it has
    // to stay the unmapped layout rather than the result of an earlier mapping.
    EXPECT_EQ(TerrainBlock::baseUVs.size(), 48u) << "the first layout is kept for every block";

    // Moves from a tile with a surface to Rock, which has none. The sand material has to be
    // cleared, or the rock would go on behaving like sand.
    block->TileIndex = 2;
    block->UpdateSurface();
    EXPECT_EQ(block->MeshHits->SharedMaterial(), nullptr) << "a tile without surface leaves the default";
}

TEST_F(TerrainBlockTest, FirstRunGivesTheColliderItsSurfaceMaterial) {
    auto grass = MakeSurface(0.3f, "Grass");
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1, grass}});
    TerrainBlock* inside = MakeBlock(config, 0, 0, 1);
    // Index 4 is past the two entries. On the first run this leads to a warning and leaves the
    // collider's material alone, so the material assigned below must survive the frame.
    TerrainBlock* outside = MakeBlock(config, 1, 0, 4);
    auto kept = std::make_shared<PhysicMaterial>("kept");
    outside->MeshHits->SetSharedMaterial(kept);
    LogCapture log;
    RunFrames(1);
    EXPECT_EQ(inside->MeshHits->SharedMaterial(), grass->Material);
    EXPECT_EQ(outside->MeshHits->SharedMaterial(), kept);
    EXPECT_TRUE(log.Contains("tile index 4 is outside the table", LogLevel::Warning));
}

TEST_F(TerrainBlockTest, WaterObjectIsKeptForTheSameKindAndReplacedForAnother) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Water, 2, nullptr, "water/Pond"},
                                        {TerrainTile::Grass, 1, MakeSurface(0.4f)}});
    TerrainBlock* block = MakeBlock(config, 2, 3, 1);
    block->UpdateSurface();
    ASSERT_TRUE(block->Water);
    // The address identifies the object: the second update must leave this very instance in place,
    // and the change of path must bring another one.
    WaterBlock* pond = block->Water.Get();
    EXPECT_EQ(pond->UID, 7);
    EXPECT_EQ(pond->GetTransform()->Parent(), block->GetTransform());
    EXPECT_EQ(pond->GetTransform()->Position(), block->GetTransform()->Position());
    EXPECT_EQ(block->SurfaceType, TerrainTile::Water);
    EXPECT_TRUE(block->IsWater());
    // While a water object stands in for the ground, the block's own renderer and collider are
    // off. Both must come back when the tile stops being water, as the end of this test checks.
    EXPECT_FALSE(block->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_FALSE(block->MeshHits->Enabled());

    block->UpdateSurface();
    EXPECT_EQ(block->Water.Get(), pond) << "same UID: kept";

    // Only the path inside the table entry changes, while the block's tile index stays 1. The
    // replacement therefore has to be triggered by the differing UID (7 against 9), not by a new
    // index.
    config->TerrainTiles[1].Block.SetPath("water/Lagoon");
    block->UpdateSurface();
    ASSERT_TRUE(block->Water);
    EXPECT_NE(block->Water.Get(), pond);
    EXPECT_EQ(block->Water->UID, 9);
    // No frame runs in between, so the old water object must have left the hierarchy before
    // UpdateSurface returns.
    EXPECT_EQ(block->GetTransform()->ChildCount(), 1);

    block->TileIndex = 2;
    block->UpdateSurface();
    EXPECT_FALSE(block->Water);
    EXPECT_EQ(block->GetTransform()->ChildCount(), 0);
    EXPECT_TRUE(block->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_TRUE(block->MeshHits->Enabled());
    EXPECT_EQ(block->SurfaceType, TerrainTile::Grass);
}

TEST_F(TerrainBlockTest, GrassOnAWholeBlockAwayFromTheOrigin) {
    auto grass = MakeSurface(0.4f);
    // The root is moved well away from the origin so that world and terrain-local positions cannot
    // be confused: a tuft expected at x = 3.17 would be at 53.17 in the world.
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1, grass}}, {50, 2, -30});
    TerrainBlock* block = MakeBlock(config, 3, 4, 1, 1.25f);
    ParticleSystem* system = GrassSystem(config);
    ParticleSystem* reflective = GrassSystem(config, "ReflectiveGrassParticles");

    // A probability of 1 makes the counts fixed: a whole block grows 6 tufts, 4 of which are also
    // added to the reflective system.
    block->AddGrassParticles(system, reflective, 1.0f);
    ASSERT_EQ(system->ParticleCount(), 6);
    EXPECT_EQ(reflective->ParticleCount(), 4);
    // The range is half open, from the block's first particle to one past its last. Tufts of later
    // blocks are appended, so 0 to 6 is followed by 6 to 12.
    EXPECT_EQ(block->GrassPartStartIdx(), 0);
    EXPECT_EQ(block->GrassPartEndIdx(), 6);
    EXPECT_EQ(block->GrassParticleSystem(), system);

    std::vector<Particle> particles;
    system->GetParticles(particles);
    // In the system's own space (the terrain root's): the block's cell plus the offsets, 0.5 above ground.
    EXPECT_NEAR(particles[0].Position.x, 3.17f, 1e-4f);
    EXPECT_NEAR(particles[0].Position.z, 4.5f, 1e-4f);
    // Ground height 1.25 plus the 0.5 offset; the root's own height of 2 is not included.
    EXPECT_NEAR(particles[0].Position.y, 1.75f, 1e-4f);
    EXPECT_NEAR(particles[5].Position.z, 4.83f, 1e-4f);
    EXPECT_EQ(particles[0].StartSize, 0.8f);
    EXPECT_EQ(particles[0].Velocity, Vector3::Zero());
    // The longest possible lifetime keeps the tufts from expiring like ordinary particles, which
    // would shift the index ranges the blocks remember.
    EXPECT_EQ(particles[0].StartLifetime, std::numeric_limits<float>::max());

    // A second block's tufts follow the first's.
    TerrainBlock* next = MakeBlock(config, 4, 4, 1, 1.25f);
    // The reflective system is optional: with null, the block still fills the main system and the
    // reflective count stays at 4.
    next->AddGrassParticles(system, nullptr, 1.0f);
    EXPECT_EQ(next->GrassPartStartIdx(), 6);
    EXPECT_EQ(next->GrassPartEndIdx(), 12);
    EXPECT_EQ(reflective->ParticleCount(), 4);
}

TEST_F(TerrainBlockTest, NoGrassWithProbabilityZero) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);
    ParticleSystem* system = GrassSystem(config);
    block->AddGrassParticles(system, nullptr, 0.0f);
    EXPECT_EQ(system->ParticleCount(), 0);
    // Equal start and end mean that the block owns no tufts.
    EXPECT_EQ(block->GrassPartStartIdx(), 0);
    EXPECT_EQ(block->GrassPartEndIdx(), 0);

    // A block that already has tufts keeps its range when a later pass adds none.
    block->AddGrassParticles(system, nullptr, 1.0f);
    ASSERT_EQ(block->GrassPartEndIdx(), 6);
    block->AddGrassParticles(system, nullptr, 0.0f);
    EXPECT_EQ(system->ParticleCount(), 6);
    EXPECT_EQ(block->GrassPartStartIdx(), 0);
    EXPECT_EQ(block->GrassPartEndIdx(), 6);
}

TEST_F(TerrainBlockTest, SplitHalfGrowsUpToThreeTufts) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);
    TerrainBlock* other = MakeBlock(config, 5, 5, 1);
    // The partner stands in a distant cell, so it is the link alone, not a shared position, that
    // makes the block count as a half.
    block->OtherSplitBlock = other;
    block->SplitUpperCorner = 0;
    ParticleSystem* system = GrassSystem(config);
    ParticleSystem* reflective = GrassSystem(config, "Reflective");
    block->AddGrassParticles(system, reflective, 1.0f);
    EXPECT_EQ(system->ParticleCount(), 3);
    EXPECT_EQ(reflective->ParticleCount(), 1);
    std::vector<Particle> particles;
    system->GetParticles(particles);
    // The middle tuft of a half is scaled to three quarters: 0.8 x 0.75 = 0.6.
    EXPECT_FLOAT_EQ(particles[1].StartSize, 0.8f * 0.75f);
}

TEST_F(TerrainBlockTest, BallFlattensTheGrassItRollsOverWithTheRootAwayFromTheOrigin) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}}, {50, 0, -30});
    TerrainBlock* block = MakeBlock(config, 2, 2, 1);
    ParticleSystem* system = GrassSystem(config);
    block->AddGrassParticles(system, nullptr, 1.0f);
    ASSERT_EQ(system->ParticleCount(), 6);
    std::vector<Particle> before;
    system->GetParticles(before);

    // The ball sits on the world position of the first tuft (local (2.17, y, 2.5)).
    GameObject* ball = Ball(config->GetTransform()->TransformPoint(before[0].Position));
    // The contact is reported by hand, so the test depends on the flattening in the following
    // frames and not on physics finding the touch.
    block->OnCollisionEnter(TouchBy(ball));
    EXPECT_EQ(block->CollidingBall(), ball->GetTransform());
    RunFrames(2);

    std::vector<Particle> after;
    system->GetParticles(after);
    // A flattened tuft keeps a fifth of its size, 0.2 x 0.8 = 0.16. The factor rises with distance
    // until it reaches 1 at 0.5, which is why the tuft 0.66 away keeps its full 0.8 and the one
    // 0.33 away ends in between.
    EXPECT_NEAR(after[0].StartSize, 0.2f * 0.8f, 1e-5f) << "the tuft under the ball is flat";
    EXPECT_NEAR(after[2].StartSize, 0.8f, 1e-5f) << "0.66 away: untouched";
    EXPECT_LT(after[1].StartSize, 0.8f) << "0.33 away: partly flattened";
    EXPECT_GT(after[1].StartSize, 0.2f * 0.8f);

    // Once the ball has left, moving it changes nothing more.
    block->OnCollisionExit(TouchBy(ball));
    EXPECT_EQ(block->CollidingBall(), nullptr);
    // The ball now sits exactly on a tuft that is still full size, so any flattening after the
    // exit would show here.
    ball->GetTransform()->SetPosition(config->GetTransform()->TransformPoint(before[2].Position));
    RunFrames(3);
    system->GetParticles(after);
    EXPECT_NEAR(after[2].StartSize, 0.8f, 1e-5f);
}

TEST_F(TerrainBlockTest, BallAtTheLocalCoordinatesOfATuftDoesNotFlattenIt) {
    // Comparing the ball's world position with the tufts' local ones would flatten here.
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}}, {50, 0, -30});
    TerrainBlock* block = MakeBlock(config, 2, 2, 1);
    ParticleSystem* system = GrassSystem(config);
    block->AddGrassParticles(system, nullptr, 1.0f);
    std::vector<Particle> before;
    system->GetParticles(before);
    // Local coordinates are used as a world position on purpose. With the root at (50, 0, -30),
    // the ball is about 58 units from the real tufts, far outside the flattening radius.
    GameObject* ball = Ball(before[0].Position);
    block->OnCollisionEnter(TouchBy(ball));
    RunFrames(2);
    std::vector<Particle> after;
    system->GetParticles(after);
    for (const Particle& p : after) EXPECT_EQ(p.StartSize, 0.8f);
}

TEST_F(TerrainBlockTest, ADroppedBallFlattensTheGrassThroughItsContacts) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}}, {-20, 3, 40});
    TerrainBlock* block = MakeBlock(config, 1, 1, 1);
    ParticleSystem* system = GrassSystem(config);
    block->AddGrassParticles(system, nullptr, 1.0f);
    std::vector<Particle> before;
    system->GetParticles(before);
    // Indices up to 5 are read below, so the test has to stop here if fewer tufts grew.
    ASSERT_EQ(before.size(), 6u);

    // Dropped onto the middle tuft of the first row (local (1.5, y, 1.5)).
    Vector3 drop = config->GetTransform()->TransformPoint(before[1].Position);
    // Tufts sit 0.5 above the ground, so the ball's centre starts 1.0 above it and falls 0.9
    // before its 0.1 radius touches. The 40 frames leave time for the fall and for coming to rest.
    drop.y += 0.5f;
    GameObject* ball = Ball(drop);
    ball->AddComponent<Rigidbody>();
    RunFrames(40);
    ASSERT_EQ(block->CollidingBall(), ball->GetTransform()) << "the ball rests on the block";

    std::vector<Particle> after;
    system->GetParticles(after);
    // The two tufts at the centre lie under the ball; the four others are 0.33 away.
    const float partly = MathHelper::MapValueOntoRange(0.33f, 0.1f, 0.5f, 0.2f, 1.0f) * 0.8f;
    // The resting ball's centre is about 0.4 lower than the tufts, yet the central ones are nearly
    // flat. Distance has to be measured across the ground; counting height would leave them at
    // about 0.8 of their size.
    for (size_t i : {1u, 4u}) EXPECT_LT(after[i].StartSize, 0.8f * 0.3f) << i;
    for (size_t i : {0u, 2u, 3u, 5u}) EXPECT_NEAR(after[i].StartSize, partly, 0.02f) << i;
}

TEST_F(TerrainBlockTest, OnlyTheBallOnAGrassBlockIsRecorded) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}});
    TerrainBlock* bare = MakeBlock(config, 0, 0, 1);
    TerrainBlock* grassy = MakeBlock(config, 1, 0, 1);
    grassy->AddGrassParticles(GrassSystem(config), nullptr, 1.0f);
    GameObject* ball = Ball({0.5f, 1.0f, 0.5f});
    GameObject* stone = GameObject::Create("Stone");
    // TouchBy reads the object's collider, so the stone needs one even though it must not be
    // recorded.
    stone->AddComponent<SphereCollider>();

    // Recording needs both a grass system on the block and the registered ball as the other
    // object. The calls below take away one condition at a time, then meet both.
    bare->OnCollisionEnter(TouchBy(ball));
    EXPECT_EQ(bare->CollidingBall(), nullptr) << "no grass system";
    grassy->OnCollisionEnter(TouchBy(stone));
    EXPECT_EQ(grassy->CollidingBall(), nullptr) << "not the ball";
    grassy->OnCollisionEnter(TouchBy(ball));
    EXPECT_EQ(grassy->CollidingBall(), ball->GetTransform());
    grassy->OnCollisionExit(TouchBy(stone));
    EXPECT_EQ(grassy->CollidingBall(), ball->GetTransform()) << "another object leaving does not clear the ball";
}

TEST_F(TerrainBlockTest, EdgesFoldedByTheSplitCorner) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 0);
    // Without a linked other half no edge counts as folded, whatever the split corner holds.
    for (int e = 0; e < 4; ++e) EXPECT_FALSE(block->EdgeIsFolded(e)) << "unsplit, edge " << e;
    block->OtherSplitBlock = MakeBlock(config, 0, 0, 0);
    block->SplitUpperCorner = 3;
    // Upper corner 3 means that the opposite corner, 1, is folded in. Edge e runs from corner e to
    // the next one, so edges 0 and 1 meet at corner 1 and are the folded pair.
    const bool folded[] = {true, true, false, false};
    for (int e = 0; e < 4; ++e) EXPECT_EQ(block->EdgeIsFolded(e), folded[e]) << "edge " << e;
    // Corner arithmetic wraps within 0 to 3 in both directions.
    EXPECT_EQ(TerrainBlock::IncCorner(3, 1), 0);
    EXPECT_EQ(TerrainBlock::DecCorner(0, 1), 3);
}

TEST_F(TerrainBlockTest, SplitCornerIsReadFromTheFoldedCorner) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 0);
    std::vector<Vector3> verts = block->Filter->SharedMesh()->Vertices();
    verts[3] = Vector3(0.5f, verts[3].y, 0.5f);  // corner 1 pulled inwards
    block->Filter->SharedMesh()->SetVertices(verts);
    // Corner 1 lies at the centre, so the upper corner is the one opposite, (1 + 2) mod 4 = 3. The
    // result tells whether the stored corner changed, hence false for a second call on the same
    // mesh.
    EXPECT_TRUE(block->UpdateSplitCorner());
    EXPECT_EQ(block->SplitUpperCorner, 3);
    EXPECT_FALSE(block->UpdateSplitCorner());
}

TEST_F(TerrainBlockTest, PatchBlockLinksTheHalvesOfASplitCell) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1}});
    TerrainBlock* parent = MakeBlock(config, 0, 0, 1);
    TerrainBlock* child = MakeBlock(config, 0, 0, 1);
    // The parent link in the hierarchy decides the roles: the block above becomes the split
    // parent, the one below it the split child.
    child->GetTransform()->SetParent(parent->GetTransform(), true);
    std::vector<Vector3> upper = parent->Filter->SharedMesh()->Vertices();
    // The two halves are folded for opposite corners, 0 and 2, so that together they cover the
    // cell.
    BlockMesh::FoldSplit(upper, 0);
    parent->Filter->SharedMesh()->SetVertices(upper);
    std::vector<Vector3> lower = child->Filter->SharedMesh()->Vertices();
    BlockMesh::FoldSplit(lower, 2);
    child->Filter->SharedMesh()->SetVertices(lower);

    // Called on the parent only; the child's link, corner and collider mesh must all be filled in
    // by this one call.
    parent->PatchBlock(*config->GetComponent<Terrain>());
    EXPECT_EQ(parent->OtherSplitBlock.Get(), child);
    EXPECT_EQ(child->OtherSplitBlock.Get(), parent);
    EXPECT_EQ(parent->SplitUpperCorner, 0);
    EXPECT_EQ(child->SplitUpperCorner, 2);
    EXPECT_TRUE(parent->IsSplitParent());
    EXPECT_TRUE(child->IsSplitChild());
    EXPECT_FALSE(child->IsSplitParent());
    ASSERT_TRUE(child->MeshHits->SharedMesh()) << "the half's collider takes its render mesh";
    EXPECT_EQ(child->MeshHits->SharedMesh()->Vertices.size(), 48u);
    EXPECT_EQ(child->MeshHits->SharedMesh()->Vertices[12].x, lower[12].x);
}

TEST_F(TerrainBlockTest, PatchBlockAdoptsItsWaterObjectAndDropsStrayOnes) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Grass, 1},
                                        {TerrainTile::Water, 2, nullptr, "water/Lagoon"},
                                        {TerrainTile::Water, 3, nullptr, "water/Pond"}});
    // Starts as grass, index 1. The water object found below it takes precedence and changes both
    // the surface type and the index.
    TerrainBlock* block = MakeBlock(config, 0, 0, 1);
    GameObject* water = GameObject::Create("Water", block->GetTransform());
    WaterBlock* pond = water->AddComponent<WaterBlock>();
    // Two entries are water. UID 7 belongs to the pond, so the match must pass over the lagoon at
    // index 2 and settle on index 3.
    pond->UID = 7;

    block->PatchBlock(*config->GetComponent<Terrain>());
    EXPECT_EQ(block->Water.Get(), pond);
    EXPECT_EQ(block->SurfaceType, TerrainTile::Water);
    EXPECT_EQ(block->TileIndex, 3) << "the water entry of the same UID";

    // A second water object left behind by an edit, after the block's own.
    GameObject* stray = GameObject::Create("Stray", block->GetTransform());
    // The same UID as the block's own water, so the UID cannot tell them apart; the object the
    // block already holds has to win.
    stray->AddComponent<WaterBlock>()->UID = 7;
    block->PatchBlock(*config->GetComponent<Terrain>());
    EXPECT_EQ(block->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(block->GetTransform()->GetChild(0), water->GetTransform());
}

TEST_F(TerrainBlockTest, HeightBrushStepsAndFloor) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 0, 1.0f);
    // Vertex 0 at (0, 0): exactly on the inner radius; vertex 3 at (1, 0) exactly on the outer one.
    EXPECT_TRUE(TerrainBlock::RaiseTerrain(*block, Vector3(-1, 0, 0), 1.0f, 2.0f, 1.0f));
    const std::vector<Vector3>& verts = block->Filter->SharedMesh()->Vertices();
    EXPECT_FLOAT_EQ(verts[0].y, 1.1f);
    EXPECT_FLOAT_EQ(verts[3].y, 1.0f);
    EXPECT_FLOAT_EQ(verts[16 + 4].y, 1.1f) << "the side top follows its surface vertex";
    EXPECT_FLOAT_EQ(verts[16].y, 0.0f) << "the foot stays";

    TerrainBlock* low = MakeBlock(config, 1, 0, 0, 0.6f);
    // All 16 surface vertices lie well within the inner radius of 5. The target is 0, but heights
    // stop at the floor of 0.5.
    EXPECT_TRUE(TerrainBlock::SetHeight(*low, Vector3(1.5f, 0, 0.5f), 0.0f, 5.0f, 6.0f, 3.0f));
    for (size_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(low->Filter->SharedMesh()->Vertices()[i].y, 0.5f) << i;
    // The result says whether the brush changed anything, so a brush out of reach gives false.
    EXPECT_FALSE(TerrainBlock::RaiseTerrain(*low, Vector3(100, 0, 0), 1.0f, 2.0f, 1.0f)) << "out of reach";
}

TEST_F(TerrainBlockTest, TreesAreSetOntoTheBlock) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 0, 1.25f);
    TerrainProp* tree = GameObject::Create("Tree")->AddComponent<TerrainProp>();
    tree->GetTransform()->SetPosition({0.4f, 5.0f, 0.6f});
    block->Trees.push_back(tree);
    // Empty entries in the tree list must be skipped, not followed.
    block->Trees.push_back(nullptr);
    block->UpdateTrees();
    EXPECT_NEAR(tree->GetTransform()->Position().y, 1.25f, 1e-4f);
    EXPECT_FLOAT_EQ(tree->GetTransform()->Position().x, 0.4f);
}

TEST_F(TerrainBlockTest, StoredValuesThatDoNotFitTheLayoutAreDroppedWhenTheBlockWakes) {
    struct Case {
        const char* What;
        std::vector<float> Heights;
        size_t Verts, Uvs, Tris;
        int BadIndex;
        int Corner;
        bool HeightsKept, ArraysKept;
        int CornerAfter;
    };
    const Case cases[] = {
        {"all fit", std::vector<float>(16, 1.0f), 48, 48, 126, 0, 2, true, true, 2},
        {"none stored", {}, 0, 0, 0, 0, 0, true, true, 0},
        {"short heights", std::vector<float>(9, 1.0f), 48, 48, 126, 0, 1, false, true, 1},
        {"short vertices", std::vector<float>(16, 1.0f), 47, 48, 126, 0, 0, true, false, 0},
        {"index past the vertices", {}, 48, 48, 126, 48, 0, true, false, 0},
        {"split corner outside 0 to 3", {}, 0, 0, 0, 0, 5, true, true, 1},
        {"negative split corner", {}, 0, 0, 0, 0, -1, true, true, 3},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Block");
        // Inactive before the component is added, so the block does not wake until the fields
        // below are filled. Activating the object afterwards runs the check on exactly these
        // values.
        object->SetActive(false);
        TerrainBlock* block = object->AddComponent<TerrainBlock>();
        block->CachedHeights = c.Heights;
        block->CachedVerts.resize(c.Verts);
        block->CachedUVs.resize(c.Uvs);
        // 126 indices are 54 for the surface and 18 for each of the four sides.
        block->CachedTris.assign(c.Tris, 0);
        // Places the case's index last. Valid values run from 0 to 47, so 48 is the first one past
        // the vertices, and a single such index drops the stored vertices and triangles together.
        if (!block->CachedTris.empty()) block->CachedTris.back() = c.BadIndex;
        block->SplitUpperCorner = c.Corner;
        LogCapture log;
        object->SetActive(true);
        // Heights and mesh arrays are judged separately: nine heights are dropped while the arrays
        // beside them stay, and the reverse for 47 vertices. Storing nothing at all is valid.
        EXPECT_EQ(block->CachedHeights.size(), c.HeightsKept ? c.Heights.size() : 0u) << c.What;
        EXPECT_EQ(block->CachedVerts.size(), c.ArraysKept ? c.Verts : 0u) << c.What;
        EXPECT_EQ(block->CachedTris.size(), c.ArraysKept ? c.Tris : 0u) << c.What;
        // A corner outside the range is wrapped rather than dropped: 5 becomes 1 and -1 becomes 3.
        EXPECT_EQ(block->SplitUpperCorner, c.CornerAfter) << c.What;
        // A wrapped corner also calls for a warning, even though heights and arrays are kept.
        const bool clean = c.HeightsKept && c.ArraysKept && c.Corner == c.CornerAfter;
        EXPECT_EQ(log.Contains("", LogLevel::Warning), !clean) << c.What;
    }
}

TEST_F(TerrainBlockTest, QueriesOfKindAndHeight) {
    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}});
    TerrainBlock* block = MakeBlock(config, 0, 0, 0, 1.5f);
    block->SurfaceType = TerrainTile::Sand;
    EXPECT_TRUE(block->MatchesFilter(TerrainTile::Sand));
    EXPECT_FALSE(block->MatchesFilter(TerrainTile::Grass));
    block->SurfaceType = TerrainTile::Water;
    EXPECT_TRUE(block->MatchesFilter(TerrainTile::Grass)) << "water matches every filter";
    // The surface type alone does not make a block water; that takes a water object or the cached
    // flag set below.
    EXPECT_FALSE(block->IsWater());
    block->CachedWater = true;
    EXPECT_TRUE(block->IsWater());
    EXPECT_FLOAT_EQ(block->GetAverageHeight(), 1.5f);
    std::array<Vector3, 4> corners;
    block->GetCorners(corners);
    // Corner 2 is the far one in both x and z, diagonally across from corner 0.
    EXPECT_EQ(corners[2], Vector3(1, 1.5f, 1));
    EXPECT_EQ(block->Renderer.Get(), block->GetComponent<MeshRenderer>()) << "filled when the block wakes";
}

}  // namespace
}  // namespace qv
