#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/BuiltinMaterials.h"

namespace qv {

void ParticleSystem::VisitFields(FieldVisitor& v) {
    v.Field("StartColor", _simulation.StartColor);
    v.Field("StartSize", _simulation.StartSize);
    v.Field("StartLifetime", _simulation.StartLifetime);
    v.Field("StartSpeed", _simulation.StartSpeed);
    v.Field("EmissionRate", _simulation.EmissionRate);
    bool emission = _simulation.EmissionEnabled();
    v.Field("EmissionEnabled", emission);
    _simulation.SetEmissionEnabled(emission);
    v.Field("MaxParticles", _simulation.MaxParticles);
    v.FieldEnum("SimulationSpace", _simulation.Space, {"Local", "World"});
    v.FieldEnum("RenderMode", _renderMode, {"Billboard", "Oriented"});
    v.Field("PlayOnAwake", _playOnAwake);
}

void ParticleSystem::Awake() {
    if (_playOnAwake) _simulation.Play();
}

void ParticleSystem::Update() { _simulation.Step(Time::DeltaTime(), GetTransform()->LocalToWorldMatrix()); }

void ParticleSystem::Emit(int count) { _simulation.Emit(count, GetTransform()->LocalToWorldMatrix()); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    _simulation.Emit(params, count, GetTransform()->LocalToWorldMatrix());
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() const { return BuiltinMaterials::Particle(); }

void ParticleSystem::CollectDraws(const CameraView& camera, std::vector<Renderable>& out) {
    if (_simulation.ParticleCount() == 0) return;
    _simulation.BuildMesh(_quads, camera, GetTransform()->LocalToWorldMatrix(), _renderMode);
    Renderable r;
    r.MeshData = &_quads;
    r.Materials = MaterialsForDrawing();
    r.WorldBounds = _quads.GetBounds();
    r.Layer = GetGameObject()->Layer();
    r.ObjectId = GetGameObject()->InstanceId();
    out.push_back(std::move(r));
}

}  // namespace qv
