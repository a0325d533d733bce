#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/BuiltinMaterials.h"

namespace qv {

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
