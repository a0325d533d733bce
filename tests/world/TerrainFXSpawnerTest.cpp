/*
 * Checks where, when and how fast TerrainFXSpawner emits particles above the terrain, and in which
 * order the random numbers are drawn. The fixture builds an island and one particle system, and
 * MakeSpawner adds a spawner that feeds it. Time advances in fixed frame steps, so emissions can
 * be counted per frame.
 */
#include "world/TerrainFXSpawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Particle.h"
#include "tests/world/EnvironmentTest.h"
#include "world/EnvironmentParticles.h"
#include "world/Terrain.h"
#include "world/WindObject.h"

namespace qv {
namespace {

class TerrainFXSpawnerTest : public worldtest::EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        Island = MakeTerrain({{-3, 5}, {0, 5}, {3, 5}, {6, 5}});
        Leaves = MakeParticles("Leaves");
        Leaves->SetStartSpeed(0.25f);
        // A lifetime far longer than the simulated time keeps particles from expiring, so the
        // count can only grow.
        Leaves->SetStartLifetime(100.0f);
    }

    // The batch stays in scope until the return, so it spans AddComponent and the field
    // assignments after it. The yaw turns the spawner's forward axis: 180 degrees makes it point
    // along -z.
    TerrainFXSpawner* MakeSpawner(float yaw) {
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Leaves spawner");
        object->GetTransform()->SetRotation(Quaternion::AngleAxis(yaw, Vector3::Up()));
        TerrainFXSpawner* spawner = object->AddComponent<TerrainFXSpawner>();
        spawner->Particles = Leaves;
        spawner->Strength = 4.0f;
        spawner->ParticleEmitFrequency = 8.0f;
        spawner->ParticleHeightMin = 1.0f;
        spawner->ParticleHeightMax = 2.0f;
        return spawner;
    }

    Terrain* Island = nullptr;
    ParticleSystem* Leaves = nullptr;
};

TEST_F(TerrainFXSpawnerTest, EffectsStayOverTheIslandsGround) {
    // Without start speed and strength a particle stays where it was emitted, so the positions
    // read later are the ones that were drawn.
    Leaves->SetStartSpeed(0.0f);
    MakeSpawner(90.0f)->Strength = 0.0f;
    Frames(100, 0.05);
    // The rectangle is x, z, width and depth: x runs from -3 to -3 + 9 = 6 and z from 0 to 5,
    // which are the limits used below.
    EXPECT_EQ(Island->GetBounds(), Rect(-3, 0, 9, 5));
    std::vector<Particle> particles;
    Leaves->GetParticles(particles);
    // An empty list would let the loop pass without checking anything.
    ASSERT_GT(particles.size(), 10u);
    for (const Particle& p : particles) {
        EXPECT_GE(p.Position.x, -3.0f);
        EXPECT_LE(p.Position.x, 6.0f);
        EXPECT_GE(p.Position.z, 0.0f);
        EXPECT_LE(p.Position.z, 5.0f);
        EXPECT_GE(p.Position.y, 1.0f);
        EXPECT_LE(p.Position.y, 2.0f);
    }
}

TEST_F(TerrainFXSpawnerTest, EmitsLikeTheWindWithoutBeingTheWind) {
    TerrainFXSpawner* spawner = MakeSpawner(180.0f);
    EXPECT_EQ(WindObject::WindInstance(), nullptr);
    // Strength 4 along a forward axis of (0, 0, -1) gives -4.
    EXPECT_NEAR(spawner->Force().z, -4.0f, 1e-5f);

    // 1/64 s frames, an eighth of a second apart: frames 1, 10, 19, 28.
    std::vector<int> emittedAt;
    int seen = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        Frame(1.0 / 64.0);
        if (Leaves->ParticleCount() != seen) {
            emittedAt.push_back(frame);
            seen = Leaves->ParticleCount();
        }
    }
    // Eight frames of 1/64 s already make 1/8 s, yet the gap is nine, so reaching the due time
    // exactly does not emit yet. Both fractions are exact in binary, which keeps rounding out of
    // the count.
    EXPECT_EQ(emittedAt, (std::vector<int>{1, 10, 19, 28}));

    std::vector<Particle> particles;
    Leaves->GetParticles(particles);
    for (const Particle& p : particles) {
        EXPECT_NEAR(p.Velocity.z, -1.0f, 1e-5f);  // forward (-z) × 0.25 × 4
        EXPECT_NEAR(p.Velocity.x, 0.0f, 1e-5f);
    }
}

TEST_F(TerrainFXSpawnerTest, AStreakIsDrawnXThenHeightThenZ) {
    const Rect ground(-3, 0, 9, 5);
    Random::InitState(77);
    const EnvironmentParticles::Streak streak =
        EnvironmentParticles::DrawStreak(ground, 1.0f, 2.0f, Vector3(0, 0, -1), 4.0f, 0.25f);
    // The same seed replays the same sequence, so the three draws match only if they are made in
    // the same order and with the same ranges.
    Random::InitState(77);
    const float x = Random::Range(-3.0f, 6.0f);
    const float h = Random::Range(1.0f, 2.0f);
    const float z = Random::Range(0.0f, 5.0f);
    // The start is moved against the direction by the strength: -(0, 0, -1) × 4 adds 4 to z, while
    // x and height stay as drawn. The velocity is direction × 4 × 0.25.
    EXPECT_EQ(streak.Position, Vector3(x, h, z + 4.0f));
    EXPECT_EQ(streak.Velocity, Vector3(0, 0, -1.0f));
}

TEST_F(TerrainFXSpawnerTest, NothingWithoutParticles) {
    TerrainFXSpawner* spawner = MakeSpawner(0.0f);
    spawner->Particles = nullptr;
    Frames(20, 0.02);
    EXPECT_EQ(Leaves->ParticleCount(), 0);
    // The next emission time stays at its start value, so frames without a particle system do not
    // move the schedule.
    EXPECT_EQ(spawner->NextEmitTime(), 0.0f);
}

}  // namespace
}  // namespace qv
