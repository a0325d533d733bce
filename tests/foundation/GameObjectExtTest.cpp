/*
 * Exercises the coroutine list of GameObjectExt and its deactivation event. StartGameCoroutine
 * runs a routine up to its first co_await; after that each Update or UpdateCoroutines call resumes
 * the listed routines one step, in start order, until they end or are stopped. The tests read the
 * outcome from a shared log of strings and from a count of live coroutine frames. Both outlive the
 * object under test, because suspended routines keep references to them.
 */
#include "foundation/GameObjectExt.h"

#include "foundation/GameTimer.h"
#include "foundation/TimeHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

// Placed as a local in a coroutine, it lets a test see the frame's lifetime: the count goes up
// when the body reaches it and down when the body ends or the suspended frame is destroyed. A copy
// would lower the count twice, so copying is off.
struct FrameGuard {
    explicit FrameGuard(int& live) : Live(live) { ++Live; }
    ~FrameGuard() { --Live; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    int& Live;
};

struct Probe : GameObjectExt {
    std::vector<std::string>* Log = nullptr;
    int Activations = 0;
    void OnUpdate() override { Log->push_back("update"); }
    void Activate() override { ++Activations; }
};

// The name is taken by value so that the coroutine frame owns it across suspensions; the log is
// only referred to and must outlive the routine. With yields = 2 it writes three entries, :0 to
// :2, and ends in the step that writes the last.
Routine Steps(std::vector<std::string>& log, std::string name, int yields) {
    log.push_back(name + ":0");
    for (int i = 1; i <= yields; ++i) {
        co_await NextFrame();
        log.push_back(name + ":" + std::to_string(i));
    }
}

class GameObjectExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ext = std::make_unique<Probe>();
        ext->Log = &log;
    }
    std::vector<std::string> log;
    int live = 0;
    // Declared last, so destroyed first: the frames it still holds go while log and live exist.
    std::unique_ptr<Probe> ext;
};

TEST_F(GameObjectExtTest, RoutineFinishedInItsFirstStepIsNotListed) {
    RoutineHandle h = ext->StartGameCoroutine(Steps(log, "quick", 0));
    EXPECT_FALSE(h);
    EXPECT_EQ(ext->GameCoroutineCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"quick:0"}));
    EXPECT_FALSE(ext->StartGameCoroutine(Routine()));
}

TEST_F(GameObjectExtTest, RoutinesStepOncePerUpdateInStartOrder) {
    // Routine a ends in the same step that logs a:2, so after two updates only b is still listed.
    EXPECT_TRUE(ext->StartGameCoroutine(Steps(log, "a", 2)));
    EXPECT_TRUE(ext->StartGameCoroutine(Steps(log, "b", 3)));
    EXPECT_EQ(ext->GameCoroutineCount(), 2u);
    ext->Update();
    ext->Update();
    EXPECT_EQ(ext->GameCoroutineCount(), 1u);
    ext->Update();
    ext->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "update", "a:1", "b:1", "update", "a:2", "b:2", "update",
                                             "b:3", "update"}));
    EXPECT_EQ(ext->GameCoroutineCount(), 0u);
}

TEST_F(GameObjectExtTest, WhatARoutineAwaitsIsIgnored) {
    int steps = 0;
    auto waiting = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await WaitForSeconds(1000.0f);
        }
    };
    ext->StartGameCoroutine(waiting());
    for (int i = 0; i < 3; ++i) ext->UpdateCoroutines();
    // One step ran at the start and one in each of the three updates.
    EXPECT_EQ(steps, 4);
    ext->StopAllGameCoroutines();
}

TEST_F(GameObjectExtTest, RoutinePollsAGameTimer) {
    TimeHelper::ResetClocks();
    bool done = false;
    auto wait = [&]() -> Routine {
        // The timer is made in the first step, with the game clock just reset. Five frames reach
        // 0.10 s, which does not count as expired; the sixth, at 0.12 s, does.
        GameTimer timer(0.1f);
        while (!timer.Expired()) co_await NextFrame();
        done = true;
    };
    ext->StartGameCoroutine(wait());
    float realtime = 0;
    int frames = 0;
    while (!done && frames < 100) {
        realtime += 0.02f;
        TimeHelper::Step(realtime, 0.02f, 0.02f);
        ext->UpdateCoroutines();
        ++frames;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(frames, 6) << "0.1 s of game clock at 0.02 s a frame, expiring strictly after";
    TimeHelper::ResetClocks();
}

TEST_F(GameObjectExtTest, StoppingWhatIsNotRunningDoesNothing) {
    RoutineHandle finished = ext->StartGameCoroutine(Steps(log, "short", 1));
    ext->StartGameCoroutine(Steps(log, "long", 3));
    ext->UpdateCoroutines();  // "short" ends
    ext->StopGameCoroutine(finished);
    ext->StopGameCoroutine(RoutineHandle{});
    ext->StopGameCoroutine(RoutineHandle{987654321});
    Probe other;
    other.Log = &log;
    RoutineHandle foreign = other.StartGameCoroutine(Steps(log, "foreign", 3));
    // A handle from another object matches nothing here and must stop neither object's routine.
    ext->StopGameCoroutine(foreign);
    EXPECT_EQ(ext->GameCoroutineCount(), 1u);
    EXPECT_EQ(other.GameCoroutineCount(), 1u);
    ext->UpdateCoroutines();
    EXPECT_EQ(log.back(), "long:2");
}

TEST_F(GameObjectExtTest, StoppingFromInsideAStepIsSafe) {
    struct Case {
        const char* Name;
        int Target;  // 0 itself, 1 the next one, 2 all
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"self", 0, {"stopper", "next:1", "next:2"}},
        {"next", 1, {"stopper", "stopper"}},
        {"all", 2, {"stopper"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ext->StopAllGameCoroutines();
        log.clear();
        RoutineHandle self;
        RoutineHandle next;
        auto stopper = [&](int target) -> Routine {
            FrameGuard guard(live);
            // The first step runs inside StartGameCoroutine, before self and next are assigned;
            // waiting once here puts off the stops until both handles are set.
            co_await NextFrame();
            for (;;) {
                log.push_back("stopper");
                if (target == 0) ext->StopGameCoroutine(self);
                if (target == 1) ext->StopGameCoroutine(next);
                if (target == 2) ext->StopAllGameCoroutines();
                // A stop aimed at the running routine must leave its frame alone until it
                // suspends, or this code would go on in a destroyed frame.
                EXPECT_EQ(live, 1) << "its frame lives until the step returns";
                co_await NextFrame();
            }
        };
        self = ext->StartGameCoroutine(stopper(c.Target));
        next = ext->StartGameCoroutine(Steps(log, "next", 5));
        log.clear();
        ext->UpdateCoroutines();
        ext->UpdateCoroutines();
        EXPECT_EQ(log, c.Expected);
        EXPECT_EQ(live, c.Target == 1 ? 1 : 0);
        ext->StopAllGameCoroutines();
        EXPECT_EQ(live, 0);
    }
}

TEST_F(GameObjectExtTest, RoutineStartedDuringTheWalkIsSteppedUnlessItsStarterWasLast) {
    struct Case {
        const char* Name;
        int Starter;  // which of the two listed routines starts a child in its step
        std::vector<std::string> FirstWalk;
    };
    const std::vector<Case> cases = {
        // Appended behind the last routine, the child is reached by the same walk.
        {"first starts", 0, {"child:0", "idle", "child:1"}},
        // The walk took the last routine's (empty) follower before its step, so it ends there.
        {"last starts", 1, {"idle", "child:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Routines left from the previous case refer to that pass's lambda, which is gone, so they
        // must be dropped before the next step.
        ext->StopAllGameCoroutines();
        auto routine = [&](bool starts) -> Routine {
            co_await NextFrame();
            if (starts) {
                ext->StartGameCoroutine(Steps(log, "child", 3));
            } else {
                log.push_back("idle");
            }
            // Stays listed without logging, so the second walk shows the child's entry alone.
            for (;;) co_await NextFrame();
        };
        ext->StartGameCoroutine(routine(c.Starter == 0));
        ext->StartGameCoroutine(routine(c.Starter == 1));
        log.clear();
        ext->UpdateCoroutines();
        EXPECT_EQ(log, c.FirstWalk);
        log.clear();
        ext->UpdateCoroutines();
        EXPECT_EQ(log, (std::vector<std::string>{c.Starter == 0 ? "child:2" : "child:1"}));
    }
    ext->StopAllGameCoroutines();
}

TEST_F(GameObjectExtTest, FramesDieWithTheObject) {
    auto forever = [&]() -> Routine {
        FrameGuard guard(live);
        for (;;) co_await NextFrame();
    };
    ext->StartGameCoroutine(forever());
    ext->StartGameCoroutine(forever());
    EXPECT_EQ(live, 2);
    ext.reset();
    EXPECT_EQ(live, 0);
}

TEST_F(GameObjectExtTest, DeactivateRaisesOnDeactivated) {
    ext->Deactivate();  // no subscribers: nothing to do
    int raised = 0;
    ext->OnDeactivated.Add([&] { ++raised; });
    ext->Deactivate();
    // The event is raised on each call, also when the object was deactivated before.
    ext->Deactivate();
    EXPECT_EQ(raised, 2);
    ext->Activate();
    EXPECT_EQ(ext->Activations, 1);
}

}  // namespace
}  // namespace qv
