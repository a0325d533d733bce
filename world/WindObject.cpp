/*
 * Turns an object's facing and Strength into a wind force and emits streaks that show it. Awake
 * fixes the force and finds the terrain, so it must come before the other steps. A caller takes
 * the force from GetWindStrength, with or without a gust, and hands it to GetResolvedWind for one
 * time step. Update runs apart from that path and paces the streaks by game time.
 */
#include "world/WindObject.h"

#include "foundation/MathHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/math/Mathf.h"
#include "world/EnvironmentParticles.h"
#include "world/Terrain.h"

namespace qv {

void WindObject::VisitFields(FieldVisitor& v) {
    v.Field("Strength", Strength);
    v.Field("TurbulenceScalar", TurbulenceScalar);
    v.Field("TurbulenceFrequency", TurbulenceFrequency);
    v.Field("MinHeight", MinHeight);
    v.Field("MaxHeight", MaxHeight);
    v.Field("WindParticles", WindParticles);
    v.Field("ParticleEmitFrequency", ParticleEmitFrequency);
    v.Field("ParticleHeightMin", ParticleHeightMin);
    v.Field("ParticleHeightMax", ParticleHeightMax);
}

float WindObject::HeightFactor(float minHeight, float maxHeight, float height) {
    // An empty band has no inside to ease across: the wind is off below it and full from it up.
    if (minHeight == maxHeight) return height >= maxHeight ? 1.0f : 0.0f;
    return MathHelper::SmoothLerp(0.0f, 1.0f, MathHelper::InverseLerp(minHeight, maxHeight, height));
}

float WindObject::GustFactor(float turbulenceScalar, float noise) {
    // A scalar of 0.3 and noise of 0.5 give 1.15; a gust adds to the force and doesn't weaken it.
    return Mathf::Lerp(1.0f, 1.0f + turbulenceScalar, noise);
}

Vector3 WindObject::GetWindStrength(bool addNoise) const {
    if (!addNoise) return _force;
    const float noise = Mathf::PerlinNoise(GUST_NOISE_LINE, Time::Now() * TurbulenceFrequency);
    return _force * GustFactor(TurbulenceScalar, noise);
}

Vector3 WindObject::GetResolvedWind(Vector3 windForce, float height, float deltaTime) const {
    return windForce * deltaTime * HeightFactor(MinHeight, MaxHeight, height);
}

void WindObject::Awake() {
    // The last wind to wake takes the place of an earlier one.
    _windInstance = Ref<WindObject>(this);
    // Computed once: turning the object or changing Strength later affects the streaks but not
    // this force.
    _force = GetTransform()->Forward() * Strength;
    _terrain = Ref<Terrain>(FindObjectOfType<Terrain>());
    if (!EnvironmentParticles::UsableFrequency(ParticleEmitFrequency)) {
        Log::Warning("WindObject \"" + Name() + "\": ParticleEmitFrequency " + std::to_string(ParticleEmitFrequency) +
                     " is not a positive rate; no wind streaks are emitted");
    }
}

void WindObject::Update() {
    const float now = Time::Now();
    if (!(now > _nextEmitTime)) return;
    // Returning before the next time is set lets a streak appear as soon as the missing part is
    // there. The frequency check also guards the division below.
    if (!WindParticles || !_terrain || !EnvironmentParticles::UsableFrequency(ParticleEmitFrequency)) return;
    const Vector3 forward = GetTransform()->Forward();
    const EnvironmentParticles::Streak streak =
        EnvironmentParticles::DrawStreak(_terrain->GetBounds(), ParticleHeightMin,
                                         ParticleHeightMax, forward, Strength, WindParticles->StartSpeed());
    EnvironmentParticles::EmitAtWorld(*WindParticles, streak.Position, streak.Velocity);
    // Counted from now, so a long frame yields one streak and no backlog; a frequency of 3 waits a
    // third of a second.
    _nextEmitTime = now + 1.0f / ParticleEmitFrequency;
}

void WindObject::OnDestroy() {
    // A wind that woke later may hold the slot, and must keep it when this one goes.
    if (_windInstance.Get() == this) _windInstance = Ref<WindObject>();
}

}  // namespace qv
