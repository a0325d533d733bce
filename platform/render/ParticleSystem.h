#pragma once

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/Renderer.h"

namespace qv {

// CPU particles on a game object, stepped once a frame on scaled time and drawn as camera-facing
// sprites or as quads turned by each particle's 3D rotation. Positions are in the object's space
// (Local, the default) or in world space. With PlayOnAwake the system starts playing when it wakes.
class ParticleSystem : public Renderer {
public:
    const char* TypeName() const override { return "ParticleSystem"; }
    void VisitFields(FieldVisitor& visitor) override;

    void Play() { _simulation.Play(); }
    void Stop() { _simulation.Stop(); }
    void Pause() { _simulation.Pause(); }
    void Clear() { _simulation.Clear(); }
    bool IsPlaying() const { return _simulation.IsPlaying(); }
    bool IsPaused() const { return _simulation.IsPaused(); }
    bool IsStopped() const { return _simulation.IsStopped(); }
    bool IsAlive() const { return _simulation.IsAlive(); }

    bool EmissionEnabled() const { return _simulation.EmissionEnabled(); }
    void SetEmissionEnabled(bool enabled) { _simulation.SetEmissionEnabled(enabled); }
    float EmissionRate() const { return _simulation.EmissionRate; }
    void SetEmissionRate(float perSecond) { _simulation.EmissionRate = perSecond; }
    Color StartColor() const { return _simulation.StartColor; }
    void SetStartColor(Color color) { _simulation.StartColor = color; }
    float StartSize() const { return _simulation.StartSize; }
    void SetStartSize(float size) { _simulation.StartSize = size; }
    float StartLifetime() const { return _simulation.StartLifetime; }
    void SetStartLifetime(float seconds) { _simulation.StartLifetime = seconds; }
    float StartSpeed() const { return _simulation.StartSpeed; }
    void SetStartSpeed(float speed) { _simulation.StartSpeed = speed; }
    int MaxParticles() const { return _simulation.MaxParticles; }
    void SetMaxParticles(int count) { _simulation.MaxParticles = count; }
    SimulationSpace Space() const { return _simulation.Space; }
    void SetSpace(SimulationSpace space) { _simulation.Space = space; }
    ParticleRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(ParticleRenderMode mode) { _renderMode = mode; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Emits with the system's start values, at its origin along its forward axis.
    void Emit(int count);
    // Emits with the given values; a position is in the system's simulation space.
    void Emit(const EmitParams& params, int count);

    int ParticleCount() const { return _simulation.ParticleCount(); }
    int GetParticles(std::vector<Particle>& out) const { return _simulation.GetParticles(out); }
    void SetParticles(const std::vector<Particle>& particles, int count = -1) {
        _simulation.SetParticles(particles, count);
    }

    void Awake() override;
    void Update() override;
    void CollectDraws(const CameraView& camera, std::vector<Renderable>& out) override;
    // The living particles in world space, each as a box its quad fits in whichever way it is
    // turned; without particles, an empty box at the position.
    qv::Bounds Bounds() const override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    ParticleSimulation _simulation;
    ParticleRenderMode _renderMode = ParticleRenderMode::Billboard;
    bool _playOnAwake = true;
    Mesh _quads{"particles"};
};

}  // namespace qv
