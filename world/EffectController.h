#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

// One particle system started and stopped as an effect by scenes and animations. Its start colour can
// follow the game-wide effect tint.
class EffectController : public Behaviour {
public:
    // How fast each colour channel follows the tint, per second.
    static constexpr float TINT_RATE = 2.0f;

    bool UseStageFXColour = false;
    bool Active = false;
    Ref<ParticleSystem> particles;

    static Color DesiredFXColor() { return desiredFXColor; }
    static void SetFXColor(Color color) { desiredFXColor = color; }
    // Back to white (tests).
    static void ResetFXColor() { desiredFXColor = Color::White(); }

    // The colour after one frame of following the tint: red, green and blue move towards the tint by
    // maxDelta each, alpha stays.
    static Color TintTowards(Color current, Color tint, float maxDelta);

    virtual void StartEffect();
    virtual void StopEffect();
    virtual void StopFX();
    // Waits until the particles have died, then switches the object off unless the effect was started again.
    virtual Routine WaitForParticles();

    void UpdateColor();

    const char* TypeName() const override { return "EffectController"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;

private:
    static inline Color desiredFXColor = Color::White();

    Routine UpdateFX();
};

}  // namespace qv
