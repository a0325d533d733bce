/*
 * Implements the fixture that the environment tests build on. SetUp adds types, layers, sounds, a
 * clock, a fixed random seed and the default tint to the base world, and TearDown resets the state
 * that would outlive a test. Frame and Frames drive the engine, while Sounds and CountCalls read
 * back the audio that was recorded. The terrain helpers differ in what is left after the first
 * frame: combined ground meshes, or the separate block objects.
 */
#include "tests/world/EnvironmentTest.h"

#include <memory>
#include <utility>

#include "foundation/TimeHelper.h"
#include "platform/core/AwakeBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/GameObject.h"
#include "platform/audio/SoundTable.h"
#include "platform/core/Random.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsRegistration.h"
#include "world/EffectController.h"
#include "world/EnvironmentTypes.h"
#include "world/TerrainBlockRecord.h"
#include "world/TerrainConfig.h"

namespace qv::worldtest {

void EnvironmentTest::SetUp() {
    WorldTest::SetUp();
    RegisterPhysicsTypes();
    RegisterEnvironmentTypes();
    GameLayers::Install();
    Terrain::ResetWaiting();
    // Terrains here combine their blocks when they start, as in a hole; still ones are disabled.
    Terrain::BuildOnStart = true;
    auto sounds = std::make_unique<NullAudioManager>();
    SoundTable table;
    table.LoadText(R"({"groups": {
        "Creak": {"variations": [{"file": "creak.wav", "length": 0.3}]},
        "Whoosh": {"variations": [{"file": "whoosh.wav", "length": 0.5}]},
        "SailsLoop": {"loop": true, "variations": [{"file": "sails.wav", "length": 1.0}]},
        "AMB_England_Rain": {"loop": true, "bus": "Ambient", "variations": [{"file": "rain.wav", "length": 2.0}]}
    }})",
                   "environment test sounds", FixturesDir());
    // The table is loaded and moved in before the manager is handed over, because the next
    // statement leaves `sounds` empty.
    sounds->SetTable(std::move(table));
    SetAudioManager(std::move(sounds));
    // Clocks and tint are static and survive a test, so they are reset here as well as in
    // TearDown. The clocks are reset before the TimeHelper that drives them is made.
    TimeHelper::ResetClocks();
    // A fixed seed makes the random draws repeat from run to run.
    Random::InitState(20261230);
    EffectController::ResetFXColor();
    GameObject::Create("Clock")->AddComponent<TimeHelper>();
}

// The base teardown runs first, while the audio manager is still installed, so whatever it takes
// down can still reach Audio().
void EnvironmentTest::TearDown() {
    WorldTest::TearDown();
    SetAudioManager(nullptr);
    TimeHelper::ResetClocks();
    EffectController::ResetFXColor();
}

void EnvironmentTest::Frame(double dt) {
    // Added before the frame runs, so the total passed on already includes this frame's dt.
    _realtime += dt;
    Engine::RunFrame(dt, _realtime);
}

void EnvironmentTest::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

// The cast is to a reference, so it throws std::bad_cast if a test has installed another kind of
// audio manager.
NullAudioManager& EnvironmentTest::Sounds() { return dynamic_cast<NullAudioManager&>(Audio()); }

int EnvironmentTest::CountCalls(const std::string& prefix) {
    int count = 0;
    for (const std::string& call : Sounds().Calls()) {
        // rfind with position 0 can match at the start of the text alone, which makes this a
        // prefix test. An empty prefix counts every call.
        if (call.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

namespace {

TerrainConfig* OneTileTable(GameObject* root) {
    TerrainConfig* config = root->AddComponent<TerrainConfig>();
    config->TextureSourceWidth = 512;
    config->TextureSourceHeight = 512;
    TerrainTile grass;
    grass.TileType = TerrainTile::Grass;
    grass.SurfaceData = MakeSurface(0.5f, "grass");
    config->TerrainTiles.push_back(grass);
    // Comes after the texture size and the tile are in place, since it works on the finished
    // table.
    config->CheckAtlas();
    return config;
}

}  // namespace

Terrain* EnvironmentTest::MakeTerrain(const std::vector<Cell>& cells, Vector3 position) {
    // Waking waits until the function returns. The terrain makes its blocks when it wakes, so the
    // table, the zero size and the block records must be set by then.
    AwakeBatch batch;
    GameObject* root = GameObject::Create("Terrain");
    root->GetTransform()->SetPosition(position);
    TerrainConfig* config = OneTileTable(root);
    Terrain* terrain = root->AddComponent<Terrain>();
    terrain->TerrainConfig = config;
    // No cells is an empty island, not one to generate.
    terrain->TileWidth = 0;
    terrain->TileHeight = 0;
    for (const Cell& cell : cells) {
        TerrainBlockRecord record;
        record.X = cell.X;
        record.Z = cell.Z;
        record.Heights.assign(16, cell.Height);
        record.Split = cell.Split;
        terrain->Blocks.push_back(record);
    }
    return terrain;
}

// Uses X, Z and Height of a cell; Split has no effect here. The block objects are made directly by
// MakeBlock, not from block records.
Terrain* EnvironmentTest::MakeStillTerrain(const std::vector<Cell>& cells, Vector3 position, int layer) {
    AwakeBatch batch;
    GameObject* root = GameObject::Create("Terrain");
    root->GetTransform()->SetPosition(position);
    TerrainConfig* config = OneTileTable(root);
    Terrain* terrain = root->AddComponent<Terrain>();
    terrain->TerrainConfig = config;
    terrain->TileWidth = 0;
    terrain->TileHeight = 0;
    // Done while the batch is still open, so the terrain is already disabled when it wakes.
    terrain->SetEnabled(false);
    for (const Cell& cell : cells) {
        TerrainBlock* block = MakeBlock(config, cell.X, cell.Z, 0, cell.Height);
        block->GetGameObject()->SetLayer(layer);
    }
    return terrain;
}

ParticleSystem* EnvironmentTest::MakeParticles(const std::string& name, SimulationSpace space) {
    ParticleSystem* system = GameObject::Create(name)->AddComponent<ParticleSystem>();
    system->SetSpace(space);
    system->SetPlayOnAwake(false);
    // No AwakeBatch is opened here, so the system may have begun playing before play-on-awake was
    // cleared; Stop covers that case.
    system->Stop();
    return system;
}

}  // namespace qv::worldtest
