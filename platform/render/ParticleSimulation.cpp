/*
 * Keeps a flat list of particles, moves it forward by a time step, emits new particles at a steady
 * rate and turns the list into quads for drawing. Step moves and ages first, then drops the dead,
 * then emits; both Emit overloads end in Add, which enforces the cap. Positions are stored in the
 * simulation space, so the matrix matters to emission only in world space and to the quads only in
 * local space.
 */
#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"

namespace qv {

void ParticleSimulation::Play() {
    _state = State::Playing;
}

void ParticleSimulation::Stop() {
    _state = State::Stopped;
    // Drops the fraction of a particle still owed, so the next Play counts from zero; Pause keeps
    // that fraction.
    _emitCarry = 0.0f;
}

void ParticleSimulation::Pause() { _state = State::Paused; }

void ParticleSimulation::Clear() { _particles.clear(); }

bool ParticleSimulation::IsAlive() const {
    const bool emitting = _state == State::Playing && _emission && EmissionRate > 0.0f;
    return emitting || !_particles.empty();
}

void ParticleSimulation::Add(const Particle& particle) {
    // At the cap the new particle is dropped and the older ones stay.
    if (static_cast<int>(_particles.size()) >= MaxParticles) return;
    // The negated comparison also rejects a NaN lifetime, which a plain "<= 0" test would let in.
    if (!(particle.RemainingLifetime > 0.0f)) return;
    _particles.push_back(particle);
}

void ParticleSimulation::Emit(int count, const Matrix4x4& systemToWorld) { Emit(EmitParams(), count, systemToWorld); }

void ParticleSimulation::Emit(const EmitParams& params, int count, const Matrix4x4& systemToWorld) {
    Vector3 origin = Vector3::Zero();
    Vector3 forward = Vector3::Forward();
    // Local particles start at the zero point of their own space. In world space the matrix
    // carries origin and direction over, and normalizing keeps the object's scale out of the start
    // speed.
    if (Space == SimulationSpace::World) {
        origin = systemToWorld.MultiplyPoint3x4(Vector3::Zero());
        forward = systemToWorld.MultiplyVector(Vector3::Forward()).Normalized();
    }
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.Position = params.Position.value_or(origin);
        p.Velocity = params.Velocity.value_or(forward * StartSpeed);
        p.StartSize = params.StartSize.value_or(StartSize);
        p.StartLifetime = params.StartLifetime.value_or(StartLifetime);
        p.RemainingLifetime = p.StartLifetime;
        p.StartColor = params.StartColor.value_or(StartColor);
        p.Rotation3D = params.Rotation3D.value_or(Vector3::Zero());
        Add(p);
    }
}

void ParticleSimulation::Step(float deltaTime, const Matrix4x4& systemToWorld) {
    // Zero, negative and NaN steps do nothing. A stopped system passes this test, so its living
    // particles still move and run out.
    if (_state == State::Paused || !(deltaTime > 0.0f)) return;
    for (Particle& p : _particles) {
        p.Position = p.Position + p.Velocity * deltaTime;
        p.RemainingLifetime -= deltaTime;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return !(p.RemainingLifetime > 0.0f); }),
                     _particles.end());
    // Emission comes after the ageing loop, so new particles begin with their full lifetime and
    // have not moved yet.
    if (_state == State::Playing && _emission && EmissionRate > 0.0f) {
        // The carry saves fractions between steps: at rate 10 and a step of 0.25 s it reaches 2.5,
        // emits 2 and keeps 0.5, so the next step reaches 3.0 and emits 3.
        _emitCarry += EmissionRate * deltaTime;
        const int whole = static_cast<int>(std::floor(_emitCarry));
        _emitCarry -= static_cast<float>(whole);
        if (whole > 0) Emit(whole, systemToWorld);
    }
}

int ParticleSimulation::GetParticles(std::vector<Particle>& out) const {
    out = _particles;
    return static_cast<int>(out.size());
}

void ParticleSimulation::SetParticles(const std::vector<Particle>& particles, int count) {
    // A count above the list's size is cut to that size, and the negative case is settled before
    // the cast, which would turn it into a huge number.
    const size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(count));
    _particles.clear();
    _particles.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (particles[i].RemainingLifetime > 0.0f) _particles.push_back(particles[i]);
    }
}

void ParticleSimulation::BuildMesh(Mesh& mesh, const CameraView& camera, const Matrix4x4& systemToWorld,
                                   ParticleRenderMode mode) const {
    mesh.Clear();
    if (_particles.empty()) return;
    const bool local = Space == SimulationSpace::Local;
    const Vector3 cameraRight = camera.Right();
    const Vector3 cameraUp = camera.Up();
    static const float CORNERS[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    static const float UVS[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    vertices.reserve(_particles.size() * 4);
    colors.reserve(_particles.size() * 4);
    uv.reserve(_particles.size() * 4);
    indices.reserve(_particles.size() * 6);
    for (const Particle& p : _particles) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const float size = p.StartSize;
        if (mode == ParticleRenderMode::Billboard) {
            // Only the centre goes through the matrix, so the object's scale spreads the sprites
            // apart without making them larger.
            const Vector3 center = local ? systemToWorld.MultiplyPoint3x4(p.Position) : p.Position;
            // The z rotation rolls the sprite clockwise on screen, as a turn about the view axis does.
            const float roll = -p.Rotation3D.z * Mathf::Deg2Rad;
            // At z = 90 the roll is -90 degrees, so c is 0 and s is -1, and the top left corner
            // (-0.5, 0.5) lands on the top right at (0.5, 0.5).
            const float c = std::cos(roll), s = std::sin(roll);
            for (const auto& corner : CORNERS) {
                const float x = (corner[0] * c - corner[1] * s) * size;
                const float y = (corner[0] * s + corner[1] * c) * size;
                vertices.push_back(center + cameraRight * x + cameraUp * y);
            }
        } else {
            const Quaternion rotation = Quaternion::Euler(p.Rotation3D);
            for (const auto& corner : CORNERS) {
                // The turned corner is added to the position before the matrix is applied, so in
                // local space the object's rotation and scale shape the quad as well.
                const Vector3 offset = rotation * Vector3(corner[0] * size, corner[1] * size, 0.0f);
                vertices.push_back(local ? systemToWorld.MultiplyPoint3x4(p.Position + offset) : p.Position + offset);
            }
        }
        for (int k = 0; k < 4; ++k) {
            colors.push_back(p.StartColor);
            uv.push_back(Vector2(UVS[k][0], UVS[k][1]));
        }
        // Two triangles share the diagonal from corner 0 to corner 2. The second particle has base
        // 4 and gets 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(std::move(indices));
}

}  // namespace qv
