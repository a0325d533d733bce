/*
 * Checks the static frame clock by feeding it chosen frame lengths and reading the results back,
 * so no test waits on real time. The clock is shared state, so the fixture resets it before and
 * after each test; otherwise scale, totals and frame count would leak from one test into the next.
 */
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, StartsAtZeroWithScaleOne) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::Now(), 0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Time::InFixedStep());
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.3333f);
}

TEST_F(TimeTest, FrameDeltasAreCappedAndScaled) {
    struct Case {
        double Unscaled;
        float Scale;
        float Delta;
    };
    // The cap applies before the scale: 1.0 s at scale 2 gives 0.3333 * 2 = 0.6666, which is above
    // the cap itself. A negative frame counts as zero.
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 1.0f / 60.0f},
        {0.1, 0.5f, 0.05f},
        {1.0, 1.0f, 0.3333f},
        {1.0, 2.0f, 0.6666f},
        {0.1, 0.0f, 0.0f},
        {-0.1, 1.0f, 0.0f},
    };
    // Totals carry over from row to row, since the clock is not reset inside the loop. Unscaled
    // time is not capped, so a 1.0 s frame adds the full second there.
    double now = 0;
    double unscaledNow = 0;
    int frame = 0;
    double realtime = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Unscaled);
        Time::SetTimeScale(c.Scale);
        realtime += 0.25;
        Time::BeginFrame(c.Unscaled, realtime);
        ++frame;
        EXPECT_NEAR(Time::DeltaTime(), c.Delta, 1e-6);
        EXPECT_NEAR(Time::UnscaledDeltaTime(), std::max(0.0, c.Unscaled), 1e-6);
        now += c.Delta;
        unscaledNow += std::max(0.0, c.Unscaled);
        EXPECT_NEAR(Time::Now(), now, 1e-5);
        EXPECT_NEAR(Time::UnscaledNow(), unscaledNow, 1e-5);
        EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), static_cast<float>(realtime));
        EXPECT_EQ(Time::FrameCount(), frame);
    }
}

TEST_F(TimeTest, TimeScaleNeverGoesNegative) {
    const float cases[][2] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 3.0f}};
    for (const auto& c : cases) {
        Time::SetTimeScale(c[0]);
        EXPECT_EQ(Time::TimeScale(), c[1]);
    }
    // NaN fails every ordered comparison, so a plain clamp could let it through; it has to end up
    // as 0.
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeTest, FixedStepReportsTheFixedDelta) {
    Time::BeginFrame(0.05, 0.05);
    Time::BeginFixedStep();
    EXPECT_TRUE(Time::InFixedStep());
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    Time::EndFixedStep();
    EXPECT_FALSE(Time::InFixedStep());
    // The frame's own 0.05 is back once the step ends.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    Time::EndFixedStep();  // unbalanced ends are harmless
    EXPECT_FALSE(Time::InFixedStep());
}

TEST_F(TimeTest, RealtimeNeverRunsBackwards) {
    Time::BeginFrame(0.1, 5.0);
    Time::BeginFrame(0.1, 4.0);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 5.0f);
}

}  // namespace
}  // namespace qv
