#include "tests/world/EnvironmentTest.h"

#include <memory>
#include <utility>

#include "foundation/TimeHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/audio/SoundTable.h"
#include "platform/core/Random.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsRegistration.h"
#include "world/EffectController.h"
#include "world/EnvironmentTypes.h"

namespace qv::worldtest {

void EnvironmentTest::SetUp() {
    WorldTest::SetUp();
    RegisterPhysicsTypes();
    RegisterEnvironmentTypes();
    LayerMask::SetLayerName(FLOOR_LAYER, "Floor");
    LayerMask::SetLayerName(OOB_LAYER, "OOB");
    auto sounds = std::make_unique<NullAudioManager>();
    SoundTable table;
    table.LoadText(R"({"groups": {
        "Creak": {"variations": [{"file": "creak.wav", "length": 0.3}]},
        "Whoosh": {"variations": [{"file": "whoosh.wav", "length": 0.5}]},
        "SailsLoop": {"loop": true, "variations": [{"file": "sails.wav", "length": 1.0}]},
        "AMB_England_Rain": {"loop": true, "bus": "Ambient", "variations": [{"file": "rain.wav", "length": 2.0}]}
    }})",
                   "environment test sounds", FixturesDir());
    sounds->SetTable(std::move(table));
    SetAudioManager(std::move(sounds));
    TimeHelper::ResetClocks();
    Random::InitState(20261230);
    EffectController::ResetFXColor();
    GameObject::Create("Clock")->AddComponent<TimeHelper>();
}

void EnvironmentTest::TearDown() {
    WorldTest::TearDown();
    SetAudioManager(nullptr);
    TimeHelper::ResetClocks();
    EffectController::ResetFXColor();
}

void EnvironmentTest::Frame(double dt) {
    _realtime += dt;
    Engine::RunFrame(dt, _realtime);
}

void EnvironmentTest::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

NullAudioManager& EnvironmentTest::Sounds() { return dynamic_cast<NullAudioManager&>(Audio()); }

int EnvironmentTest::CountCalls(const std::string& prefix) {
    int count = 0;
    for (const std::string& call : Sounds().Calls()) {
        if (call.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

ParticleSystem* EnvironmentTest::MakeParticles(const std::string& name, SimulationSpace space) {
    ParticleSystem* system = GameObject::Create(name)->AddComponent<ParticleSystem>();
    system->SetSpace(space);
    system->SetPlayOnAwake(false);
    system->Stop();
    return system;
}

}  // namespace qv::worldtest
