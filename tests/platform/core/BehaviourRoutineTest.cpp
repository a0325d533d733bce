/*
 * Checks how long a coroutine lives once a behaviour has started it, and when it is refused. The
 * routine adds one to a counter at each step, so the counter shows exactly how often it was
 * resumed. The tests change activation, the enabled flag or the behaviour's existence between
 * frames and compare the counter.
 */
#include <gtest/gtest.h>

#include "CoreTestFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace qv::coretest {
namespace {

// The first step runs inside StartCoroutine and one more follows per frame, so two frames give 3.
// The loop never ends by itself. The counter is held by reference and must outlive the last
// resume.
Routine CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

using BehaviourRoutineTest = EngineTest;

TEST_F(BehaviourRoutineTest, RoutineDiesWithItsObjectsActivationNotWithTheBehavioursFlag) {
    Recorder* parent = MakeRecorded("parent");
    Recorder* owner = MakeRecorded("owner", parent->GetTransform());
    int count = 0;
    EXPECT_TRUE(owner->StartCoroutine(CountFrames(count)));
    EXPECT_EQ(count, 1) << "the first step runs at once";
    RunFrames(2);
    EXPECT_EQ(count, 3);

    owner->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(count, 4) << "disabling only the behaviour keeps it running";

    // The owner's own active flag stays on; losing its active parent is enough to drop the
    // routine, at once and without a frame in between.
    parent->GetGameObject()->SetActive(false);
    EXPECT_EQ(Routines().Count(), 0u);
    parent->GetGameObject()->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(count, 4) << "reactivation does not bring it back";
}

TEST_F(BehaviourRoutineTest, RoutineDiesWithItsBehaviourAndCannotStartWhileInactive) {
    Recorder* owner = MakeRecorded("owner");
    Recorder* sibling = owner->GetGameObject()->AddComponent<Recorder>(Calls, "sibling");
    int ownCount = 0;
    int siblingCount = 0;
    owner->StartCoroutine(CountFrames(ownCount));
    sibling->StartCoroutine(CountFrames(siblingCount));
    Object::DestroyImmediate(owner);
    RunFrames(2);
    EXPECT_EQ(ownCount, 1);
    EXPECT_EQ(siblingCount, 3) << "each behaviour owns its own routines";

    sibling->GetGameObject()->SetActive(false);
    LogCapture capture;
    int never = 0;
    // Calling CountFrames only creates the routine; its body waits for the start. A refused start
    // therefore leaves the counter at 0.
    EXPECT_FALSE(sibling->StartCoroutine(CountFrames(never)));
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(capture.Contains("Routine not started", LogLevel::Warning));
}

}  // namespace
}  // namespace qv::coretest
