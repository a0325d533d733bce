#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;

struct EventScenario {
    const char* Name;
    std::function<std::string()> Run;  // the receiver's folded phase sequence
    const char* Expected;
};

class ContactSequenceTest : public ::testing::TestWithParam<EventScenario> {};

TEST_P(ContactSequenceTest, ReceiverSeesThisSequence) { EXPECT_EQ(GetParam().Run(), GetParam().Expected); }

void StepAndRecord(PhysicsWorld& world, int steps, ColliderId self, ColliderId other, PhaseLog& log) {
    for (int i = 0; i < steps; ++i) {
        world.Step(DT);
        RecordContacts(world, self, other, log);
    }
}

// Dropped without bounciness, the ball touches, stays until it sleeps (nothing is said while it
// sleeps), and when woken the pair is still the same touch: Stay, not a new Enter.
std::string DropUntilAsleepThenWake() {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const Ball ball = AddBall(world, {0.0f, 1.0f, 0.0f}, 0.25f);
    PhaseLog log;
    for (int i = 0; i < 100 && !world.IsSleeping(ball.Body); ++i) {
        world.Step(DT);
        RecordContacts(world, ball.Collider, ground, log);
    }
    log.Mark("asleep");
    StepAndRecord(world, 20, ball.Collider, ground, log);
    log.Mark("woken");
    world.SetVelocity(ball.Body, {1.0f, 0.0f, 0.0f});
    StepAndRecord(world, 5, ball.Collider, ground, log);
    return log.Folded();
}

// Rolling off the edge of a platform: the touch ends with Exit, then nothing while it falls.
std::string RollOffEdge() {
    PhysicsWorld world;
    const ColliderId platform = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    const Ball ball = AddBall(world, {0.0f, 0.25f, 0.0f}, 0.25f);
    PhaseLog log;
    StepAndRecord(world, 3, ball.Collider, platform, log);
    world.SetVelocity(ball.Body, {3.0f, 0.0f, 0.0f});
    StepAndRecord(world, 60, ball.Collider, platform, log);
    return log.Folded();
}

// A fully bouncy ball dropped 1.25 meets the ground every 2 sqrt(2 * 1.25 / 9.81) = 1.01 s, at 0.5 s
// and 1.5 s in 1.7 s; each meeting lasts the one step in which the solver turns it round.
std::string BounceTwice() {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, Material(0.0f, 1.0f));
    const Ball ball = AddBall(world, {0.0f, 1.5f, 0.0f}, 0.25f, Material(0.0f, 1.0f));
    PhaseLog log;
    StepAndRecord(world, 85, ball.Collider, ground, log);
    return log.Folded();
}

// Kinematic bodies get no collision events against static geometry.
std::string KinematicOnStaticGround() {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    BodyDesc body;
    body.IsKinematic = true;
    const Ball ball = AddBall(world, {0.0f, 0.24f, 0.0f}, 0.25f, {}, body);
    PhaseLog log;
    for (int i = 0; i < 30; ++i) {
        world.MovePosition(ball.Body, {0.05f * static_cast<float>(i), 0.24f, 0.0f});
        world.Step(DT);
        RecordContacts(world, ball.Collider, ground, log);
    }
    return log.Folded();
}

// A kinematic box pushed into a dynamic ball does make contact, and keeps it while it pushes.
std::string KinematicPusherIntoBall() {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    BodyDesc pusherDesc;
    pusherDesc.IsKinematic = true;
    pusherDesc.Position = {-1.0f, 0.0f, 0.0f};
    const BodyId pusher = world.CreateBody(pusherDesc);
    ColliderDesc box;
    box.Shape.Type = EColliderShape::Box;
    box.Shape.Size = {0.5f, 0.5f, 0.5f};
    box.Body = pusher;
    const ColliderId pusherBox = world.CreateCollider(box);
    const Ball ball = AddBall(world, Vector3::Zero(), 0.25f, Material(0.6f, 0.0f));
    PhaseLog log;
    for (int i = 1; i <= 40; ++i) {
        world.MovePosition(pusher, {-1.0f + 0.04f * static_cast<float>(i), 0.0f, 0.0f});
        world.Step(DT);
        RecordContacts(world, ball.Collider, pusherBox, log);
    }
    return log.Folded();
}

// Switching the kinematic flag starts the body's pairs over: back to dynamic, the touch that never
// stopped is a new Enter, as the game expects. While kinematic, nothing is said.
std::string KinematicToggleRefiresEnter() {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const Ball ball = AddBall(world, {0.0f, 0.25f, 0.0f}, 0.25f);
    PhaseLog log;
    StepAndRecord(world, 5, ball.Collider, ground, log);
    log.Mark("kinematic");
    world.SetKinematic(ball.Body, true);
    StepAndRecord(world, 5, ball.Collider, ground, log);
    log.Mark("dynamic");
    world.SetKinematic(ball.Body, false);
    StepAndRecord(world, 5, ball.Collider, ground, log);
    log.Mark("kinematic and back at once");
    world.SetKinematic(ball.Body, true);
    world.SetKinematic(ball.Body, false);
    StepAndRecord(world, 5, ball.Collider, ground, log);
    return log.Folded();
}

// A disabled collider ends its touches with Exit at the next step.
std::string GroundDisabled() {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const Ball ball = AddBall(world, {0.0f, 0.25f, 0.0f}, 0.25f);
    PhaseLog log;
    StepAndRecord(world, 5, ball.Collider, ground, log);
    log.Mark("disabled");
    world.SetColliderEnabled(ground, false);
    StepAndRecord(world, 5, ball.Collider, ground, log);
    return log.Folded();
}

// Layers that do not collide neither touch nor tell: the ball falls through.
std::string LayersThatDoNotCollide() {
    PhysicsWorld world;
    world.SetLayersCollide(8, 9, false);
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, {}, 9);
    const Ball ball = AddBall(world, {0.0f, 0.5f, 0.0f}, 0.25f);
    world.SetColliderLayer(ball.Collider, 8);
    PhaseLog log;
    StepAndRecord(world, 30, ball.Collider, ground, log);
    if (world.BodyPosition(ball.Body).y > 0.0f) log.Mark("held up");
    return log.Folded();
}

// The ball's stroke as the game drives it: it lands and touches, is made kinematic to roll on its own
// (nothing is said while kinematic on static ground), is moved along and put to sleep, then launched
// again. Leaving the ground it still touches in the launch step (Enter, then Exit when apart): the
// game ignores contacts in the first 0.1 s after a launch for this reason. It then lands again.
std::string BallStrokeCycle() {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    const Ball ball = AddBall(world, {0.0f, 0.6f, 0.0f}, 0.25f);
    PhaseLog log;
    StepAndRecord(world, 20, ball.Collider, ground, log);
    log.Mark("rolling");
    world.SetKinematic(ball.Body, true);
    for (int i = 1; i <= 10; ++i) {
        world.MovePosition(ball.Body, {0.05f * static_cast<float>(i), 0.25f, 0.0f});
        world.SetVelocity(ball.Body, {2.5f, 0.0f, 0.0f});
        world.Step(DT);
        RecordContacts(world, ball.Collider, ground, log);
    }
    log.Mark("rest");
    world.Sleep(ball.Body);
    StepAndRecord(world, 5, ball.Collider, ground, log);
    log.Mark("launch");
    world.WakeUp(ball.Body);
    world.SetKinematic(ball.Body, false);
    world.SetVelocity(ball.Body, {1.0f, 3.0f, 0.0f});
    StepAndRecord(world, 50, ball.Collider, ground, log);
    return log.Folded();
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ContactSequenceTest,
    ::testing::Values(
        EventScenario{"DropUntilAsleepThenWake", DropUntilAsleepThenWake, "Enter Stay+ [asleep] [woken] Stay+"},
        EventScenario{"RollOffEdge", RollOffEdge, "Enter Stay+ Exit"},
        EventScenario{"BounceTwice", BounceTwice, "Enter Exit Enter Exit"},
        EventScenario{"KinematicOnStaticGround", KinematicOnStaticGround, ""},
        EventScenario{"KinematicPusherIntoBall", KinematicPusherIntoBall, "Enter Stay+"},
        EventScenario{"KinematicToggleRefiresEnter", KinematicToggleRefiresEnter,
                      "Enter Stay+ [kinematic] [dynamic] Enter Stay+ [kinematic and back at once] Enter Stay+"},
        EventScenario{"GroundDisabled", GroundDisabled, "Enter Stay+ [disabled] Exit"},
        EventScenario{"LayersThatDoNotCollide", LayersThatDoNotCollide, ""},
        EventScenario{"BallStrokeCycle", BallStrokeCycle,
                      "Enter Stay+ [rolling] [rest] [launch] Enter Exit Enter Stay+"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each side of a pair hears of it in the same step: the ground's view mirrors the ball's, with the
// normal turned round (towards the receiver) and the relative velocity negated.
TEST(PhysicsContactEvents, BothSidesHearWithNormalsTowardsThemselves) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const Ball ball = AddBall(world, {0.5f, 1.0f, -0.5f}, 0.25f);
    const ContactEvent* forBall = nullptr;
    const ContactEvent* forGround = nullptr;
    for (int i = 0; i < 60 && forBall == nullptr; ++i) {
        world.Step(DT);
        for (const ContactEvent& e : world.ContactEvents()) {
            if (e.Self == ball.Collider && e.Other == ground) forBall = &e;
            if (e.Self == ground && e.Other == ball.Collider) forGround = &e;
        }
    }
    ASSERT_NE(forBall, nullptr);
    ASSERT_NE(forGround, nullptr);
    EXPECT_EQ(forBall->Phase, EContactPhase::Enter);
    EXPECT_EQ(forGround->Phase, EContactPhase::Enter);
    ASSERT_FALSE(forBall->Points.empty());
    ASSERT_EQ(forBall->Points.size(), forGround->Points.size());
    for (const ContactPointRecord& p : forBall->Points) {
        EXPECT_NEAR(p.Normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(p.Point.x, 0.5f, 1e-3f);
        EXPECT_NEAR(p.Point.y, 0.0f, 0.03f);
        EXPECT_NEAR(p.Point.z, -0.5f, 1e-3f);
        EXPECT_EQ(p.ThisCollider, ball.Collider);
        EXPECT_EQ(p.OtherCollider, ground);
    }
    EXPECT_NEAR(forGround->Points.front().Normal.y, -1.0f, 1e-3f);
    // The ball fell 0.75 before touching: sqrt(2 * 9.81 * 0.75) = 3.8 units/s downwards, so the
    // ground moves up at 3.8 relative to the ball.
    EXPECT_NEAR(forBall->RelativeVelocity.y, 3.8f, 0.25f);
    EXPECT_NEAR(forGround->RelativeVelocity.y, -forBall->RelativeVelocity.y, 1e-5f);
    EXPECT_TRUE(forGround->Points.front().ThisCollider == ground);
}

// A destroyed collider's pairs vanish without an Exit (there would be no one to name).
TEST(PhysicsContactEvents, DestroyedColliderLeavesWithoutExit) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const Ball ball = AddBall(world, {0.0f, 0.25f, 0.0f}, 0.25f);
    for (int i = 0; i < 3; ++i) world.Step(DT);
    world.DestroyCollider(ground);
    world.Step(DT);
    for (const ContactEvent& e : world.ContactEvents()) {
        EXPECT_NE(e.Other, ground);
        EXPECT_NE(e.Self, ground);
    }
    EXPECT_TRUE(world.HasBody(ball.Body));
}

}  // namespace
}  // namespace qv
