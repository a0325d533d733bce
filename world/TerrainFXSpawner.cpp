/*
 * Emits one particle streak at a time over the terrain's bounds, at a steady rate, along the
 * direction this object faces. Awake finds the terrain that Update needs.
 */
#include "world/TerrainFXSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "world/EnvironmentParticles.h"
#include "world/Terrain.h"

namespace qv {

void TerrainFXSpawner::VisitFields(FieldVisitor& v) {
    v.Field("Strength", Strength);
    v.Field("MinHeight", MinHeight);
    v.Field("MaxHeight", MaxHeight);
    v.Field("Particles", Particles);
    v.Field("ParticleEmitFrequency", ParticleEmitFrequency);
    v.Field("ParticleHeightMin", ParticleHeightMin);
    v.Field("ParticleHeightMax", ParticleHeightMax);
}

void TerrainFXSpawner::Awake() {
    // Taken once at waking; Update reads the direction and Strength afresh for each streak.
    _force = GetTransform()->Forward() * Strength;
    _terrain = Ref<Terrain>(FindObjectOfType<Terrain>());
    if (!EnvironmentParticles::UsableFrequency(ParticleEmitFrequency)) {
        Log::Warning("TerrainFXSpawner \"" + Name() + "\": ParticleEmitFrequency " +
                     std::to_string(ParticleEmitFrequency) + " is not a positive rate; nothing is emitted");
    }
}

void TerrainFXSpawner::Update() {
    const float now = Time::Now();
    if (!(now > _nextEmitTime)) return;
    // Leaves the emit time as it is, so the first streak comes as soon as everything is present.
    // It also keeps an unusable rate out of the division below.
    if (!Particles || !_terrain || !EnvironmentParticles::UsableFrequency(ParticleEmitFrequency)) return;
    const EnvironmentParticles::Streak streak =
        EnvironmentParticles::DrawStreak(_terrain->GetBounds(), ParticleHeightMin,
                                         ParticleHeightMax, GetTransform()->Forward(), Strength, Particles->StartSpeed());
    EnvironmentParticles::EmitAtWorld(*Particles, streak.Position, streak.Velocity);
    // Counted from now, so a long frame is not made up for with extra streaks: at a rate of 3, one
    // at 10.0 s puts the next after about 10.33 s.
    _nextEmitTime = now + 1.0f / ParticleEmitFrequency;
}

}  // namespace qv
