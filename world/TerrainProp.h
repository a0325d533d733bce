#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

class TerrainBlock;

// A tree or other prop standing on a block. The ball passing through it loses speed and sets off its
// effects.
class TerrainProp : public Behaviour {
public:
    Ref<TerrainBlock> Block;
    Ref<ParticleSystem> ImpactFx;
    Ref<ParticleSystem> BounceFx;
    bool RepositionBounceFx = false;
    Ref<MeshFilter> MainMesh;
    float PassTroughEnergyLossScalar = 1.0f;

    const char* TypeName() const override { return "TerrainProp"; }
    void VisitFields(FieldVisitor& v) override;

    void PlayImpact(Vector3 pos, Vector3 velocity);
    void PlayBounce(Vector3 pos, Vector3 velocity);
    // The share of its speed the ball keeps after passing through, given its own pass-through loss.
    float PassThroughSpeedFactor(float ballPassThroughLoss) const;
};

}  // namespace qv
