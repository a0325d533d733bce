#pragma once

#include <memory>
#include <string>

#include "platform/data/DataAsset.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"
#include "platform/physics/PhysicMaterial.h"

namespace qv {

// How one kind of ground plays: the friction and bounce of its collider, the effects and sounds of
// strokes and landings, the shot multipliers the camera applies, the ball's own bounce and rolling
// rules, and whether grass grows on it. One asset per surface, shared by the tile entries that use it.
class SurfaceData : public DataAsset {
public:
    // None: the physics world's default friction and bounce.
    std::shared_ptr<PhysicMaterial> Material;
    ResourceRef<TemplateAsset> ShootFX;
    ResourceRef<TemplateAsset> ImpactFX;
    std::string ImpactSound;
    std::string ShootSound;
    std::string HitBallSoundOverride;
    std::string HitBallStrongSoundOverride;
    std::string HitBallWeakSoundOverride;
    float StrengthMultiplier = 1.0f;
    float InaccuracyMultiplier = 1.0f;
    float RiskyShotInaccuracyMultiplier = 6.0f;
    float RiskyShotStrengthMultiplier = 1.1f;
    float PredictionArcRatio = 1.0f;
    float PitchMultiplier = 1.0f;
    bool StickToSurface = false;
    float Bounciness = 0.0f;
    float BounceAngleLoss = 0.5f;
    float RollExtraFriction = 0.0f;
    bool AllowsRiskyShot = true;
    int RestPriority = 0;
    bool CanSpawnGrass = false;
    ResourceRef<TemplateAsset> GrassParticles;
    float GrassParticlesProbability = 1.0f;

    const char* TypeName() const override { return "SurfaceData"; }
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
