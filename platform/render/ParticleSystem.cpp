/*
 * Ties a particle simulation to a game object: Update steps it with the object's matrix, and
 * CollectDraws turns its particles into one Renderable. The quads are rebuilt for each camera into
 * a single mesh owned by the component, so a Renderable must be used before the next CollectDraws
 * call on the same system overwrites them.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/BuiltinMaterials.h"

namespace qv {

void ParticleSystem::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("StartColor", _simulation.StartColor);
    v.Field("StartSize", _simulation.StartSize);
    v.Field("StartLifetime", _simulation.StartLifetime);
    v.Field("StartSpeed", _simulation.StartSpeed);
    v.Field("EmissionRate", _simulation.EmissionRate);
    // The simulation exposes this flag only through accessors, so a local copy is visited and then
    // written back, which stores a value the visitor may have changed.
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
    // The vertices are already in world space, so the mesh's own bounds serve without a transform.
    r.WorldBounds = _quads.GetBounds();
    r.Layer = GetGameObject()->Layer();
    r.ObjectId = GetGameObject()->InstanceId();
    out.push_back(std::move(r));
}

qv::Bounds ParticleSystem::Bounds() const {
    // Works from the particles and not from the quad mesh, which is tied to the last camera and
    // may be out of date.
    const std::vector<Particle>& particles = _simulation.Particles();
    if (particles.empty()) return Renderer::Bounds();
    const bool local = _simulation.Space == SimulationSpace::Local;
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    // A turned quad of the system's own space is also scaled by the transform; a facing sprite never is.
    const Vector3 scale = GetTransform()->LossyScale();
    // Taking the largest axis keeps the box big enough under uneven scale, whichever way the quad
    // is turned: a scale of (1, -3, 2) gives 3.
    const float quadScale = local && _renderMode == ParticleRenderMode::Oriented
                                ? Mathf::Max(Mathf::Abs(scale.x), Mathf::Max(Mathf::Abs(scale.y), Mathf::Abs(scale.z)))
                                : 1.0f;
    qv::Bounds box;
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const Vector3 center = local ? m.MultiplyPoint3x4(p.Position) : p.Position;
        // A quad's corners lie half its diagonal from its centre.
        const float reach = std::fabs(p.StartSize) * quadScale * std::sqrt(0.5f);
        // The reach is a half size, hence the doubling: a particle of size 2 reaches about 1.41,
        // so its box is about 2.83 wide.
        const qv::Bounds one(center, Vector3(reach, reach, reach) * 2.0f);
        // The first box replaces the default one, so the default's own position never widens the
        // result.
        if (i == 0) box = one;
        else box.Encapsulate(one);
    }
    return box;
}

}  // namespace qv
