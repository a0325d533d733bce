#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

class Terrain;

// Blows an ambient particle effect across the island the way the wind shows its streaks, without
// acting on the ball.
class TerrainFXSpawner : public Behaviour {
public:
    float Strength = 7.0f;
    float MinHeight = 0.0f;
    float MaxHeight = 3.0f;
    Ref<ParticleSystem> Particles;
    float ParticleEmitFrequency = 3.0f;
    float ParticleHeightMin = 5.0f;
    float ParticleHeightMax = 9.0f;

    float NextEmitTime() const { return _nextEmitTime; }
    Vector3 Force() const { return _force; }

    const char* TypeName() const override { return "TerrainFXSpawner"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    Vector3 _force;
    float _nextEmitTime = 0.0f;
    Ref<Terrain> _terrain;
};

}  // namespace qv
