/*
 * Drives the engine frame by frame and checks its main loop: how many fixed steps a frame gets, in
 * which order the stages run, and how hooks come and go. RunFrames passes the frame length
 * together with a real time that keeps growing. Recorder lines and plain counters show what ran.
 * The last tests change hooks, or call the engine itself, from inside a running frame.
 */
#include <gtest/gtest.h>

#include "CoreTestFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace qv::coretest {
namespace {

using EngineFrameTest = EngineTest;

// The expected count is frames times delta times scale divided by the 0.02 s step: 60 frames of
// 1/60 s at double speed give 2 / 0.02 = 100. The 1 s hitch would need 50 steps but is held to 16.
// Ten minutes must give exactly 30000, which shows up any rounding drift.
TEST_F(EngineFrameTest, FixedStepsFollowScaledTimeWithCappedCatchUp) {
    struct Case {
        const char* Name;
        double Delta;
        int Frames;
        float TimeScale;
        int Steps;
    };
    const std::vector<Case> cases = {
        {"60 fps for a second", 1.0 / 60.0, 60, 1.0f, 50},
        {"30 fps for a second", 1.0 / 30.0, 30, 1.0f, 50},
        {"50 fps for a second", 0.02, 50, 1.0f, 50},
        {"double speed", 1.0 / 60.0, 60, 2.0f, 100},
        {"half speed", 1.0 / 60.0, 60, 0.5f, 25},
        {"time stopped", 1.0 / 60.0, 60, 0.0f, 0},
        {"one 1 s hitch", 1.0, 1, 1.0f, 16},
        {"ten minutes at 60 fps", 1.0 / 60.0, 36000, 1.0f, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops the recorder, the time scale and the physics hook of the case before, whose
        // captured counter no longer exists.
        Engine::Reset();
        Recorder* recorder = MakeRecorded("r");
        int physicsSteps = 0;
        Engine::SetPhysicsStep([&](float step) {
            EXPECT_FLOAT_EQ(step, 0.02f);
            // During a fixed step DeltaTime reads the step length, not the length of the frame.
            EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
            ++physicsSteps;
        });
        Time::SetTimeScale(c.TimeScale);
        RunFrames(1, 0.0);  // Start runs; from then on every step reaches FixedUpdate
        RunFrames(c.Frames, c.Delta);
        EXPECT_EQ(physicsSteps, c.Steps);
        EXPECT_EQ(recorder->FixedUpdates, c.Steps);
    }
}

// Each frame adds 16.7 ms and a step uses 20 ms. The first frame falls short, the second reaches
// 33.3 and leaves 13.3, and the remainder shrinks by 3.3 per frame until the sixth uses it up.
// Then the pattern repeats.
TEST_F(EngineFrameTest, At60FpsFiveFramesOfSixGetOneStep) {
    std::vector<int> steps;
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        steps.push_back(Engine::FixedStepsLastFrame());
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}

TEST_F(EngineFrameTest, OneFrameRunsItsStagesInOrder) {
    Recorder* r = MakeRecorded("r");
    r->LogFixedUpdate = true;
    Calls.Take();
    // The returned hook keeps only the pointer to the text, which is fine for string literals.
    auto note = [this](const char* what) { return [this, what] { Calls.Lines.push_back(what); }; };
    Engine::AddFrameHook(FrameStage::FrameStart, note("frame-start"));
    Engine::AddFrameHook(FrameStage::BeforeUpdate, note("before-update"));
    Engine::AddFrameHook(FrameStage::AfterLateUpdate, note("after-late-update"));
    Engine::AddFrameHook(FrameStage::FrameEnd, note("frame-end"));
    Engine::SetPhysicsStep([this](float) { Calls.Lines.push_back("physics"); });
    Engine::SetRenderHook(note("render"));
    // Destroy is requested in LateUpdate, yet the object goes only after the render hook and
    // before the FrameEnd hooks.
    r->Actions["LateUpdate"] = [](Recorder& self) { Object::Destroy(self.GetGameObject()); };

    // A frame of 0.02 s holds exactly one fixed step, so FixedUpdate and physics appear once each.
    RunFrames(1, 0.02);
    EXPECT_EQ(Calls.Take(), (Lines{"frame-start", "r.Start", "r.FixedUpdate", "physics", "before-update", "r.Update",
                                   "r.LateUpdate", "after-late-update", "render", "r.OnDisable", "r.OnDestroy",
                                   "frame-end"}));
}

TEST_F(EngineFrameTest, ResetDropsHooksAndRemovedHooksStayQuiet) {
    int renders = 0;
    int hooks = 0;
    Engine::SetRenderHook([&] { ++renders; });
    const Engine::FrameHookId id = Engine::AddFrameHook(FrameStage::FrameEnd, [&] { ++hooks; });
    RunFrames(1);
    Engine::RemoveFrameHook(id);
    RunFrames(1);
    EXPECT_EQ(hooks, 1);
    // This hook never gets to run, because Reset drops it before the next frame.
    Engine::AddFrameHook(FrameStage::FrameEnd, [&] { ++hooks; });
    Engine::Reset();
    RunFrames(1);
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(Time::FrameCount(), 1) << "the clock starts over";
}

TEST_F(EngineFrameTest, AHookRemovingItselfDuringAFrameIsSafe) {
    int calls = 0;
    Engine::FrameHookId id = 0;
    // The hook reads the id by reference when it runs, and by then the assignment is done; a copy
    // would still hold 0. The hook it adds belongs to a later stage and already runs in the same
    // frame, which gives 2 calls in the first frame and 1 in the second.
    id = Engine::AddFrameHook(FrameStage::BeforeUpdate, [&] {
        ++calls;
        Engine::RemoveFrameHook(id);
        Engine::AddFrameHook(FrameStage::FrameEnd, [&] { ++calls; });
    });
    RunFrames(2);
    EXPECT_EQ(calls, 3) << "the hook once, the one it added in both frames";
}

// Both calls come from within Update and are only logged as errors: the frame count stays at 1 and
// the recorder survives.
TEST_F(EngineFrameTest, NestedFramesAndResetsAreRefused) {
    LogCapture capture;
    Recorder* r = MakeRecorded("r");
    r->Actions["Update"] = [](Recorder&) {
        Engine::RunFrame(0.1, 0.1);
        Engine::Reset();
    };
    RunFrames(1);
    EXPECT_TRUE(capture.Contains("RunFrame called from inside a frame", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("Reset called from inside a frame", LogLevel::Error));
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FALSE(r->IsDestroyed());
}

}  // namespace
}  // namespace qv::coretest
