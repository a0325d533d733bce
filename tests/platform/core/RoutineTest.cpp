/*
 * Drives coroutines in two ways: by hand through Step, which ignores what was awaited, and through
 * the shared runner, whose three resume passes honour each wait. Small coroutines write to logs or
 * counters as they go, so the order and number of resumptions can be compared as data, while a
 * guard local counts the frames still alive. The runner fixture clears the runner and resets time
 * around each test. Its simulated frame moves the clock first, then runs the fixed-update,
 * after-update and end-of-frame passes in that order.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

// Counts live coroutine frames: a local of this type lives exactly as long as its frame.
struct FrameGuard {
    explicit FrameGuard(int& live) : Live(live) { ++Live; }
    ~FrameGuard() { --Live; }
    // A copy would lower the counter on destruction without having raised it.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    int& Live;
};

// Logs once before the first wait and once after each, so two yields give a:0, a:1, a:2, and zero
// yields end the routine in its first step. The log is held by reference and must outlive the
// routine; the name is taken by value so that it lives in the coroutine frame.
Routine Steps(std::vector<std::string>& log, std::string name, int yields) {
    log.push_back(name + ":0");
    for (int i = 1; i <= yields; ++i) {
        co_await NextFrame();
        log.push_back(name + ":" + std::to_string(i));
    }
}

// Never ends by itself, so the guard goes only when the routine is dropped or stopped. The step
// counter includes the first run, before any wait.
Routine Guarded(int& live, int& steps) {
    FrameGuard guard(live);
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

class RoutineRunnerTest : public ::testing::Test {
protected:
    // The runner and the clock are shared by all tests in the process, so both are cleaned before
    // a test as well as after it.
    void SetUp() override {
        Time::Reset();
        Routines().Clear();
    }
    void TearDown() override {
        Routines().Clear();
        Time::Reset();
    }
    // Moves the clock without running a resume pass, so that a test can call a single pass on its
    // own. Realtime adds up the raw dt and therefore goes on even at time scale 0.
    void BeginFrame(double dt = 1.0 / 60.0) {
        _realtime += dt;
        Time::BeginFrame(dt, _realtime);
    }
    // One engine frame as far as routines see it.
    void Frame(double dt = 1.0 / 60.0) {
        BeginFrame(dt);
        Routines().ResumeFixedUpdate();
        Routines().ResumeAfterUpdate();
        Routines().ResumeEndOfFrame();
    }
    // Starts at zero for each test, because the test framework builds a new fixture object every
    // time.
    double _realtime = 0;
    // Members, not test locals: frames still listed at TearDown write to them when destroyed.
    int live = 0;
    int steps = 0;
};

TEST(Routine, StepRunsToTheEndAndReportsIt) {
    std::vector<std::string> log;
    Routine r = Steps(log, "a", 2);
    EXPECT_FALSE(r.Done());
    EXPECT_TRUE(log.empty()) << "a routine starts suspended";
    // Step returns true while the routine is left suspended at a wait and false once it has ended.
    // Two yields therefore give true, true, false, and stepping a finished routine just gives
    // false again.
    EXPECT_TRUE(r.Step());
    EXPECT_TRUE(r.Step());
    EXPECT_FALSE(r.Step());
    EXPECT_TRUE(r.Done());
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "a:1", "a:2"}));
}

TEST(Routine, EmptyAndMovedFromRoutinesAreDone) {
    Routine empty;
    EXPECT_TRUE(empty.Done());
    EXPECT_FALSE(empty.Step());
    std::vector<std::string> log;
    Routine a = Steps(log, "a", 1);
    // The frame passes to the new owner and the source is left like a default-made routine, which
    // counts as done.
    Routine b = std::move(a);
    EXPECT_TRUE(a.Done());
    EXPECT_TRUE(b.Step());
    EXPECT_FALSE(b.Step());
}

TEST(Routine, ManualStepIgnoresWhatWasAwaited) {
    int steps = 0;
    // The counter is a parameter and not a capture: a coroutine's parameters are kept in its
    // frame, whereas captures stay in the lambda object, which must then outlive the routine.
    auto body = [](int& n) -> Routine {
        ++n;
        co_await WaitForSeconds(1000);
        ++n;
        co_await WaitUntil([] { return false; });
        ++n;
        co_await WaitForEndOfFrame();
        ++n;
    };
    Routine r = body(steps);
    // Three waits split the four increments, so three steps return true and the fourth false, even
    // though 1000 seconds never pass and the condition never holds.
    EXPECT_TRUE(r.Step());
    EXPECT_TRUE(r.Step());
    EXPECT_TRUE(r.Step());
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(steps, 4);
}

TEST(Routine, FramesAreDestroyedWhenTheRoutineEndsOrIsDropped) {
    int live = 0;
    int steps = 0;
    {
        Routine r = Guarded(live, steps);
        // A routine starts suspended, so its guard is not constructed until the first step has
        // run.
        r.Step();
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
    Routine r = Guarded(live, steps);
    r.Step();
    // Assigning over a routine destroys the frame it held at once, without waiting for the end of
    // the scope.
    r = Routine();
    EXPECT_EQ(live, 0);
}

Routine Child(std::vector<std::string>& log, int& live) {
    FrameGuard guard(live);
    log.push_back("child:0");
    co_await NextFrame();
    log.push_back("child:1");
    co_await NextFrame();
    log.push_back("child:2");
}

// Both guards share one counter: 2 means parent and child are alive, 1 the parent alone, 0
// neither.
Routine Parent(std::vector<std::string>& log, int& live) {
    FrameGuard guard(live);
    log.push_back("parent:before");
    co_await Child(log, live);
    log.push_back("parent:after");
    co_await NextFrame();
    log.push_back("parent:end");
}

TEST(Routine, AwaitingAChildRunsItFirstThenContinues) {
    std::vector<std::string> log;
    int live = 0;
    Routine r = Parent(log, live);
    EXPECT_TRUE(r.Step());
    EXPECT_EQ(log, (std::vector<std::string>{"parent:before", "child:0"}));
    EXPECT_EQ(live, 2);
    EXPECT_TRUE(r.Step());
    EXPECT_TRUE(r.Step());  // the child ends and the parent goes on in the same step
    EXPECT_EQ(log.back(), "parent:after");
    // The child is a temporary of the await expression, so its frame is gone as soon as the parent
    // has moved past that expression.
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(log, (std::vector<std::string>{"parent:before", "child:0", "child:1", "child:2", "parent:after",
                                             "parent:end"}));
    EXPECT_EQ(live, 0);
}

TEST(Routine, ChildThatEndsAtOnceDoesNotSuspendTheParent) {
    std::vector<std::string> log;
    auto parent = [](std::vector<std::string>& out) -> Routine {
        co_await Steps(out, "quick", 0);
        Routine named = Steps(out, "named", 0);
        co_await named;
        out.push_back("parent");
    };
    Routine r = parent(log);
    // Neither the temporary nor the named child ever waits, so one step runs through both and the
    // rest of the parent, and returns false.
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(log, (std::vector<std::string>{"quick:0", "named:0", "parent"}));
}

TEST(Routine, DroppingAParentDestroysTheChildItAwaits) {
    std::vector<std::string> log;
    int live = 0;
    {
        Routine r = Parent(log, live);
        r.Step();
        EXPECT_EQ(live, 2);
    }
    // The routine owned the parent's frame, which in turn held the suspended child, so dropping
    // one object runs both guards.
    EXPECT_EQ(live, 0);
}

TEST(Routine, EscapingExceptionIsLoggedOnceAndEndsTheWholeRoutine) {
    LogCapture capture;
    bool parentWentOn = false;
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("kaboom");
    };
    // The parent reaches the thrower through a captured reference. Both lambdas are declared
    // before the routine and so are destroyed after it.
    auto parent = [&](bool& wentOn) -> Routine {
        co_await thrower();
        wentOn = true;
    };
    Routine r = parent(parentWentOn);
    EXPECT_TRUE(r.Step());
    // The throw passes from the child through the parent's await and ends the outermost routine;
    // Step reports that with false and lets nothing escape to its caller.
    EXPECT_FALSE(r.Step());
    EXPECT_TRUE(r.Done());
    EXPECT_FALSE(parentWentOn);
    EXPECT_EQ(capture.Count("kaboom"), 1u);
    EXPECT_TRUE(capture.Contains("kaboom", LogLevel::Error));
}

TEST(Routine, ParentMayCatchTheFailureOfAChild) {
    LogCapture capture;
    auto thrower = []() -> Routine {
        throw std::runtime_error("child failed");
        // Never reached, but its presence makes the lambda a coroutine. Without it the throw would
        // happen at the plain call and not when the child is first resumed.
        co_return;
    };
    auto parent = [&](std::string& caught) -> Routine {
        try {
            co_await thrower();
        } catch (const std::exception& e) {
            caught = e.what();
        }
        // Shows that the parent can still suspend normally after a caught failure, which is why
        // the first step returns true.
        co_await NextFrame();
    };
    std::string caught;
    Routine r = parent(caught);
    EXPECT_TRUE(r.Step());
    EXPECT_EQ(caught, "child failed");
    EXPECT_FALSE(r.Step());
    // A failure that the parent handles never escapes the outermost routine, so nothing is logged.
    EXPECT_EQ(capture.Count("child failed"), 0u);
}

TEST_F(RoutineRunnerTest, StartRunsTheFirstStepAtOnce) {
    std::vector<std::string> log;
    // A routine that ends in its first step is not listed and yields an empty handle. The second
    // argument is the owner, the key that StopAllOf later selects by.
    RoutineHandle quick = Routines().Start(Steps(log, "quick", 0), 1);
    EXPECT_FALSE(quick);
    EXPECT_EQ(Routines().Count(), 0u);
    RoutineHandle slow = Routines().Start(Steps(log, "slow", 1), 1);
    EXPECT_TRUE(slow);
    EXPECT_TRUE(Routines().IsRunning(slow));
    EXPECT_EQ(log, (std::vector<std::string>{"quick:0", "slow:0"}));
    Frame();
    EXPECT_EQ(log.back(), "slow:1");
    EXPECT_FALSE(Routines().IsRunning(slow));
    EXPECT_EQ(Routines().Count(), 0u);
    EXPECT_FALSE(Routines().Start(Routine(), 1));
}

// Which resume pass wakes a routine, per wait.
TEST_F(RoutineRunnerTest, EachWaitIsResumedByItsOwnPass) {
    struct Case {
        const char* Name;
        // A factory and not a finished wait, because each of the three passes below starts a new
        // routine that needs a wait of its own.
        std::function<RoutineWaitAwaiter()> Wait;
        bool Fixed, After, End;
    };
    const std::vector<Case> cases = {
        {"NextFrame", [] { return NextFrame(); }, false, true, false},
        {"EndOfFrame", [] { return WaitForEndOfFrame(); }, false, false, true},
        {"FixedUpdate", [] { return WaitForFixedUpdate(); }, true, false, false},
        {"UntilTrue", [] { return WaitUntil([] { return true; }); }, false, true, false},
        {"WhileFalse", [] { return WaitWhile([] { return false; }); }, false, true, false},
        {"SecondsZero", [] { return WaitForSeconds(0); }, false, true, false},
        {"RealtimeZero", [] { return WaitForSecondsRealtime(0); }, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto body = [](std::function<RoutineWaitAwaiter()> wait, bool& resumed) -> Routine {
            co_await wait();
            resumed = true;
        };
        // Starts a new routine, runs exactly one resume method and checks whether that woke it.
        // The clear at the end keeps a routine that is still waiting out of the next check.
        auto pass = [&](void (RoutineRunner::*resume)(), bool expected) {
            bool resumed = false;
            RoutineHandle h = Routines().Start(body(c.Wait, resumed), 7);
            ASSERT_TRUE(h);
            // A new frame has to begin first, since polled waits are not looked at in the frame
            // they were begun in.
            BeginFrame();
            (Routines().*resume)();
            EXPECT_EQ(resumed, expected);
            EXPECT_EQ(Routines().IsRunning(h), !expected);
            Routines().Clear();
        };
        pass(&RoutineRunner::ResumeFixedUpdate, c.Fixed);
        pass(&RoutineRunner::ResumeAfterUpdate, c.After);
        pass(&RoutineRunner::ResumeEndOfFrame, c.End);
    }
}

TEST_F(RoutineRunnerTest, WaitForSecondsFollowsScaledTimeAndRealtimeDoesNot) {
    bool scaledDone = false;
    bool realDone = false;
    auto scaled = [](bool& done) -> Routine {
        co_await WaitForSeconds(0.5f);
        done = true;
    };
    auto real = [](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        done = true;
    };
    Routines().Start(scaled(scaledDone), 1);
    Routines().Start(real(realDone), 1);
    Time::SetTimeScale(0);
    // 40 frames of 0.1 make 4 seconds of realtime, far past the 0.5 awaited, while scaled time
    // stands still.
    for (int i = 0; i < 40; ++i) Frame(0.1);
    EXPECT_FALSE(scaledDone) << "no scaled time passes at time scale 0";
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // Four frames bring scaled time to 0.4, short of 0.5. The two frames after that take it to
    // about 0.6, so the result doesn't hang on how five additions of 0.1 round.
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_FALSE(scaledDone);
    Frame(0.1);
    Frame(0.1);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineRunnerTest, WaitUntilAndWhilePollEachFrame) {
    int value = 0;
    int polls = 0;
    bool untilDone = false;
    bool whileDone = false;
    auto until = [&](bool& done) -> Routine {
        co_await WaitUntil([&] {
            ++polls;
            return value >= 3;
        });
        done = true;
    };
    auto whileBody = [&](bool& done) -> Routine {
        co_await WaitWhile([&] { return value < 2; });
        done = true;
    };
    Routines().Start(until(untilDone), 1);
    Routines().Start(whileBody(whileDone), 1);
    EXPECT_EQ(polls, 0) << "the condition is first read in the next pass";
    // The first frame sees 0 and both routines go on waiting; the second sees 2, which ends only
    // the while-wait; the third sees 3 and ends the other. One poll a frame makes three.
    Frame();
    value = 2;
    Frame();
    EXPECT_TRUE(whileDone);
    EXPECT_FALSE(untilDone);
    value = 3;
    Frame();
    EXPECT_TRUE(untilDone);
    EXPECT_EQ(polls, 3);
}

// Started from an Update, NextFrame and the other polled waits are first looked at in the next frame.
TEST_F(RoutineRunnerTest, PolledWaitsBegunInAFrameAreFirstCheckedInTheNext) {
    struct Case {
        const char* Name;
        std::function<RoutineWaitAwaiter()> Wait;
    };
    const std::vector<Case> cases = {
        {"NextFrame", [] { return NextFrame(); }},
        {"SecondsZero", [] { return WaitForSeconds(0); }},
        {"RealtimeZero", [] { return WaitForSecondsRealtime(0); }},
        {"UntilTrue", [] { return WaitUntil([] { return true; }); }},
        {"WhileFalse", [] { return WaitWhile([] { return false; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int resumed = 0;
        auto body = [](std::function<RoutineWaitAwaiter()> wait, int& count) -> Routine {
            for (;;) {
                // The loop waits again within the step that was just resumed. If that new wait
                // were checked in the same frame, a zero wait would come true again at once and
                // the count would outrun the frame number.
                co_await wait();
                ++count;
            }
        };
        BeginFrame();
        Routines().Start(body(c.Wait, resumed), 1);  // as from an Update
        // Still the frame the routine was started in, so even a wait that is already fulfilled
        // must not be resumed by this pass.
        Routines().ResumeAfterUpdate();
        EXPECT_EQ(resumed, 0);
        for (int frame = 1; frame <= 3; ++frame) {
            Frame();
            EXPECT_EQ(resumed, frame) << "once a frame, however often it waits again";
        }
        Routines().Clear();
    }
}

TEST_F(RoutineRunnerTest, RoutineStartedDuringAPassWaitsForTheNext) {
    std::vector<std::string> log;
    auto starter = [&]() -> Routine {
        co_await NextFrame();
        Routines().Start(Steps(log, "late", 2), 1);
        log.push_back("starter");
    };
    Routines().Start(starter(), 1);
    Frame();
    // Start runs the first step at once even inside a pass, so late:0 comes before the starter's
    // own line.
    EXPECT_EQ(log, (std::vector<std::string>{"late:0", "starter"}));
    Routines().ResumeAfterUpdate();
    EXPECT_EQ(log.back(), "starter") << "not even a second pass of the same frame resumes it";
    Frame();
    EXPECT_EQ(log.back(), "late:1");
}

TEST_F(RoutineRunnerTest, StoppingFromInsideAStepIsSafe) {
    struct Case {
        const char* Name;
        int Target;  // 0 self, 1 the next one, 2 all of the owner
    };
    for (const Case c : {Case{"self", 0}, Case{"next", 1}, Case{"all", 2}}) {
        SCOPED_TRACE(c.Name);
        Routines().Clear();
        int stepsA = 0;
        int stepsB = 0;
        // Both handles are declared ahead of the lambda that captures them by reference. Its first
        // step runs inside Start, before they are assigned, and it reads them only after its first
        // wait.
        RoutineHandle hb;
        RoutineHandle ha;
        auto stopper = [&](int target) -> Routine {
            FrameGuard guard(live);
            for (;;) {
                ++stepsA;
                co_await NextFrame();
                // Stopping marks routines but doesn't destroy their frames during this step: the
                // count of 2 below must hold in each case, for the caller itself and for the
                // routine after it.
                if (target == 0) Routines().Stop(ha);
                if (target == 1) Routines().Stop(hb);
                if (target == 2) Routines().StopAllOf(5);
                // Still inside its step: the frame must live on until it suspends.
                EXPECT_EQ(live, 2);
            }
        };
        ha = Routines().Start(stopper(c.Target), 5);
        hb = Routines().Start(Guarded(live, stepsB), 5);
        EXPECT_EQ(live, 2);
        Frame();
        // With self, B runs on and has taken two steps; with next, A runs on and B stays at its
        // first step; with all, neither is left. The live count is therefore 1, 1 and 0.
        EXPECT_EQ(Routines().IsRunning(ha), c.Target == 1);
        EXPECT_EQ(Routines().IsRunning(hb), c.Target == 0);
        EXPECT_EQ(stepsB, c.Target == 0 ? 2 : 1) << "a routine stopped before its turn is not stepped";
        EXPECT_EQ(live, 1 - (c.Target == 2 ? 1 : 0));
        Routines().Clear();
        EXPECT_EQ(live, 0);
    }
}

TEST_F(RoutineRunnerTest, StopAllOfStopsOnlyThatOwner) {
    Routines().Start(Guarded(live, steps), 1);
    Routines().Start(Guarded(live, steps), 2);
    RoutineHandle kept = Routines().Start(Guarded(live, steps), 2);
    Routines().Start(Guarded(live, steps), 1);
    // Owner 1 holds the first and the last entry, so the two of owner 2 between them must survive
    // removal on both sides.
    Routines().StopAllOf(1);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(Routines().Count(), 2u);
    EXPECT_TRUE(Routines().IsRunning(kept));
    Routines().Stop(kept);
    // Stopping a routine twice, or stopping an empty handle, changes nothing: one routine of owner
    // 2 is still counted.
    Routines().Stop(kept);
    Routines().Stop(RoutineHandle{});
    EXPECT_EQ(Routines().Count(), 1u);
    EXPECT_EQ(live, 1);
}

TEST_F(RoutineRunnerTest, StopAllOfDuringTheFirstStepAlsoStopsTheNewRoutine) {
    auto selfStopping = [&]() -> Routine {
        FrameGuard guard(live);
        // Runs inside Start, before the caller has a handle, so the runner must already tie the
        // routine to its owner here. The body still goes on to its next wait, and only then is the
        // frame dropped.
        Routines().StopAllOf(3);
        co_await NextFrame();
        ADD_FAILURE() << "stopped routines are never resumed";
    };
    EXPECT_FALSE(Routines().Start(selfStopping(), 3));
    EXPECT_EQ(live, 0);
    // One more frame would reach the failure line above if the routine were still listed.
    Frame();
}

TEST_F(RoutineRunnerTest, StoppingAParentStopsTheChildItAwaits) {
    std::vector<std::string> log;
    RoutineHandle h = Routines().Start(Parent(log, live), 4);
    // Start ran the parent up to the child's first wait, so both frames exist. They count as one
    // routine with one handle, and stopping that handle destroys the two together.
    EXPECT_EQ(live, 2);
    Frame();
    EXPECT_EQ(log.back(), "child:1");
    Routines().Stop(h);
    EXPECT_EQ(live, 0);
    Frame();
    EXPECT_EQ(log.back(), "child:1");
}

TEST_F(RoutineRunnerTest, ChildWaitsFollowTheirOwnRules) {
    std::vector<std::string> log;
    auto child = [&]() -> Routine {
        co_await WaitForEndOfFrame();
        log.push_back("child");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        log.push_back("parent");
    };
    Routines().Start(parent(), 1);
    BeginFrame();
    // The wait that matters is the child's, for the end of the frame, so this pass must leave the
    // routine alone. When the child ends in the later pass, the parent finishes in that same pass.
    Routines().ResumeAfterUpdate();
    EXPECT_TRUE(log.empty());
    Routines().ResumeEndOfFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
    EXPECT_EQ(Routines().Count(), 0u);
}

TEST_F(RoutineRunnerTest, ExceptionsEndOnlyTheFailingRoutine) {
    LogCapture capture;
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    };
    auto badCondition = []() -> Routine {
        // This throw comes from polling the condition and not from a resumed body, yet it must be
        // logged and end the routine in the same way.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
    };
    Routines().Start(thrower(), 1);
    Routines().Start(badCondition(), 1);
    // Started last, so it gets its turn only if the pass carries on after both failures. Its step
    // count of 2 is one from Start and one from the frame.
    RoutineHandle good = Routines().Start(Guarded(live, steps), 1);
    Frame();
    EXPECT_TRUE(capture.Contains("routine broke", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("condition broke", LogLevel::Error));
    EXPECT_EQ(Routines().Count(), 1u);
    EXPECT_TRUE(Routines().IsRunning(good));
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineRunnerTest, StepsRunInStartOrder) {
    std::vector<std::string> log;
    // The two routines have different owners, which must not affect the order: each pass goes by
    // start order alone.
    Routines().Start(Steps(log, "a", 2), 1);
    Routines().Start(Steps(log, "b", 2), 2);
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:1", "b:1", "a:2", "b:2"}));
}

}  // namespace
}  // namespace qv
