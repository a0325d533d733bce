/*
 * Runs TimeHelper and GameObjectExt through whole engine frames instead of calling their updates
 * by hand, except where one test walks the coroutines directly. Each test creates objects,
 * advances time with Frame and then reads the static clocks or a log of what ran in which order.
 * Engine and clocks are reset around every test because both outlive the fixture.
 */
#include "foundation/GameObjectExt.h"
#include "foundation/TimeHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The foundation behaviours as the engine drives them, in a real scene.
class SceneDrivenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        TimeHelper::ResetClocks();
    }
    void TearDown() override {
        Engine::Reset();
        TimeHelper::ResetClocks();
    }
    // The engine gets both the step and the running total, so realtime grows before the call: the
    // first Frame(0.02) passes 0.02 twice.
    void Frame(double dt) {
        realtime += dt;
        Engine::RunFrame(dt, realtime);
    }
    double realtime = 0;
};

// Log is borrowed and must be set before the first frame, since OnUpdate uses it unchecked.
struct Recorder : GameObjectExt {
    std::vector<std::string>* Log = nullptr;
    void OnUpdate() override { Log->push_back("update"); }
};

TEST_F(SceneDrivenTest, TwoTimeHelpersStepTheClocksOncePerFrame) {
    GameObject::Create("clock A")->AddComponent<TimeHelper>();
    GameObject::Create("clock B")->AddComponent<TimeHelper>();
    for (int i = 0; i < 10; ++i) Frame(0.02);
    // Stepping once per helper would give 0.4 and 20 frames instead of 0.2 and 10.
    EXPECT_NEAR(TimeHelper::GameTime.CurrentTime, 0.2f, 1e-5);
    EXPECT_NEAR(TimeHelper::GameRealTime.CurrentTime, 0.2f, 1e-5);
    EXPECT_NEAR(TimeHelper::RealTime.CurrentTime, 0.2f, 1e-5);
    EXPECT_EQ(TimeHelper::FrameCount(), 10);
}

TEST_F(SceneDrivenTest, DisabledTimeHelperDoesNotStep) {
    TimeHelper* helper = GameObject::Create("clock")->AddComponent<TimeHelper>();
    Frame(0.02);
    helper->SetEnabled(false);
    Frame(0.02);
    Frame(0.02);
    EXPECT_NEAR(TimeHelper::GameTime.CurrentTime, 0.02f, 1e-6);
    helper->SetEnabled(true);
    Frame(0.02);
    // Four frames ran but only two count; the time missed while disabled is not caught up.
    EXPECT_NEAR(TimeHelper::GameTime.CurrentTime, 0.04f, 1e-6);
}

TEST_F(SceneDrivenTest, UpdateRunsTheHookThenTheRoutines) {
    std::vector<std::string> log;
    Recorder* ext = GameObject::Create("screen")->AddComponent<Recorder>();
    ext->Log = &log;
    // The coroutine reaches log through the lambda's captures, so the lambda must be a named local
    // that outlives it.
    auto body = [&]() -> Routine {
        for (int i = 0;; ++i) {
            log.push_back("routine:" + std::to_string(i));
            co_await NextFrame();
        }
    };
    // Starting runs the body up to its first wait, so routine:0 is logged before any frame.
    ext->StartGameCoroutine(body());
    Frame(0.02);
    Frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"routine:0", "update", "routine:1", "update", "routine:2"}));
    // The routine never ends by itself and uses locals of this test, so it is stopped before they
    // go away.
    ext->StopAllGameCoroutines();
}

TEST_F(SceneDrivenTest, RoutineThatDestroysItsObjectEndsTheWalk) {
    std::vector<std::string> log;
    GameObject* object = GameObject::Create("screen");
    Recorder* ext = object->AddComponent<Recorder>();
    ext->Log = &log;
    auto destroyer = [&]() -> Routine {
        // Without this first wait the object would be destroyed inside StartGameCoroutine, before
        // the second routine is added.
        co_await NextFrame();
        log.push_back("destroyer");
        Object::DestroyImmediate(object);
        co_await NextFrame();
    };
    auto after = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            log.push_back("after");
        }
    };
    ext->StartGameCoroutine(destroyer());
    ext->StartGameCoroutine(after());
    // Called directly, so the hook does not run and no "update" is logged. The second routine is
    // next in line and would log "after" if the walk went on.
    ext->UpdateCoroutines();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyer"}));
    // A full frame adds nothing either: the hook and the remaining routine are gone with the
    // object.
    Frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"destroyer"}));
}

}  // namespace
}  // namespace qv
