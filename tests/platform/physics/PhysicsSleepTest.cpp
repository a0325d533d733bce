#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;

// A ball lying on the ground with nothing moving it is still from its first step: SLEEP_TIME (0.4 s)
// is 20 steps of 0.02 s, so it is awake after 18 steps and asleep after 22.
TEST(PhysicsSleep, StillBodyFallsAsleepAfterSleepTime) {
    PhysicsWorld world;
    AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    const Ball ball = AddBall(world, {0.0f, 0.25f, 0.0f}, 0.25f);
    for (int i = 0; i < 18; ++i) world.Step(DT);
    EXPECT_FALSE(world.IsSleeping(ball.Body));
    for (int i = 0; i < 4; ++i) world.Step(DT);
    EXPECT_TRUE(world.IsSleeping(ball.Body));
}

// A ball rolling at 0.5 units/s is well above the sleep energy (0.5 * 0.25 + spin > 0.005).
TEST(PhysicsSleep, MovingBodyStaysAwake) {
    PhysicsWorld world;
    AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, Material(0.0f, 0.0f));
    BodyDesc body;
    body.AngularDrag = 0.0f;
    const Ball ball = AddBall(world, {0.0f, 0.25f, 0.0f}, 0.25f, Material(0.0f, 0.0f), body);
    world.SetVelocity(ball.Body, {0.5f, 0.0f, 0.0f});
    for (int i = 0; i < 100; ++i) world.Step(DT);
    EXPECT_FALSE(world.IsSleeping(ball.Body));
    EXPECT_NEAR(world.Velocity(ball.Body).x, 0.5f, 1e-3f);
}

TEST(PhysicsSleep, SleepZeroesVelocitiesAndHoldsTheBody) {
    PhysicsWorld world;
    const Ball ball = AddBall(world, {0.0f, 5.0f, 0.0f}, 0.25f);
    world.SetVelocity(ball.Body, {1.0f, 2.0f, 3.0f});
    world.SetAngularVelocity(ball.Body, {0.0f, 4.0f, 0.0f});
    world.Sleep(ball.Body);
    EXPECT_TRUE(world.IsSleeping(ball.Body));
    EXPECT_EQ(world.Velocity(ball.Body).SqrMagnitude(), 0.0f);
    EXPECT_EQ(world.AngularVelocity(ball.Body).SqrMagnitude(), 0.0f);
    for (int i = 0; i < 10; ++i) world.Step(DT);
    EXPECT_EQ(world.BodyPosition(ball.Body).y, 5.0f) << "a sleeping body does not fall";
}

struct WakeCase {
    const char* Name;
    std::function<void(PhysicsWorld&, BodyId)> Act;
    bool StillAsleep;
};

class SleepWakeTest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(SleepWakeTest, WhatWakesASleepingBody) {
    PhysicsWorld world;
    const Ball ball = AddBall(world, {0.0f, 5.0f, 0.0f}, 0.25f);
    world.Sleep(ball.Body);
    GetParam().Act(world, ball.Body);
    EXPECT_EQ(world.IsSleeping(ball.Body), GetParam().StillAsleep);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SleepWakeTest,
    ::testing::Values(
        WakeCase{"ZeroVelocity", [](PhysicsWorld& w, BodyId b) { w.SetVelocity(b, Vector3::Zero()); }, true},
        WakeCase{"NonZeroVelocity", [](PhysicsWorld& w, BodyId b) { w.SetVelocity(b, {0.0f, 0.0f, 0.01f}); }, false},
        WakeCase{"NonZeroAngularVelocity", [](PhysicsWorld& w, BodyId b) { w.SetAngularVelocity(b, {1.0f, 0.0f, 0.0f}); }, false},
        WakeCase{"Force", [](PhysicsWorld& w, BodyId b) { w.AddForce(b, {1.0f, 0.0f, 0.0f}); }, false},
        WakeCase{"ZeroForce", [](PhysicsWorld& w, BodyId b) { w.AddForce(b, Vector3::Zero()); }, true},
        WakeCase{"KinematicOn", [](PhysicsWorld& w, BodyId b) { w.SetKinematic(b, true); }, true},
        WakeCase{"KinematicOnAndOff", [](PhysicsWorld& w, BodyId b) { w.SetKinematic(b, true); w.SetKinematic(b, false); }, true},
        WakeCase{"Teleport", [](PhysicsWorld& w, BodyId b) { w.SetBodyPose(b, {1.0f, 2.0f, 3.0f}, Quaternion::Identity()); }, true},
        WakeCase{"MovePosition", [](PhysicsWorld& w, BodyId b) { w.MovePosition(b, {1.0f, 2.0f, 3.0f}); }, false},
        WakeCase{"WakeUp", [](PhysicsWorld& w, BodyId b) { w.WakeUp(b); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// An awake body also keeps its flag when made kinematic and back.
TEST(PhysicsSleep, SwitchingKinematicKeepsAnAwakeBodyAwake) {
    PhysicsWorld world;
    const Ball ball = AddBall(world, {0.0f, 5.0f, 0.0f}, 0.25f);
    world.SetKinematic(ball.Body, true);
    EXPECT_FALSE(world.IsSleeping(ball.Body));
    world.SetKinematic(ball.Body, false);
    EXPECT_FALSE(world.IsSleeping(ball.Body));
}

// Bullet recomputes a kinematic body's velocity from its motion; the game reads back what it set.
// A kinematic body is not moved by its velocity either: only MovePosition and poses move it.
TEST(PhysicsSleep, KinematicBodyKeepsTheVelocitySetOnIt) {
    PhysicsWorld world;
    BodyDesc body;
    body.IsKinematic = true;
    const Ball ball = AddBall(world, {0.0f, 1.0f, 0.0f}, 0.25f, {}, body);
    world.SetVelocity(ball.Body, {2.0f, 0.0f, -1.0f});
    for (int i = 0; i < 10; ++i) {
        world.MovePosition(ball.Body, {0.1f * static_cast<float>(i), 1.0f, 0.0f});
        world.Step(DT);
    }
    EXPECT_EQ(world.Velocity(ball.Body).x, 2.0f);
    EXPECT_EQ(world.Velocity(ball.Body).z, -1.0f);
    EXPECT_EQ(world.BodyPosition(ball.Body).x, 0.1f * 9.0f);
    EXPECT_EQ(world.BodyPosition(ball.Body).y, 1.0f);
}

// A sleeping ball struck by a moving one wakes and moves off.
TEST(PhysicsSleep, SleepingBodyWakesWhenStruck) {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    const Ball target = AddBall(world, {2.0f, 0.0f, 0.0f}, 0.25f, Material(0.0f, 0.5f));
    world.Sleep(target.Body);
    const Ball striker = AddBall(world, {0.0f, 0.0f, 0.0f}, 0.25f, Material(0.0f, 0.5f));
    world.SetVelocity(striker.Body, {5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 25; ++i) world.Step(DT);
    EXPECT_FALSE(world.IsSleeping(target.Body));
    EXPECT_GT(world.Velocity(target.Body).x, 1.0f);
}

// Mass-scaled modes divide by the mass; Force and Acceleration act over the step, the others at once.
TEST(PhysicsSleep, AddForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode Mode;
        float ExpectedVx;  // mass 2, push 10 along x, one step of 0.02, no gravity
    };
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * DT},
                          {ForceMode::Acceleration, 10.0f * DT},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        BodyDesc body;
        body.Mass = 2.0f;
        body.UseGravity = false;
        const Ball ball = AddBall(world, Vector3::Zero(), 0.25f, {}, body);
        world.AddForce(ball.Body, {10.0f, 0.0f, 0.0f}, c.Mode);
        world.Step(DT);
        EXPECT_FLOAT_EQ(world.Velocity(ball.Body).x, c.ExpectedVx) << static_cast<int>(c.Mode);
        world.Step(DT);
        EXPECT_FLOAT_EQ(world.Velocity(ball.Body).x, c.ExpectedVx) << "forces last one step only";
    }
}

}  // namespace
}  // namespace qv
