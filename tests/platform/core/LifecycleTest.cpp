/*
 * Checks when behaviours get their hooks as objects are created, switched on and off, moved,
 * updated and destroyed. Each Recorder writes its hooks to the shared log, and Take empties that
 * log, so every comparison covers only what happened since the last one. Calls made outside a
 * frame act at once, while Start, the updates and delayed destruction need RunFrames. Several
 * tests attach an action to a hook to change the tree in the middle of a walk. Ref handles show
 * whether an object still counts as alive.
 */
#include <gtest/gtest.h>

#include "CoreTestFixture.h"
#include "platform/core/AwakeBatch.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace qv::coretest {
namespace {

using LifecycleTest = EngineTest;

struct AddCase {
    bool ObjectActive;
    bool BehaviourEnabled;
    Lines AtAdd;
    Lines WhenBothOn;  // after the object is activated and the behaviour enabled
};

// The four cases cover each mix of object state and enabled flag. Awake needs only an active
// object, while OnEnable needs the flag as well, so the disabled behaviour on an active object
// wakes without being enabled.
TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAsItsObjectAndFlagAllow) {
    const std::vector<AddCase> cases = {
        {true, true, {"x.Awake", "x.OnEnable"}, {}},
        {true, false, {"x.Awake"}, {"x.OnEnable"}},
        {false, true, {}, {"x.Awake", "x.OnEnable"}},
        {false, false, {}, {"x.Awake", "x.OnEnable"}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.ObjectActive << ", enabled " << c.BehaviourEnabled);
        GameObject* object = GameObject::Create("x");
        object->SetActive(c.ObjectActive);
        auto* recorder = object->AddComponent<Recorder>(Calls, "x", c.BehaviourEnabled);
        EXPECT_EQ(Calls.Take(), c.AtAdd);
        // Activation wakes first; enabling afterwards only enables.
        object->SetActive(true);
        recorder->SetEnabled(true);
        EXPECT_EQ(Calls.Take(), c.WhenBothOn);
        Object::DestroyImmediate(object);
        // Throws away the lines from destroying the object, so the next case starts with an empty
        // log.
        Calls.Take();
    }
}

// The end of the inner batch wakes nothing; all waits for the outer one. "hidden" is inactive by
// then, so it gets no hooks at all.
TEST_F(LifecycleTest, BatchWakesEverythingInCreationOrderBeforeAnyStart) {
    {
        AwakeBatch batch;
        Recorder* a = MakeRecorded("a");
        MakeRecorded("b", a->GetTransform());
        Recorder* hidden = MakeRecorded("hidden");
        hidden->GetGameObject()->SetActive(false);
        {
            AwakeBatch inner;
            MakeRecorded("c");
        }
        EXPECT_TRUE(Calls.Lines.empty()) << "nothing wakes before the outermost batch ends";
    }
    EXPECT_EQ(Calls.Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));

    // Every Start runs before the first Update, and every Update before the first LateUpdate.
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                                   "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                   "c.LateUpdate"}))
        << "Start runs once";
}

// The new object does not queue up behind "later". It wakes inside the maker's Awake, so its two
// lines fall between the maker's Awake and OnEnable.
TEST_F(LifecycleTest, ObjectsMadeByAnAwakeOfTheBatchWakeAtOnce) {
    {
        AwakeBatch batch;
        Recorder* maker = MakeRecorded("maker");
        MakeRecorded("later");
        maker->Actions["Awake"] = [this](Recorder&) { MakeRecorded("made"); };
    }
    EXPECT_EQ(Calls.Take(), (Lines{"maker.Awake", "made.Awake", "made.OnEnable", "maker.OnEnable", "later.Awake",
                                   "later.OnEnable"}));
}

// OnDisable and OnEnable go only to behaviours whose effective state changes. "off" has its flag
// off and "hidden" is already inactive, so neither logs anything when the root goes off and on
// again.
TEST_F(LifecycleTest, DeactivatingAParentDisablesWhatWasActiveBelowIt) {
    Recorder* root = MakeRecorded("root");
    Recorder* child = MakeRecorded("child", root->GetTransform());
    Recorder* off = MakeRecorded("off", root->GetTransform(), false);
    Recorder* hiddenChild = MakeRecorded("hidden", child->GetTransform());
    hiddenChild->GetGameObject()->SetActive(false);
    Recorder* neverAwake = MakeRecorded("sleeper", hiddenChild->GetTransform());
    Calls.Take();

    root->GetGameObject()->SetActive(false);
    EXPECT_EQ(Calls.Take(), (Lines{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    // The child's own flag is untouched, which is how it comes back when the root is switched on.
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());

    root->GetGameObject()->SetActive(true);
    EXPECT_EQ(Calls.Take(), (Lines{"root.OnEnable", "child.OnEnable"}));

    // "hidden" woke before it was switched off, so it only gets OnEnable. "sleeper" was added
    // below an inactive object and wakes here for the first time.
    hiddenChild->GetGameObject()->SetActive(true);
    EXPECT_EQ(Calls.Take(), (Lines{"hidden.OnEnable", "sleeper.Awake", "sleeper.OnEnable"}));
    EXPECT_FALSE(off->IsActiveAndEnabled());
    EXPECT_TRUE(neverAwake->IsActiveAndEnabled());
}

// A change of parent works like a change of activation: the item's own flag stays on, but the
// state it takes from its parents goes off and, as a root again, back on.
TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisables) {
    Recorder* shelf = MakeRecorded("shelf");
    shelf->GetGameObject()->SetActive(false);
    Recorder* item = MakeRecorded("item");
    Calls.Take();
    item->GetTransform()->SetParent(shelf->GetTransform());
    EXPECT_EQ(Calls.Take(), Lines{"item.OnDisable"});
    item->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(Calls.Take(), Lines{"item.OnEnable"});
}

// A disabled behaviour on an active object still wakes. Its Start is held back through any number
// of frames until it is enabled, and then comes before its first Update.
TEST_F(LifecycleTest, StartWaitsUntilTheBehaviourIsFirstActiveAndEnabled) {
    Recorder* late = MakeRecorded("late", nullptr, false);
    RunFrames(2);
    EXPECT_EQ(Calls.Take(), Lines{"late.Awake"});
    late->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
    late->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), Lines{"late.OnDisable"}) << "no updates while disabled";
}

// The new behaviour wakes in the middle of the frame but must not update before its Start, so it
// misses both Update and LateUpdate of that frame.
TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Recorder* maker = MakeRecorded("maker");
    RunFrames(1);
    Calls.Take();
    maker->Actions["Update"] = [this](Recorder& self) {
        // Without this, each further Update would make another object.
        self.Actions.erase("Update");
        MakeRecorded("made");
    };
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"maker.Update", "made.Awake", "made.OnEnable", "maker.LateUpdate"}));
    RunFrames(1);
    EXPECT_EQ(Calls.Take(),
              (Lines{"made.Start", "maker.Update", "made.Update", "maker.LateUpdate", "made.LateUpdate"}));
}

// The whole tree is disabled first, parent before child, and only then does OnDestroy run in the
// same order. The handles of the inactive sleeper are cleared as well, although it gets no hook.
TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroysTheTree) {
    Recorder* parent = MakeRecorded("parent");
    Recorder* child = MakeRecorded("child", parent->GetTransform());
    GameObject* sleeper = GameObject::Create("sleeper", child->GetTransform());
    sleeper->SetActive(false);
    // Added to an inactive object, so Awake never runs on it.
    sleeper->AddComponent<Recorder>(Calls, "sleeper");
    Ref<GameObject> parentRef = parent->GetGameObject();
    Ref<Recorder> childRef = child;
    Ref<GameObject> sleeperRef = sleeper;
    RunFrames(1);
    Calls.Take();

    parent->Actions["Update"] = [](Recorder& self) { Object::Destroy(self.GetGameObject()); };
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                                   "parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}))
        << "still alive for the rest of the frame; the never-awoken sleeper gets no OnDestroy";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(sleeperRef);
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
    RunFrames(1);
    EXPECT_TRUE(Calls.Take().empty());
}

// 29 frames of 1/60 s make 0.483 s. The 60 frames at scale 0 add nothing, and two more bring the
// total to 31/60, about 0.517 s, past the 0.5 s delay.
TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> timed = GameObject::Create("timed");
    Object::Destroy(timed.Get(), 0.5f);
    RunFrames(29);
    EXPECT_TRUE(timed) << "0.483 s passed";
    Time::SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_TRUE(timed) << "a stopped clock holds the delay";
    Time::SetTimeScale(1.0f);
    RunFrames(2);
    EXPECT_FALSE(timed);
}

TEST_F(LifecycleTest, DestroyImmediateOfOneComponentLeavesTheRest) {
    Recorder* first = MakeRecorded("first");
    GameObject* object = first->GetGameObject();
    auto* second = object->AddComponent<Recorder>(Calls, "second");
    Calls.Take();
    Ref<Recorder> firstRef = first;

    Object::DestroyImmediate(first);
    EXPECT_EQ(Calls.Take(), (Lines{"first.OnDisable", "first.OnDestroy"}));
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(object->GetComponent<Recorder>(), second);
    // The Transform counts as a component, so it and "second" make two.
    EXPECT_EQ(object->ComponentCount(), 2u);
    EXPECT_FALSE(object->IsDestroyed());
}

// Both ways of destroying are refused, each with one log line. The frame runs first so that a
// queued destruction would have shown its effect.
TEST_F(LifecycleTest, TransformCannotBeDestroyedOnItsOwn) {
    GameObject* object = GameObject::Create("kept");
    LogCapture capture;
    Object::DestroyImmediate(object->GetTransform());
    Object::Destroy(object->GetTransform());
    RunFrames(1);
    EXPECT_EQ(capture.Count("Transform"), 2u);
    EXPECT_FALSE(object->IsDestroyed());
    EXPECT_NE(object->GetTransform(), nullptr);
}

// Destruction takes place inside the Update call, so OnDisable and OnDestroy are logged before the
// walk goes on. The first object gets no LateUpdate, and the second must not be skipped in the
// same frame.
TEST_F(LifecycleTest, HookThatDestroysItsOwnObjectMidWalkLeavesTheOthersRunning) {
    Recorder* first = MakeRecorded("first");
    MakeRecorded("second");
    RunFrames(1);
    Calls.Take();
    first->Actions["Update"] = [](Recorder& self) { Object::DestroyImmediate(self.GetGameObject()); };
    RunFrames(2);
    EXPECT_EQ(Calls.Take(), (Lines{"first.Update", "first.OnDisable", "first.OnDestroy", "second.Update",
                                   "second.LateUpdate", "second.Update", "second.LateUpdate"}));
}

// The victim is already disabled when OnDestroy runs, so switching the flag off logs nothing and
// switching it on logs OnEnable. Even so, the walk that is under way must not give it an Update.
TEST_F(LifecycleTest, ADestroyedBehaviourNeverUpdatesEvenIfAHookReEnabledIt) {
    Recorder* killer = MakeRecorded("killer");
    Recorder* victim = MakeRecorded("victim");
    RunFrames(1);
    Calls.Take();
    victim->Actions["OnDestroy"] = [](Recorder& self) {
        self.SetEnabled(false);
        self.SetEnabled(true);
    };
    killer->Actions["Update"] = [victim](Recorder& self) {
        // The action holds a plain pointer to the victim, so it must not run again in a later
        // frame.
        self.Actions.erase("Update");
        Object::DestroyImmediate(victim->GetGameObject());
    };
    RunFrames(1);
    EXPECT_EQ(Calls.Take(), (Lines{"killer.Update", "victim.OnDisable", "victim.OnDestroy", "victim.OnEnable",
                                   "killer.LateUpdate"}));
}

// The recorder logs a hook before it runs the action, so the lines for b follow a.OnDestroy.
// Adding a component to an object that is being destroyed gives null and a warning.
TEST_F(LifecycleTest, OnDestroyMayDestroyOthersAndAddNothingToTheDyingObject) {
    Recorder* a = MakeRecorded("a");
    Recorder* b = MakeRecorded("b");
    Ref<Recorder> bRef = b;
    CallLog spare;
    a->Actions["OnDestroy"] = [b, &spare](Recorder& self) {
        Object::DestroyImmediate(b->GetGameObject());
        EXPECT_EQ(self.GetGameObject()->AddComponent<Recorder>(spare, "late"), nullptr);
    };
    Calls.Take();
    LogCapture capture;
    Object::DestroyImmediate(a->GetGameObject());
    EXPECT_EQ(Calls.Take(), (Lines{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_TRUE(capture.Contains("not added", LogLevel::Warning));
}

// Ids keep growing across a Reset, so an id remembered from before cannot match a newer object.
// The Transform has an id of its own, hence the comparison with the larger of the two.
TEST_F(LifecycleTest, InstanceIdsAreNeverHandedOutTwice) {
    GameObject* first = GameObject::Create("a");
    const uint64_t firstId = first->InstanceId();
    const uint64_t transformId = first->GetTransform()->InstanceId();
    EXPECT_NE(firstId, transformId);
    Engine::Reset();
    GameObject* second = GameObject::Create("b");
    EXPECT_GT(second->InstanceId(), std::max(firstId, transformId));
}

// A handle converts to a handle of a base type and still compares equal, since both point at the
// same object. After destruction every handle reads null, so even handles to two different
// components become equal.
TEST_F(LifecycleTest, HandlesConvertAndCompareByWhatTheyPointAt) {
    Recorder* recorder = MakeRecorded("r");
    Ref<Recorder> exact = recorder;
    Ref<Behaviour> base = exact;
    Ref<Component> other = recorder->GetTransform();
    EXPECT_TRUE(base == exact);
    EXPECT_FALSE(other == exact);
    EXPECT_EQ(base.Get(), static_cast<Behaviour*>(recorder));
    Object::DestroyImmediate(recorder->GetGameObject());
    EXPECT_TRUE(base == nullptr);
    EXPECT_TRUE(other == exact) << "both read null now";
    // A handle made from the old pointer reads null from the start, so it does not bring a
    // destroyed object back.
    Ref<Recorder> fromDestroyed = recorder;  // the memory lives on until the end of the frame
    EXPECT_FALSE(fromDestroyed);
}

// Having woken once is not enough: "sleeper" woke before it was switched off and still gets no
// Pause. "parked" has no recorder and only checks that such an object does no harm.
TEST_F(LifecycleTest, ApplicationPauseReachesAwokenBehaviours) {
    MakeRecorded("awake");
    Recorder* sleeper = MakeRecorded("sleeper");
    sleeper->GetGameObject()->SetActive(false);
    GameObject::Create("parked")->SetActive(false);
    Calls.Take();
    Engine::SendApplicationPause(true);
    EXPECT_EQ(Calls.Take(), Lines{"awake.Pause"});
}

}  // namespace
}  // namespace qv::coretest
