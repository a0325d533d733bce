#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GameLayers.h"
#include "platform/audio/NullAudioManager.h"
#include "platform/render/ParticleSystem.h"
#include "tests/world/WorldTest.h"
#include "world/Terrain.h"

namespace qv::worldtest {

// The environment objects as the engine drives them: the terrain fixture plus the environment types,
// the layers a drop lands on, a fresh recording audio manager, the game's clocks driven by a
// TimeHelper, a seeded generator and a white effect tint.
class EnvironmentTest : public WorldTest {
public:
    // One cell of a test island, flat at `Height`; Split 0 to 3 makes it one half of a split cell.
    struct Cell {
        int X = 0;
        int Z = 0;
        float Height = 1.0f;
        int Split = -1;
    };

protected:
    static constexpr int FLOOR_LAYER = GameLayers::FLOOR;
    static constexpr int OOB_LAYER = GameLayers::OOB;

    void SetUp() override;
    void TearDown() override;

    // One engine frame of dt seconds.
    void Frame(double dt);
    void Frames(int count, double dt);

    // The recording audio manager, with the groups the tests play: "Creak" (0.3 s), "Whoosh" (0.5 s),
    // and the loops "SailsLoop" and "AMB_England_Rain".
    static NullAudioManager& Sounds();
    // The recorded audio calls that begin with this text ("play Creak" also counts "play Creak at ...").
    static int CountCalls(const std::string& prefix);

    // A terrain as a hole scene holds it: a one-tile table and these cells as block records. It makes
    // its block objects when it wakes and combines them into its ground meshes when it starts (in the
    // next frame), removing the block objects.
    Terrain* MakeTerrain(const std::vector<Cell>& cells, Vector3 position = Vector3::Zero());
    // A terrain whose block objects (flat meshes with colliders on `layer`) stay: it is disabled, so it
    // never starts.
    Terrain* MakeStillTerrain(const std::vector<Cell>& cells, Vector3 position = Vector3::Zero(),
                              int layer = GameLayers::EDITOR_ONLY);

    // A particle system on a new object, not playing, in world space unless said otherwise.
    static ParticleSystem* MakeParticles(const std::string& name, SimulationSpace space = SimulationSpace::World);
};

}  // namespace qv::worldtest
