#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;
using C = PhysicMaterialCombine;

struct BounceCase {
    float BallBounce;
    C BallMode;
    float WallBounce;
    C WallMode;
    float Speed;
    float ExpectedSpeedAfter;  // along -x
};

class WallBounceTest : public ::testing::TestWithParam<BounceCase> {};

// A ball flies head-on (no gravity, no spin) at a wall. It leaves at e times its speed, e being the
// two bouncinesses combined by the stronger mode; below 2 units/s it does not bounce at all.
// The gap to the wall is 4.5 steps of flight, so the contact is first seen half a step deep and the
// bounce is the solver's restitution alone.
TEST_P(WallBounceTest, BallLeavesWallAtCombinedBounciness) {
    const BounceCase c = GetParam();
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    const float radius = 0.25f;
    const float gap = 4.5f * c.Speed * DT;
    AddStaticBox(world, {radius + gap + 0.5f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, Material(0.5f, c.WallBounce, C::Average, c.WallMode));
    BodyDesc body;
    body.AngularDrag = 0.0f;
    const Ball ball = AddBall(world, Vector3::Zero(), radius, Material(0.5f, c.BallBounce, C::Average, c.BallMode), body);
    world.SetVelocity(ball.Body, {c.Speed, 0.0f, 0.0f});
    for (int i = 0; i < 20; ++i) world.Step(DT);
    const Vector3 v = world.Velocity(ball.Body);
    EXPECT_NEAR(v.x, -c.ExpectedSpeedAfter, 0.01f + 0.005f * c.Speed);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, WallBounceTest,
    ::testing::Values(BounceCase{1.0f, C::Average, 1.0f, C::Average, 5.0f, 5.0f},
                      BounceCase{0.8f, C::Average, 0.2f, C::Average, 5.0f, 2.5f},   // (0.8 + 0.2) / 2
                      BounceCase{0.5f, C::Average, 0.0f, C::Average, 8.0f, 2.0f},   // 0.25 * 8
                      BounceCase{0.0f, C::Average, 0.0f, C::Average, 5.0f, 0.0f},
                      BounceCase{0.6f, C::Average, 0.6f, C::Average, 1.5f, 0.0f},   // under 2 units/s
                      BounceCase{1.0f, C::Average, 1.0f, C::Average, 2.5f, 2.5f},   // just over 2 units/s
                      BounceCase{0.2f, C::Maximum, 0.8f, C::Average, 5.0f, 4.0f},   // max wins: 0.8
                      BounceCase{0.2f, C::Minimum, 0.8f, C::Average, 5.0f, 1.0f},   // min: 0.2
                      BounceCase{0.5f, C::Average, 0.8f, C::Multiply, 5.0f, 2.0f},  // 0.5 * 0.8
                      BounceCase{0.5f, C::Minimum, 0.8f, C::Multiply, 5.0f, 2.0f},  // multiply over min
                      BounceCase{0.5f, C::Maximum, 0.8f, C::Multiply, 5.0f, 4.0f}));  // max over multiply

struct FrictionCase {
    float BoxFriction;
    C BoxMode;
    float GroundFriction;
    C GroundMode;
    float Expected;
};

class FrictionCombineTest : public ::testing::TestWithParam<FrictionCase> {};

// A box sliding on flat ground slows by mu g: from 5 units/s, after 0.4 s its speed is 5 - mu g 0.4.
// Neighbouring cases differ by at least 0.08 g 0.4 = 0.31, well above the 0.1 allowed for the solver.
TEST_P(FrictionCombineTest, SlidingBoxSlowsByCombinedFriction) {
    const FrictionCase c = GetParam();
    PhysicsWorld world;
    AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, Material(c.GroundFriction, 0.0f, c.GroundMode));
    BodyDesc body;
    body.Position = {0.0f, 0.25f, 0.0f};
    const BodyId box = world.CreateBody(body);
    ColliderDesc desc;
    desc.Shape.Type = EColliderShape::Box;
    desc.Shape.Size = {0.5f, 0.5f, 0.5f};
    desc.Body = box;
    desc.Material = Material(c.BoxFriction, 0.0f, c.BoxMode);
    world.CreateCollider(desc);
    for (int i = 0; i < 5; ++i) world.Step(DT);  // settle
    world.SetVelocity(box, {5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 20; ++i) world.Step(DT);
    const float expected = 5.0f - c.Expected * 9.81f * 0.4f;
    EXPECT_NEAR(world.Velocity(box).x, expected, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, FrictionCombineTest,
                         ::testing::Values(FrictionCase{0.2f, C::Average, 0.6f, C::Average, 0.4f},
                                           FrictionCase{0.2f, C::Minimum, 0.6f, C::Average, 0.2f},
                                           FrictionCase{0.2f, C::Average, 0.6f, C::Multiply, 0.12f},
                                           FrictionCase{0.2f, C::Maximum, 0.6f, C::Minimum, 0.6f},
                                           FrictionCase{0.0f, C::Average, 0.0f, C::Average, 0.0f}));

// A ball dropped from 1.25 above the ground (centre at 1.5, radius 0.25) meets it at
// sqrt(2 * 9.81 * 1.25) = 4.95 units/s and leaves at 0.5 of that, rising 0.25 * 1.25 = 0.31.
TEST(PhysicsMaterial, DroppedBallBouncesToBouncinessSquaredOfItsHeight) {
    PhysicsWorld world;
    AddStaticMesh(world, FlatGrid(2, 5.0f), Vector3::Zero(), Quaternion::Identity(), Material(0.6f, 0.5f));
    BodyDesc body;
    const Ball ball = AddBall(world, {0.0f, 1.5f, 0.0f}, 0.25f, Material(0.6f, 0.5f), body);
    bool bounced = false;
    float apex = 0.0f;
    for (int i = 0; i < 80; ++i) {
        world.Step(DT);
        const float vy = world.Velocity(ball.Body).y;
        if (vy > 0.0f) bounced = true;
        if (bounced) apex = std::max(apex, world.BodyPosition(ball.Body).y - 0.25f);
    }
    ASSERT_TRUE(bounced);
    EXPECT_NEAR(apex, 0.3125f, 0.05f);
}

}  // namespace
}  // namespace qv
