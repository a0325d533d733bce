/*
 * Feeds hand-made frames to the static clocks of TimeHelper and checks how far each one moves. The
 * checks show RealTime following the gap between successive realtimes, GameRealTime the unscaled
 * frame time and GameTime the scaled one. The clocks are shared by the whole process, so the
 * fixture resets them around each test, and tests that loop over cases reset them again inside the
 * loop.
 */
#include "foundation/TimeHelper.h"

#include "foundation/GameRealTimer.h"
#include "foundation/GameTimer.h"
#include "foundation/RealTimer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class TimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override { TimeHelper::ResetClocks(); }
    void TearDown() override { TimeHelper::ResetClocks(); }

    // Frames of equal length after a first settling step at realtime `start`.
    void Run(int frames, float dt, float timeScale = 1.0f) {
        for (int i = 0; i < frames; ++i) {
            // The sum lives in the fixture, so a second Run carries on from the last realtime and
            // the real clock sees no jump between the two.
            realtime += dt;
            TimeHelper::Step(realtime, dt, dt * timeScale);
        }
    }
    float realtime = 0;
};

TEST_F(TimeHelperTest, MaxTimeDeltaIsTheSinglePrecisionValue) {
    // Widening to double shows the exact float: 0.04 has no exact binary form, and a constant
    // stored as a double 0.04 would fail here.
    EXPECT_EQ(static_cast<double>(TimeHelper::MaxTimeDelta), 0.03999999910593033);
}

TEST_F(TimeHelperTest, EveryClockStepIsCappedAtMaxTimeDelta) {
    struct Case {
        float FrameTime;
        float Step;
    };
    const Case cases[] = {
        {0.05f, 0.04f},        // 20 frames a second: 0.8 s of clock per real second
        {1.0f, 0.04f},         // a hitch
        {0.03125f, 0.03125f},  // below the cap the clocks follow the frames
        {1.0f / 60.0f, 1.0f / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FrameTime);
        TimeHelper::ResetClocks();
        realtime = 100.0f;
        // The real clock measures its first gap from 0, so at realtime 100 this step is cut to the
        // cap; the starting readings are taken after it to keep it out of the sums.
        TimeHelper::Step(realtime, c.FrameTime, c.FrameTime);
        const TimeIndex game0 = TimeHelper::GameTime;
        const TimeIndex real0 = TimeHelper::RealTime;
        const TimeIndex gameReal0 = TimeHelper::GameRealTime;
        Run(20, c.FrameTime);
        for (const TimeIndex* clock : {&TimeHelper::GameTime, &TimeHelper::RealTime, &TimeHelper::GameRealTime}) {
            // Around 100 neighbouring floats lie about 7.6e-6 apart, so a gap between two
            // realtimes is not exactly the frame time.
            EXPECT_NEAR(clock->DeltaTime, c.Step, 2e-5);
        }
        EXPECT_NEAR(TimeHelper::GameTime.CurrentTime - game0.CurrentTime, 20 * c.Step, 1e-4);
        EXPECT_NEAR(TimeHelper::RealTime.CurrentTime - real0.CurrentTime, 20 * c.Step, 1e-4);
        EXPECT_NEAR(TimeHelper::GameRealTime.CurrentTime - gameReal0.CurrentTime, 20 * c.Step, 1e-4);
    }
}

TEST_F(TimeHelperTest, FirstRealStepIsTheCap) {
    TimeHelper::Step(12.5f, 0.01f, 0.01f);
    EXPECT_EQ(TimeHelper::RealTime.DeltaTime, TimeHelper::MaxTimeDelta);
    EXPECT_EQ(TimeHelper::RealTime.CurrentTime, TimeHelper::MaxTimeDelta);
    EXPECT_FLOAT_EQ(TimeHelper::GameRealTime.DeltaTime, 0.01f);
    // After it, the real clock follows the gap between steps.
    TimeHelper::Step(12.5f + 0.015625f, 0.01f, 0.01f);
    // Both realtimes are exact floats, so their gap is exactly 1/64, clearly different from the
    // 0.01 passed as frame time.
    EXPECT_FLOAT_EQ(TimeHelper::RealTime.DeltaTime, 0.015625f);
}

TEST_F(TimeHelperTest, OnlyOneStepPerEngineFrame) {
    EXPECT_TRUE(TimeHelper::StepForFrame(1, 0.5f, 0.02f, 0.02f));
    EXPECT_FALSE(TimeHelper::StepForFrame(1, 0.5f, 0.02f, 0.02f)) << "a second TimeHelper in the same frame";
    // Still one step's worth: the call refused for a repeated frame number added nothing.
    EXPECT_FLOAT_EQ(TimeHelper::GameTime.CurrentTime, 0.02f);
    EXPECT_TRUE(TimeHelper::StepForFrame(2, 0.52f, 0.02f, 0.02f));
    EXPECT_FALSE(TimeHelper::StepForFrame(2, 0.52f, 0.02f, 0.02f));
    EXPECT_FLOAT_EQ(TimeHelper::GameTime.CurrentTime, 0.04f);
    EXPECT_NEAR(TimeHelper::RealTime.DeltaTime, 0.02f, 1e-5);
    EXPECT_EQ(TimeHelper::FrameCount(), 2);
}

TEST_F(TimeHelperTest, TimeScaleZeroStopsOnlyTheGameClock) {
    Run(1, 0.02f);
    GameTimer game(0.5f);
    RealTimer real(0.5f);
    GameRealTimer gameReal(0.5f);
    const int framesBefore = TimeHelper::FrameCount();
    // 50 frames of 0.02 s make 1 s, twice the length of the timers; the 30 scaled frames further
    // down make 0.6 s, enough for the game timer as well.
    Run(50, 0.02f, 0.0f);
    EXPECT_EQ(TimeHelper::GameTime.DeltaTime, 0.0f);
    EXPECT_EQ(TimeHelper::FrameCount(), framesBefore) << "frames without scaled time are not counted";
    EXPECT_FALSE(game.Expired());
    EXPECT_EQ(game.Elapsed(), 0.0f);
    EXPECT_TRUE(real.Expired());
    EXPECT_TRUE(gameReal.Expired());
    Run(30, 0.02f, 1.0f);
    EXPECT_TRUE(game.Expired());
    EXPECT_EQ(TimeHelper::FrameCount(), framesBefore + 30);
}

TEST_F(TimeHelperTest, FpsCountsFramesPerSecondOfTheRealClock) {
    struct Case {
        float FrameTime;
        int Fps;
    };
    // Binary fractions, so the second is reached exactly.
    for (const Case c : {Case{0.03125f, 32}, Case{0.015625f, 64}}) {
        SCOPED_TRACE(c.Fps);
        TimeHelper::ResetClocks();
        realtime = 0;
        Run(1, c.FrameTime);  // from a baseline of 0 the first step is exact too
        EXPECT_EQ(TimeHelper::FPS(), 0);
        // The count is published when a full second is complete: 1 + 30 + 1 frames of 0.03125 s
        // make exactly 1 s, and one frame earlier FPS still reads 0.
        Run(c.Fps - 2, c.FrameTime);
        EXPECT_EQ(TimeHelper::FPS(), 0);
        Run(1, c.FrameTime);
        EXPECT_EQ(TimeHelper::FPS(), c.Fps);
        Run(c.Fps, c.FrameTime);
        EXPECT_EQ(TimeHelper::FPS(), c.Fps);
    }
}

TEST_F(TimeHelperTest, ClocksNeverRunBackwards) {
    TimeHelper::Step(50.0f, 0.02f, 0.02f);
    const float before = TimeHelper::RealTime.CurrentTime;
    TimeHelper::Step(1.0f, 0.02f, 0.02f);  // the engine's clock was reset
    EXPECT_EQ(TimeHelper::RealTime.DeltaTime, 0.0f);
    EXPECT_EQ(TimeHelper::RealTime.CurrentTime, before);
    // The backward step moved nothing but did take 1.0 as its new baseline; measured from 50 this
    // gap would be negative too, and the clock would stand still.
    TimeHelper::Step(1.02f, 0.02f, 0.02f);
    EXPECT_NEAR(TimeHelper::RealTime.DeltaTime, 0.02f, 1e-5);
}

TEST_F(TimeHelperTest, PausedIsAStoredFlag) {
    EXPECT_FALSE(TimeHelper::Paused());
    TimeHelper::SetPaused(true);
    EXPECT_TRUE(TimeHelper::Paused());
    Run(3, 0.02f);
    EXPECT_FLOAT_EQ(TimeHelper::GameTime.CurrentTime, 0.06f) << "the clocks do not look at it";
    TimeHelper::SetPaused(false);
    EXPECT_FALSE(TimeHelper::Paused());
}

}  // namespace
}  // namespace qv
