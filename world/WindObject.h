#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

class Terrain;

// A hole's wind: a force along the object's forward axis that the ball feels in flight, stronger with
// height and with gusts from noise, and streaks blown across the island to show it. While it exists it
// is the scene's wind (WindInstance).
class WindObject : public Behaviour {
public:
    // The line through the gust noise that every wind reads.
    static constexpr float GUST_NOISE_LINE = 12413.0f;

    float Strength = 7.0f;
    float TurbulenceScalar = 0.3f;
    float TurbulenceFrequency = 0.8f;
    float MinHeight = 0.0f;
    float MaxHeight = 3.0f;
    Ref<ParticleSystem> WindParticles;
    float ParticleEmitFrequency = 3.0f;
    float ParticleHeightMin = 5.0f;
    float ParticleHeightMax = 9.0f;

    // The wind of the loaded scene, or null.
    static WindObject* WindInstance() { return _windInstance.Get(); }

    // The force, with a gust on top when addNoise: up to TurbulenceScalar more, by the noise at the
    // current game time.
    Vector3 GetWindStrength(bool addNoise) const;
    // What the force adds to a velocity over deltaTime at this height (as the caller measures it).
    Vector3 GetResolvedWind(Vector3 windForce, float height, float deltaTime) const;

    // Share of the force felt at a height: none at and below minHeight, all at and above maxHeight,
    // eased in between. Equal heights make it a step at that height (all of it from there up).
    static float HeightFactor(float minHeight, float maxHeight, float height);
    // The gust's factor on the force for a noise value in [0, 1].
    static float GustFactor(float turbulenceScalar, float noise);

    Vector3 Force() const { return _force; }
    float NextEmitTime() const { return _nextEmitTime; }

    const char* TypeName() const override { return "WindObject"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Ref<WindObject> _windInstance;

    Vector3 _force;
    float _nextEmitTime = 0.0f;
    Ref<Terrain> _terrain;
};

}  // namespace qv
