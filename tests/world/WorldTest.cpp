/*
 * Gives each terrain test a clean world and the means to fill it. SetUp and TearDown reset the
 * same global engine, physics, layer, hook and shader state on both sides of a test, so nothing
 * leaks from one test to the next. A test then calls MakeConfig for the terrain root and its tile
 * table, passes that config to MakeBlock for each block it wants, and moves time on with
 * RunFrames.
 */
#include "tests/world/WorldTest.h"

#include "gameflow/GameFlowHooks.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Shader.h"
#include "world/BlockMesh.h"
#include "world/Terrain.h"
#include "world/WorldTypes.h"

namespace qv::worldtest {

std::shared_ptr<SurfaceData> MakeSurface(float friction, const std::string& name) {
    auto surface = std::make_shared<SurfaceData>();
    surface->Material = std::make_shared<PhysicMaterial>(name);
    surface->Material->DynamicFriction = friction;
    return surface;
}

void WorldTest::SetUp() {
    Engine::Reset();
    Physics::Reset();
    LayerMask::ResetLayerNames();
    LayerMask::SetLayerName(EDITOR_ONLY_LAYER, "EditorOnly");
    InstallPhysics();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterWorldTypes();
    TerrainBlock::ResetSharedLayout();
    GameFlowHooks::Reset();
    Shader::ResetGlobals();
    Application::SetAssetsDir(FixturesDir());
    // These tests look at blocks as laid out; the terrain tests switch the combination back on.
    Terrain::BuildOnStart = false;
}

// BuildOnStart and the assets folder are process-wide settings, so they are put back here as well;
// otherwise tests of other fixtures in the same run would inherit the values chosen in SetUp.
void WorldTest::TearDown() {
    Engine::Reset();
    Physics::Reset();
    LayerMask::ResetLayerNames();
    TerrainBlock::ResetSharedLayout();
    GameFlowHooks::Reset();
    Shader::ResetGlobals();
    Application::SetAssetsDir("");
    Terrain::BuildOnStart = true;
}

std::string WorldTest::FixturesDir() { return std::string(QV_SOURCE_DIR) + "/tests/world/fixtures"; }

void WorldTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock is a member and carries on from the last call, so real time never jumps back
        // within a test: two calls of RunFrames(25) end at about 1 s.
        _realtime += 0.02;
        Engine::RunFrame(0.02, _realtime);
    }
}

TerrainConfig* WorldTest::MakeConfig(const std::vector<TileSpec>& tiles, Vector3 rootPosition) {
    // Filled in before it wakes, as a scene would fill it.
    GameObject* root = GameObject::Create("Terrain");
    root->SetActive(false);
    root->GetTransform()->SetPosition(rootPosition);
    TerrainConfig* config = root->AddComponent<TerrainConfig>();
    config->TextureSourceWidth = 512;
    config->TextureSourceHeight = 512;
    for (const TileSpec& spec : tiles) {
        TerrainTile tile;
        tile.TileType = spec.Type;
        tile.Index = spec.Cell;
        tile.SurfaceData = spec.Surface;
        if (!spec.WaterTemplate.empty()) tile.Block.SetPath(spec.WaterTemplate);
        config->TerrainTiles.push_back(std::move(tile));
    }
    // Terrain gets its config while the root is still inactive; activation has to stay the last
    // step, after both components are complete.
    root->AddComponent<Terrain>()->TerrainConfig = config;
    root->SetActive(true);
    return config;
}

TerrainBlock* WorldTest::MakeBlock(TerrainConfig* config, int x, int z, int tileIndex, float height) {
    GameObject* object = GameObject::Create("Block_" + std::to_string(x) + "_" + std::to_string(z));
    object->SetLayer(EDITOR_ONLY_LAYER);
    object->GetTransform()->SetParent(config->GetTransform(), false);
    // Set after parenting, so the cell counts from the terrain root: with the root at (10, 0, 0),
    // block (2, 3) stands at (12, 0, 3).
    object->GetTransform()->SetLocalPosition(Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z)));

    std::array<float, 16> heights;
    heights.fill(height);
    const BlockMeshData data = BlockMesh::Build(heights);
    auto mesh = std::make_shared<Mesh>("block");
    mesh->SetVertices(data.Verts);
    mesh->SetUv(data.UVs);
    // The render mesh takes 32-bit indices, so the triangles are copied over; the collision mesh
    // below uses the same vertices and triangles, which keeps what is hit equal to what is drawn.
    std::vector<uint32_t> tris(data.Tris.begin(), data.Tris.end());
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();

    MeshFilter* filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>();
    MeshCollider* hits = object->AddComponent<MeshCollider>();
    auto collision = std::make_shared<CollisionMesh>();
    collision->Vertices = data.Verts;
    collision->Triangles = data.Tris;
    hits->SetSharedMesh(collision);

    TerrainBlock* block = object->AddComponent<TerrainBlock>();
    block->Config = config;
    block->Filter = filter;
    block->MeshHits = hits;
    // The index is stored as given, without a check against the config's tile table.
    block->TileIndex = tileIndex;
    block->BlockX = x;
    block->BlockZ = z;
    return block;
}

}  // namespace qv::worldtest
