/*
 * Checks which Enter, Stay and Exit events a trigger and its visitor receive, and that a trigger
 * leaves the visitor's motion alone. Each scenario function builds its own world, steps it,
 * records the events after every step and returns them as one folded string. The parameterized
 * test runs the function and compares that string with the expected one. TwoSidedLog reads every
 * pair from both ends, so a scenario passes only if both colliders were told the same.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;

// Run takes no arguments and shares no state, so scenarios can run in any order. Name becomes the
// suffix of the test name, which GoogleTest requires to be unique and made of letters, digits or
// underscores.
struct TriggerScenario {
    const char* Name;
    std::function<std::string()> Run;
    const char* Expected;
};

class TriggerSequenceTest : public ::testing::TestWithParam<TriggerScenario> {};

TEST_P(TriggerSequenceTest, ReceiverSeesThisSequence) { EXPECT_EQ(GetParam().Run(), GetParam().Expected); }

// Records both directions and insists they agree, returning one of them.
struct TwoSidedLog {
    PhaseLog SelfView;
    PhaseLog OtherView;
    // Call once after each Step. The expected strings hold a single Enter, which fits only if the
    // world's list covers the latest step alone.
    void Record(const PhysicsWorld& world, ColliderId self, ColliderId other) {
        RecordTriggers(world, self, other, SelfView);
        RecordTriggers(world, other, self, OtherView);
    }
    // Both views get the label, otherwise they would differ even when their events agree.
    void Mark(const std::string& label) {
        SelfView.Mark(label);
        OtherView.Mark(label);
    }
    std::string Folded() const {
        const std::string a = SelfView.Folded();
        const std::string b = OtherView.Folded();
        // When the views differ, the joined text matches no expected string, so the test fails and
        // shows both. This also covers scenarios that expect "": if only the other side heard
        // Enter, the result is " | other side: Enter".
        return a == b ? a : a + " | other side: " + b;
    }
};

ColliderId AddTriggerBox(PhysicsWorld& world, Vector3 center, Vector3 size, int layer = 0) {
    return AddStaticBox(world, center, size, {}, layer, true);
}

// A ball flying (no gravity) at 5 units/s through a unit trigger box: in, inside, out.
std::string DynamicBallThroughTrigger() {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    const ColliderId trigger = AddTriggerBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f);
    world.SetVelocity(ball.Body, {5.0f, 0.0f, 0.0f});
    TwoSidedLog log;
    // The ball moves 0.1 a step. The box spans x 1.5 to 2.5, so with radius 0.25 they overlap
    // while the centre is between about 1.25 and 2.75, roughly steps 13 to 27. Sixty steps end
    // near x = 6, well past the Exit.
    for (int i = 0; i < 60; ++i) {
        world.Step(DT);
        log.Record(world, ball.Collider, trigger);
    }
    return log.Folded();
}

// Kinematic bodies do get trigger events.
std::string KinematicBallMovedThrough() {
    PhysicsWorld world;
    const ColliderId trigger = AddTriggerBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    BodyDesc body;
    body.IsKinematic = true;
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f, {}, body);
    TwoSidedLog log;
    // Starts at 1 so that the first target already moves the ball. The targets run from 0.1 to 4.0
    // and the overlap ends near 2.75. Gravity can stay on, since a kinematic body goes only where
    // it is moved.
    for (int i = 1; i <= 40; ++i) {
        world.MovePosition(ball.Body, {0.1f * static_cast<float>(i), 0.0f, 0.0f});
        world.Step(DT);
        log.Record(world, ball.Collider, trigger);
    }
    return log.Folded();
}

// Two things that cannot move say nothing to each other.
std::string StaticColliderInStaticTrigger() {
    PhysicsWorld world;
    const ColliderId trigger = AddTriggerBox(world, Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    // The box lies wholly inside the trigger for all ten steps, so the empty log comes from the
    // pairing rule and not from distance.
    const ColliderId box = AddStaticBox(world, Vector3::Zero(), {0.5f, 0.5f, 0.5f});
    TwoSidedLog log;
    for (int i = 0; i < 10; ++i) {
        world.Step(DT);
        log.Record(world, box, trigger);
    }
    return log.Folded();
}

// Switching kinematic inside a trigger re-fires Enter, each way.
std::string KinematicToggleInsideTrigger() {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    const ColliderId trigger = AddTriggerBox(world, Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f);
    TwoSidedLog log;
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(DT);
            log.Record(world, ball.Collider, trigger);
        }
    };
    // Three steps are the fewest that give "Enter Stay+": one Enter and two Stays to fold. Without
    // gravity the ball stays at the origin, so each later Enter comes from the switch and not from
    // movement. No Exit is expected before it.
    steps(3);
    log.Mark("kinematic");
    world.SetKinematic(ball.Body, true);
    steps(3);
    log.Mark("dynamic");
    world.SetKinematic(ball.Body, false);
    steps(3);
    return log.Folded();
}

// A sleeping body still enters and leaves, but is not told that it stays.
std::string SleepingBallInTrigger() {
    PhysicsWorld world;
    const ColliderId trigger = AddTriggerBox(world, Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f);
    // Put to sleep before the first step, so even the Enter is reported for a sleeping body. Sleep
    // also holds it at the origin although gravity is on.
    world.Sleep(ball.Body);
    TwoSidedLog log;
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(DT);
            log.Record(world, ball.Collider, trigger);
        }
    };
    // Five steps yield a lone "Enter"; an awake ball would add "Stay+" here.
    steps(5);
    log.Mark("teleported out");
    // A pose change does not wake the body, so the Exit too reaches it asleep. The two steps after
    // that must stay silent.
    world.SetBodyPose(ball.Body, {5.0f, 0.0f, 0.0f}, Quaternion::Identity());
    steps(3);
    return log.Folded();
}

// Switching the trigger off with the ball still inside counts as leaving: the next step reports
// one Exit and the two after it nothing.
std::string TriggerDisabled() {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    const ColliderId trigger = AddTriggerBox(world, Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f);
    TwoSidedLog log;
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(DT);
            log.Record(world, ball.Collider, trigger);
        }
    };
    steps(3);
    log.Mark("disabled");
    world.SetColliderEnabled(trigger, false);
    steps(3);
    return log.Folded();
}

// A trigger carried by a kinematic body over static geometry: the carried trigger hears of it.
std::string MovingTriggerOverStaticBox() {
    PhysicsWorld world;
    const ColliderId box = AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // The trigger is assembled by hand because AddBall has no trigger option. Its kinematic body
    // is what sets this pair apart from two static colliders, which stay silent.
    BodyDesc bodyDesc;
    bodyDesc.IsKinematic = true;
    const BodyId body = world.CreateBody(bodyDesc);
    ColliderDesc desc;
    desc.Shape.Type = EColliderShape::Sphere;
    desc.Shape.Radius = 0.25f;
    desc.IsTrigger = true;
    desc.Body = body;
    const ColliderId trigger = world.CreateCollider(desc);
    TwoSidedLog log;
    // The box spans x 1.75 to 2.25, so the sphere overlaps it from about 1.5 to 2.5 and is clear
    // again well before the last target, 4.0.
    for (int i = 1; i <= 40; ++i) {
        world.MovePosition(body, {0.1f * static_cast<float>(i), 0.0f, 0.0f});
        world.Step(DT);
        log.Record(world, trigger, box);
    }
    return log.Folded();
}

// The layer matrix applies to triggers too.
std::string LayersThatDoNotCollide() {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    world.SetLayersCollide(8, 9, false);
    const ColliderId trigger = AddTriggerBox(world, Vector3::Zero(), {2.0f, 2.0f, 2.0f}, 9);
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f);
    // AddBall takes no layer, so it is set afterwards, but before the first Step; otherwise the
    // overlapping pair could report an Enter under the ball's default layer.
    world.SetColliderLayer(ball.Collider, 8);
    TwoSidedLog log;
    for (int i = 0; i < 5; ++i) {
        world.Step(DT);
        log.Record(world, ball.Collider, trigger);
    }
    return log.Folded();
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, TriggerSequenceTest,
    ::testing::Values(TriggerScenario{"DynamicBallThroughTrigger", DynamicBallThroughTrigger, "Enter Stay+ Exit"},
                      TriggerScenario{"KinematicBallMovedThrough", KinematicBallMovedThrough, "Enter Stay+ Exit"},
                      TriggerScenario{"StaticColliderInStaticTrigger", StaticColliderInStaticTrigger, ""},
                      TriggerScenario{"KinematicToggleInsideTrigger", KinematicToggleInsideTrigger,
                                      "Enter Stay+ [kinematic] Enter Stay+ [dynamic] Enter Stay+"},
                      TriggerScenario{"SleepingBallInTrigger", SleepingBallInTrigger, "Enter [teleported out] Exit"},
                      TriggerScenario{"TriggerDisabled", TriggerDisabled, "Enter Stay+ [disabled] Exit"},
                      TriggerScenario{"MovingTriggerOverStaticBox", MovingTriggerOverStaticBox, "Enter Stay+ Exit"},
                      TriggerScenario{"LayersThatDoNotCollide", LayersThatDoNotCollide, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A trigger is passed through: it neither stops nor turns the ball.
TEST(PhysicsTriggerEvents, TriggersDoNotPushBodies) {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 0, true);
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f);
    world.SetVelocity(ball.Body, {5.0f, 0.0f, 0.0f});
    // At 0.1 units a step, 60 steps carry the ball to about x = 6. A solid box would have stopped
    // it near 1.25, so passing 5 shows that it went through.
    for (int i = 0; i < 60; ++i) world.Step(DT);
    EXPECT_FLOAT_EQ(world.Velocity(ball.Body).x, 5.0f);
    EXPECT_GT(world.BodyPosition(ball.Body).x, 5.0f);
}

}  // namespace
}  // namespace qv
