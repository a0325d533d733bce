#include "tests/world/EnvironmentTest.h"

#include <algorithm>

#include "foundation/TimeHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/LayerMask.h"
#include "world/EffectController.h"
#include "world/EnvironmentTypes.h"

namespace qv::worldtest {

void EnvironmentTest::SetUp() {
    WorldTest::SetUp();
    RegisterEnvironmentTypes();
    LayerMask::SetLayerName(FLOOR_LAYER, "Floor");
    LayerMask::SetLayerName(OOB_LAYER, "OOB");
    SetAudioManager(nullptr);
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

int EnvironmentTest::CountCalls(const std::string& line) {
    const std::vector<std::string>& calls = Sounds().Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), line));
}

ParticleSystem* EnvironmentTest::MakeParticles(const std::string& name, SimulationSpace space) {
    ParticleSystem* system = GameObject::Create(name)->AddComponent<ParticleSystem>();
    system->SetSpace(space);
    system->SetPlayOnAwake(false);
    system->Stop();
    return system;
}

}  // namespace qv::worldtest
