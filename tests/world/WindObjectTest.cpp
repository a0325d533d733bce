/*
 * Checks the wind from its stored force through to what a ball or a particle streak gets from it.
 * Force is fixed when the object wakes, GetWindStrength scales it by gust noise, and
 * GetResolvedWind scales a given force by height and time step; HeightFactor and GustFactor are
 * the pure functions behind these and get tables of their own. The streak tests add a particle
 * system and a terrain, then step frames by hand to check when streaks appear and where. Set-up
 * order matters, because the wind reads its rotation and strength as it wakes.
 */
#include "world/WindObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Particle.h"
#include "tests/world/EnvironmentTest.h"
#include "world/Terrain.h"

namespace qv {
namespace {

class WindObjectTest : public worldtest::EnvironmentTest {
protected:
    // A wind facing `yaw` degrees about the vertical, set up before it wakes, as a scene load does.
    WindObject* MakeWind(float yaw = 0.0f, ParticleSystem* particles = nullptr, float strength = 7.0f) {
        // Holds back waking until the batch goes out of scope, at the return. Rotation, strength
        // and particles are therefore all set when the wind works out its force; fields a caller
        // changes on the returned wind are changed after waking.
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Wind");
        object->GetTransform()->SetRotation(Quaternion::AngleAxis(yaw, Vector3::Up()));
        WindObject* wind = object->AddComponent<WindObject>();
        wind->Strength = strength;
        wind->WindParticles = particles;
        return wind;
    }

    // A terrain with blocks over x 2..4 and z 1..3: its ground rectangle, once built, is x 0..4, z 0..3.
    Terrain* MakeIsland() {
        std::vector<Cell> cells;
        for (int x = 2; x <= 4; ++x)
            for (int z = 1; z <= 3; ++z) cells.push_back({x, z});
        return MakeTerrain(cells);
    }
};

// Within the band the factor follows t * t * (3 - 2 * t), with t the share of the way from Min to
// Max. A quarter up gives 0.0625 * 2.5 = 0.15625. Equal heights would divide by zero, so they act
// as a step that is full from the height itself upwards. In a reversed band both differences
// change sign: for 3 to 0, height 0 gives t = 1.
TEST_F(WindObjectTest, HeightFactorTable) {
    struct Case {
        float Min, Max, Height, Factor;
        const char* What;
    };
    const Case cases[] = {
        {0, 3, -1.0f, 0.0f, "below the band"},
        {0, 3, 0.0f, 0.0f, "at the minimum"},
        {0, 3, 0.75f, 0.15625f, "a quarter up, eased"},
        {0, 3, 1.5f, 0.5f, "halfway"},
        {0, 3, 2.25f, 0.84375f, "three quarters up, eased"},
        {0, 3, 3.0f, 1.0f, "at the maximum"},
        {0, 3, 10.0f, 1.0f, "above the band"},
        {1, 5, 3.0f, 0.5f, "halfway of a raised band"},
        {2, 2, 1.0f, 0.0f, "equal heights: below the step"},
        {2, 2, 2.0f, 1.0f, "equal heights: at the step"},
        {2, 2, 3.0f, 1.0f, "equal heights: above the step"},
        {0, 0, 0.0f, 1.0f, "both 0: from the launch height on"},
        {0, 0, -0.5f, 0.0f, "both 0: below"},
        {3, 0, 0.0f, 1.0f, "reversed band: full at its low end"},
        {3, 0, 3.0f, 0.0f, "reversed band: none at its high end"},
        {3, 0, 1.5f, 0.5f, "reversed band: halfway"},
    };
    for (const Case& c : cases) {
        const float factor = WindObject::HeightFactor(c.Min, c.Max, c.Height);
        EXPECT_TRUE(std::isfinite(factor)) << c.What;
        EXPECT_NEAR(factor, c.Factor, 1e-6f) << c.What;
    }
}

TEST_F(WindObjectTest, ResolvedWindByHeight) {
    WindObject* wind = MakeWind();
    const Vector3 force(0, 0, 7);
    struct Case {
        float Height;
        Vector3 Expected;
    };
    // These heights use the default band, which runs from 0 to 3. The full result is 7 * 0.02 =
    // 0.14, the force over one time step, and height 1.5 gives half of it.
    const Case cases[] = {
        {-2.0f, Vector3(0, 0, 0)},
        {0.0f, Vector3(0, 0, 0)},
        {1.5f, Vector3(0, 0, 0.07f)},
        {3.0f, Vector3(0, 0, 0.14f)},
        {8.0f, Vector3(0, 0, 0.14f)},
    };
    for (const Case& c : cases) {
        const Vector3 resolved = wind->GetResolvedWind(force, c.Height, 0.02f);
        EXPECT_NEAR(resolved.x, c.Expected.x, 1e-6f) << c.Height;
        EXPECT_NEAR(resolved.y, c.Expected.y, 1e-6f) << c.Height;
        EXPECT_NEAR(resolved.z, c.Expected.z, 1e-6f) << c.Height;
    }
    wind->MinHeight = wind->MaxHeight = 1.0f;
    // With both limits at 1 the band is a step: nothing at 0.5, the full 0.14 at 1.0.
    EXPECT_EQ(wind->GetResolvedWind(force, 0.5f, 0.02f), Vector3::Zero());
    EXPECT_NEAR(wind->GetResolvedWind(force, 1.0f, 0.02f).z, 0.14f, 1e-6f);
}

TEST_F(WindObjectTest, ForceFollowsTheForwardAxisWhenCreated) {
    WindObject* ahead = MakeWind(0.0f, nullptr, 7.0f);
    EXPECT_NEAR(ahead->Force().z, 7.0f, 1e-5f);
    // A quarter turn about the vertical carries the forward axis from +z to +x, so the whole
    // strength shows up in x.
    WindObject* right = MakeWind(90.0f, nullptr, 4.0f);
    EXPECT_NEAR(right->Force().x, 4.0f, 1e-5f);
    EXPECT_NEAR(right->Force().z, 0.0f, 1e-5f);
    // Turning the object later does not change the force it was created with.
    right->GetTransform()->SetRotation(Quaternion::Identity());
    EXPECT_NEAR(right->GetWindStrength(false).x, 4.0f, 1e-5f);
}

// The factor is 1 + turbulence * noise, for example 1 + 0.3 * 0.5 = 1.15. Gusts add to the base
// wind and never take from it, and with no turbulence the noise has no effect.
TEST_F(WindObjectTest, GustFactorTable) {
    EXPECT_FLOAT_EQ(WindObject::GustFactor(0.3f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(WindObject::GustFactor(0.3f, 0.5f), 1.15f);
    EXPECT_FLOAT_EQ(WindObject::GustFactor(0.3f, 1.0f), 1.3f);
    EXPECT_FLOAT_EQ(WindObject::GustFactor(0.0f, 0.7f), 1.0f);
}

TEST_F(WindObjectTest, StrengthWithoutNoiseIsTheForceAndGustsStayInTheirBand) {
    WindObject* wind = MakeWind();
    const Vector3 force = wind->Force();
    // Both start outside the possible range of 1 to 1.3, so the first sample replaces them.
    float lowest = 10.0f, highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        Frame(0.05);
        EXPECT_EQ(wind->GetWindStrength(false).z, force.z);
        const Vector3 gust = wind->GetWindStrength(true);
        const float ratio = gust.z / force.z;
        EXPECT_GE(ratio, 1.0f);
        EXPECT_LE(ratio, 1.3f + 1e-6f);
        // A gust scales the force as a whole, so the sideways part stays at zero and the direction
        // does not drift.
        EXPECT_NEAR(gust.x, 0.0f, 1e-6f);
        lowest = std::min(lowest, ratio);
        highest = std::max(highest, ratio);
    }
    // Over 20 s at the default frequency the gusts really vary.
    EXPECT_GT(highest - lowest, 0.05f);
}

TEST_F(WindObjectTest, GustFollowsTheNoiseLineAtGameTime) {
    WindObject* wind = MakeWind();
    Frames(25, 0.02);
    // The noise is read along a fixed line, with game time times frequency as the other
    // coordinate. It has to be sampled in the same frame as the call below, or the two times would
    // differ.
    const float noise = Mathf::PerlinNoise(WindObject::GUST_NOISE_LINE, Time::Now() * wind->TurbulenceFrequency);
    EXPECT_FLOAT_EQ(wind->GetWindStrength(true).z, 7.0f * WindObject::GustFactor(0.3f, noise));
}

TEST_F(WindObjectTest, InstanceIsTheLastCreatedAndClearsOnlyForItself) {
    EXPECT_EQ(WindObject::WindInstance(), nullptr);
    WindObject* first = MakeWind();
    EXPECT_EQ(WindObject::WindInstance(), first);
    WindObject* second = MakeWind();
    EXPECT_EQ(WindObject::WindInstance(), second);
    // The older wind goes first: if it cleared the instance without checking that it was the
    // current one, the next line would find null instead of the second wind.
    Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(WindObject::WindInstance(), second);
    Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(WindObject::WindInstance(), nullptr);
}

TEST_F(WindObjectTest, StreaksAtTheSetFrequencyOverTheIslandMovedUpwind) {
    MakeIsland();
    ParticleSystem* streaks = MakeParticles("Streaks");
    streaks->SetStartSpeed(0.5f);
    // Long enough that no streak dies during the test, so the particle count can only grow and a
    // rise marks an emission.
    streaks->SetStartLifetime(100.0f);
    WindObject* wind = MakeWind(90.0f, streaks, 2.0f);
    wind->ParticleEmitFrequency = 4.0f;
    wind->ParticleHeightMin = 5.0f;
    wind->ParticleHeightMax = 9.0f;

    // 1/64 s frames and a quarter-second period keep the times exact: streaks in frames 1, 18, 35, 52.
    std::vector<int> emittedAt;
    int seen = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Frame(1.0 / 64.0);
        if (streaks->ParticleCount() > seen) {
            EXPECT_EQ(streaks->ParticleCount(), seen + 1) << "one streak a frame at most";
            emittedAt.push_back(frame);
            seen = streaks->ParticleCount();
        }
    }
    // The gap is 17 frames, not 16, because the time must pass the next emit time and not merely
    // reach it. Frame 1 sets that to 1/64 + 16/64 = 17/64; frame 17 lands exactly on it and waits,
    // and frame 18 emits.
    EXPECT_EQ(emittedAt, (std::vector<int>{1, 18, 35, 52}));
    EXPECT_FLOAT_EQ(wind->NextEmitTime(), 52.0f / 64.0f + 0.25f);

    std::vector<Particle> particles;
    streaks->GetParticles(particles);
    for (const Particle& p : particles) {
        // The velocity is the forward axis (+x) times start speed times strength.
        EXPECT_NEAR(p.Velocity.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.Velocity.z, 0.0f, 1e-5f);
    }
    // The newest streak has not moved yet: its start minus the upwind shift lies over the island's
    // ground rectangle (the origin is always inside it) at a height in the band.
    const Particle& newest = particles.back();
    // Undoes both offsets. The shift upwind is the strength, 2 along +x, so it is added back; the
    // streak was emitted in frame 52 and the loop ended at 60, so eight frames of travel at 1/64 s
    // are taken off.
    const Vector3 drawn = newest.Position + Vector3(2.0f, 0.0f, 0.0f) - newest.Velocity * (8.0f / 64.0f);
    EXPECT_GE(drawn.x, 0.0f - 1e-4f);
    EXPECT_LE(drawn.x, 4.0f + 1e-4f);
    EXPECT_GE(drawn.z, 0.0f - 1e-4f);
    EXPECT_LE(drawn.z, 3.0f + 1e-4f);
    EXPECT_GE(drawn.y, 5.0f);
    EXPECT_LE(drawn.y, 9.0f);
}

TEST_F(WindObjectTest, StreaksOfALocalSystemAreConvertedIntoItsSpace) {
    MakeIsland();
    ParticleSystem* streaks = MakeParticles("Streaks", SimulationSpace::Local);
    streaks->GetTransform()->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    // With no speed, the position read back is still the one the streak was given at the start.
    streaks->SetStartSpeed(0.0f);
    streaks->SetStartLifetime(100.0f);
    MakeWind(0.0f, streaks, 3.0f);
    Frame(1.0 / 64.0);
    ASSERT_EQ(streaks->ParticleCount(), 1);
    std::vector<Particle> particles;
    streaks->GetParticles(particles);
    // The system sits at x = 100, so a streak stored in world coordinates would come out about 100
    // too far along x here.
    const Vector3 world = streaks->GetTransform()->TransformPoint(particles[0].Position);
    // Upwind by strength along +z, drawn over x 0..4 and z 0..3.
    EXPECT_GE(world.x, 0.0f - 1e-4f);
    EXPECT_LE(world.x, 4.0f + 1e-4f);
    EXPECT_GE(world.z, -3.0f - 1e-4f);
    EXPECT_LE(world.z, 0.0f + 1e-4f);
}

TEST_F(WindObjectTest, StreaksCoverTheBuiltIsland) {
    Terrain* terrain = MakeIsland();
    ParticleSystem* streaks = MakeParticles("Streaks");
    streaks->SetStartSpeed(0.0f);
    streaks->SetStartLifetime(100.0f);
    // Strength 0 removes the upwind shift and start speed 0 the travel, so the particle positions
    // are the drawn positions and can be compared with the ground rectangle directly.
    MakeWind(0.0f, streaks, 0.0f);
    Frames(200, 0.05);
    ASSERT_TRUE(terrain->IsBuilt());
    EXPECT_EQ(terrain->GetBounds(), Rect(0, 0, 4, 3));
    ASSERT_GT(streaks->ParticleCount(), 20);
    std::vector<Particle> particles;
    streaks->GetParticles(particles);
    // Each limit starts on the wrong side of the 0 to 4 and 0 to 3 ranges, so real positions
    // replace them.
    float xMin = 10, xMax = -10, zMin = 10, zMax = -10;
    for (const Particle& p : particles) {
        xMin = std::min(xMin, p.Position.x);
        xMax = std::max(xMax, p.Position.x);
        zMin = std::min(zMin, p.Position.z);
        zMax = std::max(zMax, p.Position.z);
    }
    EXPECT_GE(xMin, 0.0f);
    EXPECT_LE(xMax, 4.0f);
    EXPECT_GE(zMin, 0.0f);
    EXPECT_LE(zMax, 3.0f);
    EXPECT_GT(xMax - xMin, 2.0f) << "spread over the island, not at its origin";
    EXPECT_GT(zMax - zMin, 1.5f);
}

TEST_F(WindObjectTest, NoStreaksWithoutParticlesTerrainOrRate) {
    ParticleSystem* streaks = MakeParticles("Streaks");
    MakeWind(0.0f, streaks);  // no terrain in the scene
    Frames(30, 0.02);
    EXPECT_EQ(streaks->ParticleCount(), 0);

    MakeIsland();
    LogCapture log;
    WindObject* still = MakeWind(0.0f, streaks);
    still->ParticleEmitFrequency = 0.0f;
    {
        // Set up by hand instead of with MakeWind, so that the negative rate is already there when
        // the wind wakes. The warning has to name the field, and after it the rate must produce no
        // streaks.
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Calm");
        WindObject* calm = object->AddComponent<WindObject>();
        calm->ParticleEmitFrequency = -1.0f;
        calm->WindParticles = streaks;
    }
    EXPECT_TRUE(log.Contains("ParticleEmitFrequency", LogLevel::Warning));
    Object::DestroyImmediate(still->GetGameObject());
    Frames(30, 0.02);
    EXPECT_EQ(streaks->ParticleCount(), 0);
}

}  // namespace
}  // namespace qv
