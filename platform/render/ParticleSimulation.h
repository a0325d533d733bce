#pragma once

#include <optional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/CameraView.h"
#include "platform/render/Particle.h"

namespace qv {

class Mesh;

enum class SimulationSpace { Local, World };
enum class ParticleRenderMode { Billboard, Oriented };

// The values of one emitted particle; unset ones come from the system.
struct EmitParams {
    std::optional<Vector3> Position;
    std::optional<Vector3> Velocity;
    std::optional<float> StartSize;
    std::optional<float> StartLifetime;
    std::optional<Color> StartColor;
    std::optional<Vector3> Rotation3D;
};

// A CPU particle system without a scene: particles in emission order, moved by their velocity, dropped
// when their lifetime runs out (the survivors keep their order). Stop ends emission and lets the living
// particles run out; Pause freezes them; Clear removes them.
class ParticleSimulation {
public:
    Color StartColor = Color::White();
    float StartSize = 1.0f;
    float StartLifetime = 5.0f;
    float StartSpeed = 5.0f;
    float EmissionRate = 10.0f;  // particles a second while playing with emission on
    int MaxParticles = 1000;
    SimulationSpace Space = SimulationSpace::Local;

    void Play();
    void Stop();
    void Pause();
    void Clear();
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    // Emitting, or some particle still lives.
    bool IsAlive() const;
    bool EmissionEnabled() const { return _emission; }
    void SetEmissionEnabled(bool enabled) { _emission = enabled; }

    // Emits at the system's origin along its forward axis with the start values; `systemToWorld`
    // places the origin for world-space systems.
    void Emit(int count, const Matrix4x4& systemToWorld = Matrix4x4::Identity());
    void Emit(const EmitParams& params, int count, const Matrix4x4& systemToWorld = Matrix4x4::Identity());

    // Ages and moves the particles and runs the emission (nothing while paused).
    void Step(float deltaTime, const Matrix4x4& systemToWorld = Matrix4x4::Identity());

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Copies the particles in order into `out` (resized to fit); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the particles by the first `count` of `particles` (all when count < 0); particles with
    // no lifetime left are dropped.
    void SetParticles(const std::vector<Particle>& particles, int count = -1);

    // Quads in world space, one per particle, with the particle's colour: facing the camera or turned
    // by each particle's 3D rotation.
    void BuildMesh(Mesh& mesh, const CameraView& camera, const Matrix4x4& systemToWorld,
                   ParticleRenderMode mode) const;

private:
    enum class State { Stopped, Playing, Paused };
    void Add(const Particle& particle);

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    bool _emission = true;
    float _emitCarry = 0.0f;
};

}  // namespace qv
