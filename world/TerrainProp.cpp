/*
 * Plays a prop's two particle effects at the point of contact and works out how much speed a ball
 * keeps. A missing effect is skipped.
 */
#include "world/TerrainProp.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/math/Quaternion.h"
#include "world/TerrainBlock.h"

namespace qv {

namespace {
void FaceAndPlace(ParticleSystem& fx, Vector3 pos, Vector3 velocity) {
    const Vector3 forward = velocity.Normalized();
    // A zero velocity has no direction to look along, so the effect keeps its last rotation.
    if (forward.SqrMagnitude() > 0.0f) fx.GetTransform()->SetRotation(Quaternion::LookRotation(forward));
    fx.GetTransform()->SetPosition(pos);
}
}  // namespace

void TerrainProp::VisitFields(FieldVisitor& v) {
    v.Field("Block", Block);
    v.Field("ImpactFx", ImpactFx);
    v.Field("BounceFx", BounceFx);
    v.Field("RepositionBounceFx", RepositionBounceFx);
    v.Field("MainMesh", MainMesh);
    v.Field("PassTroughEnergyLossScalar", PassTroughEnergyLossScalar);
}

void TerrainProp::PlayImpact(Vector3 pos, Vector3 velocity) {
    if (!ImpactFx) return;
    FaceAndPlace(*ImpactFx, pos, velocity);
    ImpactFx->Play();
}

void TerrainProp::PlayBounce(Vector3 pos, Vector3 velocity) {
    if (!BounceFx) return;
    // Without the flag the effect plays wherever it already stands.
    if (RepositionBounceFx) FaceAndPlace(*BounceFx, pos, velocity);
    BounceFx->Play();
}

float TerrainProp::PassThroughSpeedFactor(float ballPassThroughLoss) const {
    // A ball loss of 0.2 with a scalar of 1.5 gives 1 - 0.3 = 0.7.
    return 1.0f - ballPassThroughLoss * PassTroughEnergyLossScalar;
}

}  // namespace qv
