#include "world/Windmill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

constexpr double FRAME = 1.0 / 64.0;  // exact in binary: a held 64°/s turns exactly 1° a frame

class WindmillTest : public worldtest::EnvironmentTest {
protected:
    // A windmill with sails, set up before it wakes, as a scene load does.
    Windmill* MakeWindmill(float speed, float spinDuration = 1000.0f) {
        AwakeBatch batch;
        GameObject* mill = GameObject::Create("Windmill");
        mill->GetTransform()->SetPosition(Vector3(2.0f, 0.0f, 3.0f));
        GameObject* sails = GameObject::Create("Sails", mill->GetTransform());
        Windmill* windmill = mill->AddComponent<Windmill>();
        windmill->SpinTarget = sails->GetTransform();
        windmill->MinSpinAngleSpeed = windmill->MaxSpinAngleSpeed = speed;
        windmill->MinDelay = windmill->MaxDelay = 0.0f;  // the first frame starts spinning
        windmill->MinSpinDuration = windmill->MaxSpinDuration = spinDuration;
        windmill->AccelRate = 1.0e6f;  // up to speed within the first frame
        windmill->CreakSound = "Creak";
        windmill->SpinLoopSound = "SailsLoop";
        return windmill;
    }
};

TEST_F(WindmillTest, NextSpinSpeedTable) {
    struct Case {
        float Speed, Target;
        bool Spinning;
        float Expected;
    };
    const Case cases[] = {
        {0.0f, 80.0f, true, 1.0f},     // 50°/s² for 0.02 s
        {79.5f, 80.0f, true, 80.0f},   // never past the target
        {90.0f, 60.0f, true, 89.0f},   // a lower target slows it by the spin-up rate
        {10.0f, 80.0f, false, 9.4f},   // resting slows by 30°/s²
        {0.3f, 80.0f, false, 0.0f},    // and stops at 0
        {0.0f, 80.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Windmill::NextSpinSpeed(c.Speed, c.Target, c.Spinning, 50.0f, 30.0f, 0.02f), c.Expected, 1e-5f)
            << c.Speed << " -> " << c.Target;
    }
}

TEST_F(WindmillTest, CreaksEvery180DegreesAtAHeldSlowSpeed) {
    MakeWindmill(64.0f);
    // Frame k has turned k degrees since the last creak; a creak needs more than 180.
    std::vector<int> creaks;
    for (int frame = 1; frame <= 600; ++frame) {
        const int before = CountCalls("play Creak");
        Frame(FRAME);
        const int played = CountCalls("play Creak") - before;
        ASSERT_LE(played, 1) << "frame " << frame;
        if (played == 1) creaks.push_back(frame);
    }
    EXPECT_EQ(creaks, (std::vector<int>{181, 362, 543}));
    EXPECT_EQ(CountCalls("loop SailsLoop"), 0);
    // Each creak is played where the windmill stands.
    EXPECT_EQ(CountCalls("play Creak at (2, 0, 3)"), 3);
}

TEST_F(WindmillTest, CreakCountFollowsTheHeldSpeed) {
    struct Case {
        float Speed;
        int Frames;
        int Creaks;
    };
    // At 32°/s a creak every 361 half-degree frames; at 89°/s (just below the loop) every 128 frames
    // (128 × 89/64 = 178 is not enough, 130 × 89/64 > 180).
    const Case cases[] = {{32.0f, 1000, 2}, {64.0f, 1000, 5}, {89.0f, 650, 5}, {0.0f, 500, 0}};
    for (const Case& c : cases) {
        Engine::Reset();
        Sounds().ClearCalls();
        MakeWindmill(c.Speed);
        Frames(c.Frames, FRAME);
        EXPECT_EQ(CountCalls("play Creak"), c.Creaks) << c.Speed;
        EXPECT_EQ(CountCalls("loop SailsLoop"), 0) << c.Speed;
    }
}

TEST_F(WindmillTest, FastSpinLoopsInsteadOfCreakingAndStopsWhenSlowingDown) {
    Windmill* windmill = MakeWindmill(120.0f, 2.0f);
    windmill->MinDelay = windmill->MaxDelay = 100.0f;  // the rest after the first spell
    Frames(5, FRAME);
    EXPECT_EQ(Sounds().Calls(), (std::vector<std::string>{"loop SailsLoop following Windmill"}));
    const SoundHandle loop = windmill->LoopSound();
    EXPECT_TRUE(Sounds().IsPlaying(loop));

    // Two seconds of spinning at 120°/s: far past a creak's 180°, but the loop plays instead.
    Frames(120, FRAME);
    EXPECT_EQ(CountCalls("play Creak"), 0);
    EXPECT_EQ(CountCalls("loop SailsLoop"), 1);
    EXPECT_TRUE(Sounds().IsPlaying(loop));

    // Resting: 30°/s² brings it below 90°/s after a second; the loop stops in that frame.
    int stoppedAt = -1;
    for (int frame = 1; frame <= 128 && stoppedAt < 0; ++frame) {
        Frame(FRAME);
        if (!Sounds().IsPlaying(loop)) stoppedAt = frame;
    }
    EXPECT_FALSE(windmill->IsSpinning());
    EXPECT_LE(windmill->SpinSpeed(), 90.0f);
    EXPECT_GT(windmill->SpinSpeed(), 89.0f);
    EXPECT_GT(stoppedAt, 60);
    EXPECT_LT(stoppedAt, 70);
    EXPECT_EQ(CountCalls("stop one SailsLoop"), 1);
    // From 90°/s to rest it turns 135°: no creak.
    Frames(400, FRAME);
    EXPECT_EQ(windmill->SpinSpeed(), 0.0f);
    EXPECT_EQ(CountCalls("play Creak"), 0);
    EXPECT_EQ(CountCalls("stop one SailsLoop"), 1);
}

TEST_F(WindmillTest, DestroyingTheWindmillStopsItsLoop) {
    Windmill* windmill = MakeWindmill(120.0f);
    Frames(3, FRAME);
    const SoundHandle loop = windmill->LoopSound();
    ASSERT_TRUE(Sounds().IsPlaying(loop));
    Object::DestroyImmediate(windmill->GetGameObject());
    EXPECT_FALSE(Sounds().IsPlaying(loop));
    EXPECT_EQ(CountCalls("stop one SailsLoop"), 1);
}

TEST_F(WindmillTest, SailsTurnAboutTheSpinAxis) {
    Windmill* windmill = MakeWindmill(64.0f);
    Transform* sails = windmill->SpinTarget.Get();
    Frames(90, FRAME);
    float angle = 0;
    Vector3 axis;
    sails->LocalRotation().ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90.0f, 1e-3f);
    EXPECT_NEAR(axis.x, 1.0f, 1e-5f);
    windmill->SpinAxis = Vector3(0.0f, 0.0f, 1.0f);
    Frames(45, FRAME);
    // Turned about its own (already turned) z axis: the frame-by-frame product, to float rounding.
    const Quaternion expected =
        Quaternion::AngleAxis(90.0f, Vector3::Right()) * Quaternion::AngleAxis(45.0f, Vector3::Forward());
    for (const Vector3 v : {Vector3::Up(), Vector3::Right(), Vector3::Forward()}) {
        const Vector3 got = sails->LocalRotation() * v;
        const Vector3 want = expected * v;
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
}

TEST_F(WindmillTest, DefaultSpellsRestSpinUpAndSlowDown) {
    AwakeBatch* batch = new AwakeBatch();
    GameObject* mill = GameObject::Create("Windmill");
    Windmill* windmill = mill->AddComponent<Windmill>();
    windmill->SpinTarget = GameObject::Create("Sails", mill->GetTransform())->GetTransform();
    delete batch;

    // Frame by frame over 120 s: rest spells of 5 to 20 s at speed 0 or slowing by 30°/s², spins of 3 to
    // 10 s gaining 50°/s² towards a target in 50..100.
    const float dt = 1.0f / 64.0f;
    bool spinning = false;
    float spellStart = 0.0f;
    float previous = 0.0f;
    int spins = 0, rests = 0;
    EXPECT_GE(windmill->SpinPhaseDuration(), 5.0f);
    EXPECT_LE(windmill->SpinPhaseDuration(), 20.0f);
    for (int frame = 1; frame <= 120 * 64; ++frame) {
        Frame(dt);
        const float now = static_cast<float>(frame) * dt;
        if (windmill->IsSpinning() != spinning) {
            const float length = now - spellStart;
            if (spinning) {
                ++spins;
                EXPECT_GE(length, 3.0f);
                EXPECT_LE(length, 10.0f + 2 * dt);
            } else {
                ++rests;
                EXPECT_GE(length, 5.0f);
                EXPECT_LE(length, 20.0f + 2 * dt);
            }
            spinning = windmill->IsSpinning();
            spellStart = now;
            if (spinning) {
                EXPECT_GE(windmill->SpinSpeedTarget(), 50.0f);
                EXPECT_LE(windmill->SpinSpeedTarget(), 100.0f);
            }
        }
        const float speed = windmill->SpinSpeed();
        if (spinning) {
            const float step = speed - previous;
            if (previous < windmill->SpinSpeedTarget()) {
                EXPECT_LE(step, 50.0f * dt + 1e-4f);
                EXPECT_GT(step, 0.0f);
            }
            EXPECT_LE(speed, std::max(windmill->SpinSpeedTarget(), previous) + 1e-4f);
        } else {
            EXPECT_NEAR(speed, std::max(0.0f, previous - 30.0f * dt), 1e-4f);
        }
        previous = speed;
    }
    EXPECT_GE(spins, 2);
    EXPECT_GE(rests, 2);
}

TEST_F(WindmillTest, UnusableSettingsAreReportedAndRepaired) {
    LogCapture log;
    Windmill* windmill = nullptr;
    {
        AwakeBatch batch;
        windmill = GameObject::Create("Windmill")->AddComponent<Windmill>();
        windmill->MinDelay = 8.0f;
        windmill->MaxDelay = 2.0f;
        windmill->AccelRate = -5.0f;
        windmill->DegreesTurnedForCreak = 0.0f;
    }
    EXPECT_TRUE(log.Contains("rest delay", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("AccelRate", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("DegreesTurnedForCreak", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no SpinTarget", LogLevel::Warning));
    EXPECT_EQ(windmill->MinDelay, 2.0f);
    EXPECT_EQ(windmill->MaxDelay, 8.0f);
    EXPECT_EQ(windmill->AccelRate, 50.0f);
    EXPECT_EQ(windmill->DegreesTurnedForCreak, 180.0f);
    Frames(100, FRAME);  // turns nothing, without a crash
}

}  // namespace
}  // namespace qv
