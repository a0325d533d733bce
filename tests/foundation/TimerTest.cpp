/*
 * Checks the stopwatch logic of Timer against a clock moved by hand, then its three subclasses
 * against the static clocks of TimeHelper. A Timer points to a TimeIndex and works out its
 * readings from that clock's CurrentTime when asked, so changing CurrentTime is all it takes to
 * let time pass. The clock has to be attached before Start, which reads the start time from it.
 * The subclasses differ in the clock they attach and in whether a negative duration sets them
 * running.
 */
#include "foundation/GameRealTimer.h"
#include "foundation/GameTimer.h"
#include "foundation/RealTimer.h"
#include "foundation/TimeHelper.h"
#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

// A timer against a clock the test moves by hand. Values are binary fractions, so sums are exact.
class TimerTest : public ::testing::Test {
protected:
    // The returned timer still points at the fixture's clock, so later changes to that clock show
    // in its readings.
    Timer Bound(float duration) {
        Timer t;
        t.SetTimeIndex(&clock);
        t.Start(duration);
        return t;
    }
    // Starting at 10 tells a start time read from the clock apart from the 0 of a timer without
    // one.
    TimeIndex clock{10.0f, 0.0f};
};

TEST_F(TimerTest, ConstructorStartsOnlyPositiveDurations) {
    Timer positive(2.0f);
    EXPECT_TRUE(positive.Running());
    EXPECT_EQ(positive.StartTime(), 0.0f) << "no clock yet, so it starts at 0";
    EXPECT_EQ(positive.CurrentTime(), 0.0f);
    // The constructor is stricter than Start, which does set a timer running for -1, as the last
    // case of the next test shows.
    for (float d : {0.0f, -1.0f}) {
        Timer t(d);
        EXPECT_FALSE(t.Running());
        EXPECT_EQ(t.Elapsed(), 0.0f);
        EXPECT_FALSE(t.Expired());
    }
}

TEST_F(TimerTest, ReadingsFollowTheClock) {
    struct Case {
        float Duration;
        float Advance;
        bool Running;
        float Elapsed;
        bool Expired;
        float Remaining;
        float Fraction;
    };
    // Remaining is the duration less the elapsed time, not below 0, and Fraction is their
    // quotient: with 0.5 of 2.0 gone they are 1.5 and 0.25. Expiry needs the elapsed time to be
    // strictly greater than a positive duration. Without a positive duration both Remaining and
    // Fraction read 0.
    const Case cases[] = {
        {2.0f, 0.5f, true, 0.5f, false, 1.5f, 0.25f},
        {2.0f, 2.0f, true, 2.0f, false, 0.0f, 1.0f},       // exactly at the duration: not yet expired
        {2.0f, 2.125f, true, 2.125f, true, 0.0f, 1.0f},    // first later reading
        {2.0f, 1000.0f, true, 1000.0f, true, 0.0f, 1.0f},  // fraction never above 1
        {0.0f, 5.0f, false, 0.0f, false, 0.0f, 0.0f},      // Start(0) leaves it not running
        {-1.0f, 5.0f, true, 5.0f, false, 0.0f, 0.0f},      // runs, but never expires
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.Duration << " advance " << c.Advance);
        // The cases share one clock and one of them moves it by 1000, so it goes back to 10 before
        // Bound reads the start time.
        clock.CurrentTime = 10.0f;
        Timer t = Bound(c.Duration);
        EXPECT_EQ(t.StartTime(), 10.0f);
        clock.CurrentTime += c.Advance;
        EXPECT_EQ(t.Running(), c.Running);
        EXPECT_EQ(t.CurrentTime(), clock.CurrentTime);
        EXPECT_FLOAT_EQ(t.Elapsed(), c.Elapsed);
        EXPECT_EQ(t.Expired(), c.Expired);
        EXPECT_FLOAT_EQ(t.TimeRemaining(), c.Remaining);
        EXPECT_FLOAT_EQ(t.ElapsedFraction(), c.Fraction);
    }
}

TEST_F(TimerTest, PausedTimerKeepsItsElapsedUntilResumed) {
    Timer t = Bound(4.0f);
    clock.CurrentTime += 1.0f;
    t.Pause();
    EXPECT_FALSE(t.Running());
    clock.CurrentTime += 10.0f;
    EXPECT_EQ(t.Elapsed(), 1.0f);
    EXPECT_FALSE(t.Expired());
    t.Pause();  // not running: nothing more is accumulated
    EXPECT_EQ(t.Elapsed(), 1.0f);
    t.Resume();
    EXPECT_TRUE(t.Running());
    EXPECT_EQ(t.Elapsed(), 1.0f);
    clock.CurrentTime += 0.5f;
    EXPECT_EQ(t.Elapsed(), 1.5f);
    t.Resume();  // already running: the stretch is not restarted
    clock.CurrentTime += 0.5f;
    // 1.0 stored by the pause plus 0.5 + 0.5 of the running stretch; if the second Resume had
    // begun a new stretch, this would read 1.5.
    EXPECT_EQ(t.Elapsed(), 2.0f);
    EXPECT_EQ(t.ElapsedFraction(), 0.5f);
    EXPECT_EQ(t.StartTime(), 10.0f) << "the original start survives a resume";
}

TEST_F(TimerTest, ResetAndStop) {
    Timer t = Bound(1.0f);
    clock.CurrentTime += 0.75f;
    t.Pause();
    // Drops the stored 0.75, takes the present 10.75 as the new start and sets the paused timer
    // running again.
    t.Reset();
    EXPECT_TRUE(t.Running());
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_EQ(t.StartTime(), 10.75f);
    clock.CurrentTime += 1.5f;
    EXPECT_TRUE(t.Expired());
    t.Stop();
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(t.Elapsed(), 0.0f) << "stop drops the running stretch";
    EXPECT_FALSE(t.Expired());
}

TEST_F(TimerTest, UnboundTimerReadsNowAsZero) {
    Timer t(1.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    // Attaching a clock leaves the start time at 0, so the elapsed time jumps to 10 - 0.
    t.SetTimeIndex(&clock);
    EXPECT_EQ(t.Elapsed(), 10.0f) << "bound after the start, the clock's whole time counts";
    EXPECT_TRUE(t.Expired());
}

TEST(GameTimers, SubclassesBindTheirClockAndApplyTheirStartRule) {
    struct Case {
        const char* Name;
        std::function<Timer(float)> Make;
        TimeIndex* Clock;
        float Duration;
        bool Running;
    };
    // Returning a plain Timer slices the subclass off, so the checks see just what its constructor
    // left behind: the clock, the start time and the running state.
    auto game = [](float d) -> Timer { return GameTimer(d); };
    auto real = [](float d) -> Timer { return RealTimer(d); };
    auto gameReal = [](float d) -> Timer { return GameRealTimer(d); };
    const std::vector<Case> cases = {
        {"game 1", game, &TimeHelper::GameTime, 1.0f, true},
        {"game 0", game, &TimeHelper::GameTime, 0.0f, false},
        {"game -1", game, &TimeHelper::GameTime, -1.0f, false},
        {"real 1", real, &TimeHelper::RealTime, 1.0f, true},
        {"real 0", real, &TimeHelper::RealTime, 0.0f, false},
        {"real -1", real, &TimeHelper::RealTime, -1.0f, true},
        {"game-real 1", gameReal, &TimeHelper::GameRealTime, 1.0f, true},
        {"game-real 0", gameReal, &TimeHelper::GameRealTime, 0.0f, false},
        {"game-real -1", gameReal, &TimeHelper::GameRealTime, -1.0f, true},
    };
    TimeHelper::ResetClocks();
    // Three different times, so a timer attached to the wrong clock gives itself away by its
    // CurrentTime.
    TimeHelper::GameTime.CurrentTime = 3.0f;
    TimeHelper::RealTime.CurrentTime = 5.0f;
    TimeHelper::GameRealTime.CurrentTime = 7.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Timer t = c.Make(c.Duration);
        EXPECT_EQ(t.Running(), c.Running);
        EXPECT_EQ(t.CurrentTime(), c.Clock->CurrentTime) << "measures against its own clock";
        if (c.Running) {
            EXPECT_EQ(t.StartTime(), c.Clock->CurrentTime);
        }
        c.Clock->CurrentTime += 2.0f;
        EXPECT_EQ(t.Expired(), c.Duration > 0);
        EXPECT_EQ(t.ElapsedFraction(), c.Duration > 0 ? 1.0f : 0.0f);
        // Three cases share each clock, so the 2 s are taken back to give the next one the same
        // start.
        c.Clock->CurrentTime -= 2.0f;
    }
    // This test has no fixture, so it must put the static clocks back itself.
    TimeHelper::ResetClocks();
}

}  // namespace
}  // namespace qv
