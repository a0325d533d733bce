/*
 * Runs particle groups through start delay, play, stop, die-off and ending on simulated frames of
 * 0.02 s. MakeGroup builds a configured group, and Watch samples it before and after each frame
 * and turns the differences into times. The tests compare those times with the configured delays
 * and durations, with SLACK for the frame grid. Starts are recognised by the group's sound, while
 * stops and quiet are read from its first particle system, so Watch needs a group that has both.
 */
#include "world/ParticleGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/TimeHelper.h"
#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

constexpr double FRAME = 0.02;
constexpr float SLACK = 0.021f;  // a timer is seen to expire in the first frame after its end

// What a group did, seen frame by frame: when it started (its sound), stopped emitting and went quiet.
struct Timeline {
    std::vector<float> Starts;
    std::vector<float> Stops;
    std::vector<float> Quiet;
};

class ParticleGroupTest : public worldtest::EnvironmentTest {
protected:
    // A group with one system below it (20 particles a second, each living 0.5 s), set up before it
    // wakes, as a scene load does.
    ParticleGroup* MakeGroup(const std::function<void(ParticleGroup&)>& configure, bool active = true) {
        // The batch closes only as the function returns, so the fields set by configure are in
        // place when the group wakes and acts on AutoPlay and its delays.
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Sparkles");
        object->GetTransform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
        ParticleSystem* system = GameObject::Create("Sparks", object->GetTransform())->AddComponent<ParticleSystem>();
        // The system must not start by itself, or its playing would say nothing about the group.
        system->SetPlayOnAwake(false);
        system->SetEmissionRate(20.0f);
        system->SetStartLifetime(0.5f);
        system->SetStartSpeed(0.0f);
        ParticleGroup* group = object->AddComponent<ParticleGroup>();
        group->Particles = {Ref<ParticleSystem>(system)};
        group->Sound = "Whoosh";
        configure(*group);
        // Switched off inside the batch, so the object is already inactive when the batch lets it
        // wake.
        if (!active) object->SetActive(false);
        return group;
    }

    static float Now() { return TimeHelper::GameTime.CurrentTime; }
    static ParticleSystem& System(ParticleGroup* group) { return *group->Particles[0]; }

    // Runs frames and notes each start, stop and fall to quiet of the group.
    void Watch(ParticleGroup* group, float seconds, Timeline& timeline) {
        // A group with KillAtEnd can be destroyed during a frame. The Ref then tests false, while
        // the raw pointer would be left dangling.
        Ref<ParticleGroup> alive(group);
        // Adding 0.5 rounds to the nearest whole frame, as the division can fall just short of
        // one: 3 s gives 150 frames, not 149.
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) {
            const int sounds = CountCalls("play Whoosh");
            // Sampled before the frame, because only a change from emitting to not emitting counts
            // as a stop. A stop and a restart within one frame leave both samples true and are not
            // noted.
            const bool emitting = alive && System(group).EmissionEnabled() && System(group).IsPlaying();
            const bool aliveBefore = alive && group->AnyAlive();
            Frame(FRAME);
            if (CountCalls("play Whoosh") > sounds) timeline.Starts.push_back(Now());
            // Starts come from the sound log and can be noted even if the group is gone; the two
            // checks below read the group and need it alive.
            if (!alive) continue;
            const bool emittingNow = System(group).EmissionEnabled() && System(group).IsPlaying();
            if (emitting && !emittingNow) timeline.Stops.push_back(Now());
            if (aliveBefore && !group->AnyAlive()) timeline.Quiet.push_back(Now());
        }
    }
};

TEST_F(ParticleGroupTest, StoppingAGroupThatNeverStartedDoesNothing) {
    ParticleGroup* group = MakeGroup([](ParticleGroup&) {});
    group->StopParticles();
    EXPECT_FALSE(group->WantsActive());
    EXPECT_TRUE(group->WantsStopped());
    EXPECT_EQ(group->GameCoroutineCount(), 0u);
    // One second is ample for a stop that had taken effect to switch the object off, since no
    // particle is alive to hold it up.
    Frames(50, FRAME);
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Sounds().Calls().empty());
}

TEST_F(ParticleGroupTest, AutoPlayStartsAfterItsDelayWithOneSoundAtTheGroup) {
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) {
        g.AutoPlay = true;
        // Equal bounds take the chance out of the delay, so the start can be checked to the frame.
        g.PlayDelayMin = g.PlayDelayMax = 0.5f;
        g.Duration = 1.0f;
    });
    EXPECT_TRUE(group->StartPending());
    Timeline timeline;
    Watch(group, 3.0f, timeline);
    ASSERT_EQ(timeline.Starts.size(), 1u);
    EXPECT_GE(timeline.Starts[0], 0.5f);
    EXPECT_LE(timeline.Starts[0], 0.5f + SLACK);
    // The position is the one MakeGroup gave the object, so this also shows where the sound is
    // placed.
    EXPECT_EQ(CountCalls("play Whoosh at (1, 2, 3)"), 1);
    ASSERT_EQ(timeline.Stops.size(), 1u);
    EXPECT_GE(timeline.Stops[0] - timeline.Starts[0], 1.0f);
    EXPECT_LE(timeline.Stops[0] - timeline.Starts[0], 1.0f + SLACK);
    // Without Loop or KillAtEnd the object switches off once its particles are gone.
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(group->WantsActive());
}

TEST_F(ParticleGroupTest, LoopingGroupPlaysStopsDiesWaitsAndPlaysAgain) {
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) {
        g.AutoPlay = true;
        g.Loop = true;
        g.Duration = 2.0f;
        g.PlayDelayMin = 1.0f;
        g.PlayDelayMax = 3.0f;
    });
    Timeline timeline;
    // The longest cycle is about 5.5 s: 2 s of play, 0.5 s of dying and 3 s of waiting. With the
    // first start by 3 s, the fifth comes by about 25 s even if each delay is the longest.
    Watch(group, 40.0f, timeline);
    ASSERT_GE(timeline.Starts.size(), 5u);
    // Watching may end in the middle of a cycle, so the last start can lack its stop and its
    // quiet.
    ASSERT_GE(timeline.Stops.size(), timeline.Starts.size() - 1);
    ASSERT_GE(timeline.Quiet.size(), timeline.Starts.size() - 1);
    EXPECT_GE(timeline.Starts[0], 1.0f);
    EXPECT_LE(timeline.Starts[0], 3.0f + SLACK);
    for (size_t i = 0; i + 1 < timeline.Starts.size(); ++i) {
        const float played = timeline.Stops[i] - timeline.Starts[i];
        EXPECT_GE(played, 2.0f) << i;
        EXPECT_LE(played, 2.0f + SLACK) << i;
        const float dying = timeline.Quiet[i] - timeline.Stops[i];
        EXPECT_GT(dying, 0.0f) << i;
        EXPECT_LE(dying, 0.5f + SLACK) << i;
        // The next delay counts from the death of the last particle, not from the stop.
        const float waited = timeline.Starts[i + 1] - timeline.Quiet[i];
        EXPECT_GE(waited, 1.0f) << i;
        EXPECT_LE(waited, 3.0f + SLACK) << i;
    }
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());

    // Switched off, it plays no more.
    group->GetGameObject()->SetActive(false);
    const int sounds = CountCalls("play Whoosh");
    // Ten seconds, well over the longest cycle, so a start still pending would show.
    Frames(500, FRAME);
    EXPECT_EQ(CountCalls("play Whoosh"), sounds);
}

TEST_F(ParticleGroupTest, KillAtEndDestroysTheObjectOnceItsParticlesAreDead) {
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) {
        g.AutoPlay = true;
        g.KillAtEnd = true;
        g.Duration = 1.0f;
    });
    // Held apart from the group pointer, which must not be used once the object is destroyed; this
    // Ref then turns false.
    Ref<GameObject> object(group->GetGameObject());
    Frames(50, FRAME);  // 1 s: still playing
    ASSERT_TRUE(object);
    EXPECT_GT(System(group).ParticleCount(), 0);
    Frames(10, FRAME);  // stopped; its particles live on up to 0.5 s
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    // Now at 1.8 s, past the stop at 1 s and the 0.5 s its last particles can live.
    Frames(30, FRAME);
    EXPECT_FALSE(object);
}

TEST_F(ParticleGroupTest, StartingAnInactiveAutoPlayGroupStartsOnce) {
    struct Case {
        float DelayMin, DelayMax;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.2f, 1.0f}};
    for (const Case& c : cases) {
        // Each case gets a reset engine, zeroed clocks, its own TimeHelper and an empty call list,
        // so nothing from the case before is counted.
        Engine::Reset();
        TimeHelper::ResetClocks();
        GameObject::Create("Clock")->AddComponent<TimeHelper>();
        Sounds().ClearCalls();
        ParticleGroup* group = MakeGroup(
            [&](ParticleGroup& g) {
                g.AutoPlay = true;
                g.PlayDelayMin = c.DelayMin;
                g.PlayDelayMax = c.DelayMax;
                g.Duration = 2.0f;
            },
            false);
        ASSERT_FALSE(group->GetGameObject()->ActiveSelf());
        const float startedAt = Now();
        // Starting switches the object on, which also wakes a group that has AutoPlay set. The two
        // requests must end in a single start.
        group->StartParticles();
        EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
        Timeline timeline;
        // Without a delay the sound plays inside StartParticles, before Watch takes its first
        // sample, so this start is entered by hand.
        if (CountCalls("play Whoosh") == 1) timeline.Starts.push_back(Now());  // no delay: at once
        Watch(group, 5.0f, timeline);
        EXPECT_EQ(CountCalls("play Whoosh"), 1) << c.DelayMin << " to " << c.DelayMax;
        ASSERT_EQ(timeline.Starts.size(), 1u);
        EXPECT_GE(timeline.Starts[0] - startedAt, c.DelayMin);
        EXPECT_LE(timeline.Starts[0] - startedAt, c.DelayMax + SLACK);
        // The whole duration from that one start.
        ASSERT_EQ(timeline.Stops.size(), 1u) << c.DelayMin;
        EXPECT_GE(timeline.Stops[0] - timeline.Starts[0], 2.0f);
        EXPECT_LE(timeline.Stops[0] - timeline.Starts[0], 2.0f + SLACK);
    }
}

TEST_F(ParticleGroupTest, ASecondStartWhileOneWaitsReplacesIt) {
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) {
        g.PlayDelayMin = g.PlayDelayMax = 1.0f;
        g.Duration = 1.0f;
    });
    group->StartParticles();
    Frames(25, FRAME);  // half way through the delay
    group->StartParticles();
    EXPECT_TRUE(group->StartPending());
    Timeline timeline;
    Watch(group, 4.0f, timeline);
    // A first request left alive would add a start at 1.0 s, making two entries.
    ASSERT_EQ(timeline.Starts.size(), 1u);
    // One second after the second request.
    EXPECT_GE(timeline.Starts[0], 1.5f);
    EXPECT_LE(timeline.Starts[0], 1.5f + SLACK);
}

TEST_F(ParticleGroupTest, ARestartWhilePlayingRunsItsWholeDuration) {
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) { g.Duration = 2.0f; });
    group->StartParticles();  // no delay: plays at once
    EXPECT_EQ(CountCalls("play Whoosh"), 1);
    Frames(50, FRAME);  // 1 s into the play
    const float restartedAt = Now();
    group->StartParticles();
    EXPECT_EQ(CountCalls("play Whoosh"), 2);
    Timeline timeline;
    Watch(group, 3.0f, timeline);
    ASSERT_EQ(timeline.Stops.size(), 1u);
    // Not cut short by the first start's stop at 2 s.
    EXPECT_GE(timeline.Stops[0] - restartedAt, 2.0f);
    EXPECT_LE(timeline.Stops[0] - restartedAt, 2.0f + SLACK);
}

TEST_F(ParticleGroupTest, NoDurationPlaysUntilStopped) {
    ParticleGroup* group = MakeGroup([](ParticleGroup&) {});
    group->StartParticles();
    Frames(500, FRAME);
    EXPECT_TRUE(System(group).IsPlaying());
    EXPECT_TRUE(System(group).EmissionEnabled());
    EXPECT_TRUE(group->WantsStopped()) << "the stop waits without an end";
    group->StopParticles();
    // Checked with no frame in between: StopParticles ends play and emission at once, but the
    // object stays on for the particles still alive.
    EXPECT_FALSE(System(group).IsPlaying());
    EXPECT_FALSE(System(group).EmissionEnabled());
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
    // 0.6 s, longer than the 0.5 s a particle lives.
    Frames(30, FRAME);
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
}

TEST_F(ParticleGroupTest, StopAfterTimeUsesTheOverrideOrTheDuration) {
    struct Case {
        float Override;
        float Expected;
    };
    // Zero and negative values both fall back to the group's Duration of 3 s.
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 3.0f}, {-1.0f, 3.0f}};
    for (const Case& c : cases) {
        Engine::Reset();
        TimeHelper::ResetClocks();
        GameObject::Create("Clock")->AddComponent<TimeHelper>();
        ParticleGroup* group = MakeGroup([](ParticleGroup& g) { g.Duration = 3.0f; });
        group->StartParticles();
        // The 0.2 s head start tells the two ends apart: the stop set by the start would come at
        // 3.0 s, only 2.8 s after the request, while a fallback counted from the request comes at
        // 3.2 s.
        Frames(10, FRAME);
        const float askedAt = Now();
        group->StopParticlesAfterTime(c.Override);
        Timeline timeline;
        Watch(group, 4.0f, timeline);
        ASSERT_EQ(timeline.Stops.size(), 1u) << c.Override;
        EXPECT_GE(timeline.Stops[0] - askedAt, c.Expected) << c.Override;
        EXPECT_LE(timeline.Stops[0] - askedAt, c.Expected + SLACK) << c.Override;
    }
}

TEST_F(ParticleGroupTest, AStartWhileTheParticlesDieKeepsTheGroupPlaying) {
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) { g.Duration = 1.0f; });
    group->StartParticles();
    Frames(55, FRAME);  // stopped at 1 s, particles still dying
    ASSERT_FALSE(System(group).EmissionEnabled());
    ASSERT_TRUE(group->AnyAlive());
    group->StartParticles();
    // Runs from 1.1 s to 1.7 s. The old particles are dead by about 1.5 s, when the first ending
    // would have switched the object off, and the second play lasts until 2.1 s.
    Frames(30, FRAME);
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(System(group).IsPlaying());
    EXPECT_EQ(CountCalls("play Whoosh"), 2);
}

TEST_F(ParticleGroupTest, WithoutPlayWhenStartedOnlyEmissionIsSwitchedOn) {
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) { g.PlayWhenStarted = false; });
    // Switched off first, so that finding it on afterwards can only be the start's doing.
    System(group).SetEmissionEnabled(false);
    group->StartParticles();
    EXPECT_TRUE(System(group).EmissionEnabled());
    EXPECT_FALSE(System(group).IsPlaying());
}

TEST_F(ParticleGroupTest, AReversedDelayRangeIsReportedAndPutInOrder) {
    // Must exist before the group is made, as the warning is logged while it wakes.
    LogCapture log;
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) {
        g.PlayDelayMin = 3.0f;
        g.PlayDelayMax = 1.0f;
    });
    EXPECT_TRUE(log.Contains("reversed", LogLevel::Warning));
    EXPECT_EQ(group->PlayDelayMin, 1.0f);
    EXPECT_EQ(group->PlayDelayMax, 3.0f);
}

TEST_F(ParticleGroupTest, AGroupWithoutSystemsOrSoundStillRunsItsCycle) {
    // Watch and System are not used here, because they index the first particle system and this
    // list is empty.
    ParticleGroup* group = MakeGroup([](ParticleGroup& g) {
        g.Particles.clear();
        g.Sound.clear();
        g.Duration = 0.5f;
    });
    group->StartParticles();
    // 0.8 s, past the end at 0.5 s. With no particles to wait for, the object goes off straight
    // after the stop.
    Frames(40, FRAME);
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Sounds().Calls().empty());
}

}  // namespace
}  // namespace qv
