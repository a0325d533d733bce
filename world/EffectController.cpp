#include "world/EffectController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/math/Mathf.h"

namespace qv {

void EffectController::VisitFields(FieldVisitor& v) {
    v.Field("UseStageFXColour", UseStageFXColour);
    v.Field("Active", Active);
}

Color EffectController::TintTowards(Color current, Color tint, float maxDelta) {
    return Color(Mathf::MoveTowards(current.r, tint.r, maxDelta), Mathf::MoveTowards(current.g, tint.g, maxDelta),
                 Mathf::MoveTowards(current.b, tint.b, maxDelta), current.a);
}

void EffectController::Awake() {
    particles = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    // An effect set active in the scene starts with it; UpdateFX then stays off, as the effect
    // already counts as started.
    if (Active) StartEffect();
    else GetGameObject()->SetActive(false);
}

void EffectController::StartEffect() {
    GetGameObject()->SetActive(true);
    if (!Active) StartCoroutine(UpdateFX());
    Active = true;
    if (particles) particles->Play();
}

void EffectController::StopEffect() {
    StopAllCoroutines();
    if (Active) {
        StopFX();
        Active = false;
    }
}

void EffectController::StopFX() {
    if (!particles) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(WaitForParticles());
    particles->Stop();
}

Routine EffectController::WaitForParticles() {
    // Looked at from the next frame on: the stop that follows this start has not happened yet.
    do {
        co_await NextFrame();
    } while (particles && particles->ParticleCount() > 0);
    if (!Active) GetGameObject()->SetActive(false);
}

void EffectController::UpdateColor() {
    if (!particles) return;
    const Color current = particles->StartColor();
    if (current == desiredFXColor) return;
    particles->SetStartColor(TintTowards(current, desiredFXColor, TINT_RATE * Time::DeltaTime()));
}

Routine EffectController::UpdateFX() {
    while (true) {
        co_await NextFrame();
        if (UseStageFXColour) UpdateColor();
    }
}

}  // namespace qv
