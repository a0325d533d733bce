/*
 * Drives ParticleSimulation directly, without a game object: particles come in through Emit,
 * SetParticles or the emission rate, age and move in Step, and leave as quads through BuildMesh.
 * Time passes only through the explicit Step calls, so the expected counts can be worked out by
 * hand. Several tests put a running number in a particle's x position and read it back to see
 * which ones are left and in what order.
 */
#include "platform/render/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "platform/render/Mesh.h"

namespace qv {
namespace {

// Size and colour stay unset and so come from the system. The velocity is set even when the caller
// leaves it out, so such a particle stands still and does not take the system's StartSpeed.
EmitParams At(Vector3 position, float lifetime, Vector3 velocity = Vector3::Zero()) {
    EmitParams p;
    p.Position = position;
    p.Velocity = velocity;
    p.StartLifetime = lifetime;
    return p;
}

// Gives the particles in storage order, with x serving as their identity.
std::vector<float> Xs(const ParticleSimulation& s) {
    std::vector<float> xs;
    for (const Particle& p : s.Particles()) xs.push_back(p.Position.x);
    return xs;
}

TEST(ParticleSimulation, EmitKeepsTheGivenValuesAndTakesTheRestFromTheSystem) {
    ParticleSimulation s;
    s.StartColor = Color::Green();
    s.StartSize = 0.3f;
    s.StartLifetime = 4.0f;
    EmitParams full;
    full.Position = Vector3(1, 2, 3);
    full.Velocity = Vector3(0, 1, 0);
    full.StartSize = 2.0f;
    full.StartLifetime = 7.0f;
    full.StartColor = Color::Red();
    full.Rotation3D = Vector3(-10, 45, 0);
    s.Emit(full, 1);
    EmitParams onlyPosition;
    onlyPosition.Position = Vector3(5, 0, 0);
    s.Emit(onlyPosition, 1);
    ASSERT_EQ(s.ParticleCount(), 2);
    const Particle& a = s.Particles()[0];
    EXPECT_EQ(a.Position, Vector3(1, 2, 3));
    EXPECT_EQ(a.Velocity, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(a.StartSize, 2.0f);
    EXPECT_FLOAT_EQ(a.RemainingLifetime, 7.0f);
    EXPECT_EQ(a.StartColor, Color::Red());
    EXPECT_EQ(a.Rotation3D, Vector3(-10, 45, 0));
    const Particle& b = s.Particles()[1];
    EXPECT_FLOAT_EQ(b.StartSize, 0.3f);
    EXPECT_FLOAT_EQ(b.StartLifetime, 4.0f);
    EXPECT_EQ(b.StartColor, Color::Green());
    // A velocity that was not given becomes StartSpeed along +z, which differs from a given
    // velocity of zero.
    EXPECT_EQ(b.Velocity, Vector3(0, 0, s.StartSpeed)) << "along the system's forward axis";
}

TEST(ParticleSimulation, DeadParticlesLeaveAndTheOthersKeepTheirOrder) {
    ParticleSimulation s;
    // Keeps the playing system from adding particles of its own to the six placed by hand.
    s.SetEmissionEnabled(false);
    s.Play();
    const float lifetimes[] = {1.0f, 3.0f, 0.5f, Mathf::Infinity, FLT_MAX, 2.0f};
    for (int i = 0; i < 6; ++i) s.Emit(At(Vector3(float(i), 0, 0), lifetimes[i], Vector3(0, 1, 0)), 1);
    s.Step(0.75f);
    // Only the 0.5 second particle (number 2) has run out after 0.75 seconds. The next step brings
    // the total to 2.25 and ends numbers 0 and 5, which had 1 and 2 seconds.
    EXPECT_EQ(Xs(s), (std::vector<float>{0, 1, 3, 4, 5}));
    EXPECT_FLOAT_EQ(s.Particles()[0].Position.y, 0.75f);
    s.Step(1.5f);
    EXPECT_EQ(Xs(s), (std::vector<float>{1, 3, 4}));
    // Infinity minus a finite step is still infinity, and 1000 is far below the spacing of floats
    // near FLT_MAX, so subtracting it there changes nothing.
    for (int i = 0; i < 100; ++i) s.Step(1000.0f);
    EXPECT_EQ(Xs(s), (std::vector<float>{3, 4})) << "infinite and largest-float lifetimes never run out";
}

TEST(ParticleSimulation, PlayStopPauseClearAndEmission) {
    ParticleSimulation s;
    s.EmissionRate = 10.0f;
    s.StartLifetime = 1.0f;
    EXPECT_TRUE(s.IsStopped());
    EXPECT_FALSE(s.IsAlive());
    s.Step(1.0f);
    EXPECT_EQ(s.ParticleCount(), 0) << "a stopped system emits nothing";

    s.Play();
    EXPECT_TRUE(s.IsAlive());
    s.Step(0.25f);
    s.Step(0.25f);
    // The first step is worth 2.5 particles: 2 appear and 0.5 is kept. The second makes 2.5 + 0.5
    // = 3, for 5 in all. Dropping the fraction would give 4.
    EXPECT_EQ(s.ParticleCount(), 5) << "10 a second, carried over between steps";

    s.Pause();
    // A real copy, so that the later comparison is not made between the live list and itself.
    const std::vector<Particle> before = s.Particles();
    s.Step(5.0f);
    ASSERT_EQ(s.ParticleCount(), 5) << "paused: nothing ages or moves";
    EXPECT_EQ(s.Particles()[0].Position, before[0].Position);

    s.Play();
    s.SetEmissionEnabled(false);
    s.Step(0.1f);
    EXPECT_EQ(s.ParticleCount(), 5) << "no emission, nobody dead yet";
    EXPECT_TRUE(s.IsAlive());

    // Emission is switched back on so that the lack of new particles below can only come from
    // Stop.
    s.SetEmissionEnabled(true);
    s.Stop();
    s.Step(0.7f);
    // Counting age from the step after the one that emitted them, the first 2 reach 0.25 + 0.1 +
    // 0.7 = 1.05 seconds and die at their lifetime of 1, while the later 3 are at 0.8.
    EXPECT_EQ(s.ParticleCount(), 3) << "stopped: no new ones, and the old ones run out";
    EXPECT_TRUE(s.IsAlive());
    s.Step(1.0f);
    EXPECT_EQ(s.ParticleCount(), 0);
    // A system counts as alive while it plays or still has particles, so it takes both Stop and an
    // empty list to end it.
    EXPECT_FALSE(s.IsAlive());

    s.Emit(3);
    EXPECT_EQ(s.ParticleCount(), 3) << "emitting by hand works on a stopped system";
    s.Clear();
    EXPECT_EQ(s.ParticleCount(), 0);
}

TEST(ParticleSimulation, MaxParticlesCapsEmission) {
    ParticleSimulation s;
    s.MaxParticles = 4;
    s.Emit(10);
    // The 6 particles over the limit are not added, and those already in are kept.
    EXPECT_EQ(s.ParticleCount(), 4);
}

TEST(ParticleSimulation, ParticlesReadAndWriteBackInOrder) {
    ParticleSimulation s;
    for (int i = 0; i < 4; ++i) s.Emit(At(Vector3(float(i), 0, 0), 10.0f), 1);
    std::vector<Particle> copy;
    ASSERT_EQ(s.GetParticles(copy), 4);
    copy[2].StartSize = 0.25f;
    copy[1].RemainingLifetime = 0.0f;  // written back dead: dropped
    s.SetParticles(copy);
    EXPECT_EQ(Xs(s), (std::vector<float>{0, 2, 3}));
    // With number 1 gone, number 2 has moved up to index 1 and carries the size written to it.
    EXPECT_FLOAT_EQ(s.Particles()[1].StartSize, 0.25f);
    // The count limits how many entries are read from the front. The call replaces the whole set,
    // so one particle is left.
    s.SetParticles(copy, 1);
    EXPECT_EQ(Xs(s), (std::vector<float>{0}));
}

TEST(ParticleSimulation, WorldSpaceSystemsEmitWhereTheyStand) {
    const Matrix4x4 placed = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0), Vector3::One());
    ParticleSimulation world;
    world.Space = SimulationSpace::World;
    world.StartSpeed = 2.0f;
    world.Emit(1, placed);
    EXPECT_EQ(world.Particles()[0].Position, Vector3(10, 0, 0));
    // The quarter turn about y takes the system's +z to +x, so a speed of 2 becomes (2, 0, 0) at
    // the moment of emission.
    EXPECT_EQ(world.Particles()[0].Velocity, Vector3(2, 0, 0));
    ParticleSimulation local;
    local.Emit(1, placed);
    EXPECT_EQ(local.Particles()[0].Position, Vector3(0, 0, 0)) << "local particles stay in the system's space";
}

TEST(ParticleSimulation, SpritesFaceTheCameraAndOrientedQuadsFollowTheirRotation) {
    CameraView camera;
    camera.Position = Vector3(0, 5, -5);
    camera.Rotation = Quaternion::Euler(45, 0, 0);
    camera.PixelRect = Rect(0, 0, 100, 100);
    ParticleSimulation s;
    EmitParams p = At(Vector3(1, 0, 0), 5.0f);
    p.StartSize = 2.0f;
    p.Rotation3D = Vector3(0, 90, 0);
    s.Emit(p, 1);
    const Matrix4x4 systemToWorld = Matrix4x4::Translate(Vector3(0, 0, 3));

    Mesh mesh;
    s.BuildMesh(mesh, camera, systemToWorld, ParticleRenderMode::Billboard);
    ASSERT_EQ(mesh.VertexCount(), 4u);
    ASSERT_EQ(mesh.TriangleCount(), 2u);
    Vector3 center;
    for (const Vector3& v : mesh.Vertices()) {
        // The particle at (1,0,0) is moved by (0,0,3) to the centre (1,0,3). A zero dot product
        // with the camera's forward puts a corner in the plane through that centre that faces the
        // camera.
        EXPECT_NEAR(Vector3::Dot(v - Vector3(1, 0, 3), camera.Forward()), 0.0f, 1e-5f) << "in the view plane";
        center = center + v * 0.25f;
    }
    EXPECT_NEAR(Vector3::Distance(center, Vector3(1, 0, 3)), 0.0f, 1e-5f) << "placed through the system";
    // Corners 0 and 2 lie opposite each other, so a quad of side 2 has them 2 * sqrt(2) apart.
    EXPECT_NEAR(Vector3::Distance(mesh.Vertices()[0], mesh.Vertices()[2]), 2.0f * std::sqrt(2.0f), 1e-4f);

    s.BuildMesh(mesh, camera, systemToWorld, ParticleRenderMode::Oriented);
    ASSERT_EQ(mesh.VertexCount(), 4u);
    for (const Vector3& v : mesh.Vertices()) {
        // Turned 90 degrees about y, the quad's plane is x = const.
        EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    }

    s.Clear();
    // The mesh is reused, so building from no particles must empty it and not leave the previous
    // quad.
    s.BuildMesh(mesh, camera, systemToWorld, ParticleRenderMode::Billboard);
    EXPECT_EQ(mesh.VertexCount(), 0u);
}

}  // namespace
}  // namespace qv
