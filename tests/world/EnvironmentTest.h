#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/NullAudioManager.h"
#include "platform/render/ParticleSystem.h"
#include "tests/world/WorldTest.h"

namespace qv::worldtest {

// The environment objects as the engine drives them: the terrain fixture plus the environment types,
// the layers a drop lands on, a fresh recording audio manager, the game's clocks driven by a
// TimeHelper, a seeded generator and a white effect tint.
class EnvironmentTest : public WorldTest {
protected:
    static constexpr int FLOOR_LAYER = 8;
    static constexpr int OOB_LAYER = 9;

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

    // A particle system on a new object, not playing, in world space unless said otherwise.
    static ParticleSystem* MakeParticles(const std::string& name, SimulationSpace space = SimulationSpace::World);
};

}  // namespace qv::worldtest
