/*
 * Lists a surface's fields for the visitor, with the physics material nested as a record of its
 * own that may be absent.
 */
#include "world/SurfaceData.h"

#include "platform/data/FieldVisitor.h"

namespace qv {

namespace {
// The array holds no values, so position is the only link between a name and its enumerator: the
// order must follow the combine enum, for friction and bounce alike.
const char* const COMBINE_NAMES[] = {"Average", "Minimum", "Multiply", "Maximum"};

// The physics material is written inside the surface's file: the surface is the only thing that
// hands it to colliders, so it has no file of its own.
void VisitMaterial(FieldVisitor& v, std::shared_ptr<PhysicMaterial>& material) {
    // The visitor works on a copy, which starts from the present material or from the defaults
    // when there is none.
    PhysicMaterial values = material ? *material : PhysicMaterial();
    // Without a record the pointer is left as it was, so a surface that had no material still has
    // none and keeps the physics world's defaults.
    if (!v.BeginRecord("Material")) return;
    v.Field("Name", values.Name);
    v.Field("DynamicFriction", values.DynamicFriction);
    v.Field("StaticFriction", values.StaticFriction);
    v.Field("Bounciness", values.Bounciness);
    v.FieldEnum("FrictionCombine", values.FrictionCombine, EnumNames(COMBINE_NAMES));
    v.FieldEnum("BounceCombine", values.BounceCombine, EnumNames(COMBINE_NAMES));
    v.EndRecord();
    // An existing material is overwritten in place instead of being replaced, so whoever already
    // shares the pointer sees the new values.
    if (!material) material = std::make_shared<PhysicMaterial>();
    *material = values;
}
}  // namespace

void SurfaceData::VisitFields(FieldVisitor& v) {
    VisitMaterial(v, Material);
    v.Field("ShootFX", ShootFX);
    v.Field("ImpactFX", ImpactFX);
    v.Field("ImpactSound", ImpactSound);
    v.Field("ShootSound", ShootSound);
    v.Field("HitBallSoundOverride", HitBallSoundOverride);
    v.Field("HitBallStrongSoundOverride", HitBallStrongSoundOverride);
    v.Field("HitBallWeakSoundOverride", HitBallWeakSoundOverride);
    v.Field("StrengthMultiplier", StrengthMultiplier);
    v.Field("InaccuracyMultiplier", InaccuracyMultiplier);
    v.Field("RiskyShotInaccuracyMultiplier", RiskyShotInaccuracyMultiplier);
    v.Field("RiskyShotStrengthMultiplier", RiskyShotStrengthMultiplier);
    v.Field("PredictionArcRatio", PredictionArcRatio);
    v.Field("PitchMultiplier", PitchMultiplier);
    v.Field("StickToSurface", StickToSurface);
    v.Field("Bounciness", Bounciness);
    v.Field("BounceAngleLoss", BounceAngleLoss);
    v.Field("RollExtraFriction", RollExtraFriction);
    v.Field("AllowsRiskyShot", AllowsRiskyShot);
    v.Field("RestPriority", RestPriority);
    v.Field("CanSpawnGrass", CanSpawnGrass);
    v.Field("GrassParticles", GrassParticles);
    v.Field("GrassParticlesProbability", GrassParticlesProbability);
}

}  // namespace qv
