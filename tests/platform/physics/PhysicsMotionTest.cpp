#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;

struct DragCase {
    float Drag;
    float AngularDrag;
    bool UseGravity;
};

class DragLawTest : public ::testing::TestWithParam<DragCase> {};

// In free flight every step is v = (v + g dt) * clamp01(1 - drag dt), then p += v dt, and
// w *= clamp01(1 - angularDrag dt). The trajectory prediction runs the same law, so the flight must
// match it to the last bit, not approximately.
TEST_P(DragLawTest, FlightFollowsTheDragLawExactly) {
    const DragCase c = GetParam();
    PhysicsWorld world;
    BodyDesc body;
    body.Drag = c.Drag;
    body.AngularDrag = c.AngularDrag;
    body.UseGravity = c.UseGravity;
    const Ball ball = AddBall(world, {0.0f, 100.0f, 0.0f}, 0.25f, {}, body);
    world.SetVelocity(ball.Body, {3.0f, 4.0f, -2.0f});
    world.SetAngularVelocity(ball.Body, {0.0f, 5.0f, 0.0f});

    Vector3 v{3.0f, 4.0f, -2.0f};
    Vector3 p{0.0f, 100.0f, 0.0f};
    Vector3 w{0.0f, 5.0f, 0.0f};
    const Vector3 g = c.UseGravity ? world.Gravity() : Vector3::Zero();
    for (int step = 0; step < 50; ++step) {
        world.Step(DT);
        v = (v + g * DT) * Mathf::Clamp01(1.0f - c.Drag * DT);
        p = p + v * DT;
        w = w * Mathf::Clamp01(1.0f - c.AngularDrag * DT);
        const Vector3 bv = world.Velocity(ball.Body);
        const Vector3 bp = world.BodyPosition(ball.Body);
        ASSERT_FLOAT_EQ(bv.x, v.x) << "step " << step;
        ASSERT_FLOAT_EQ(bv.y, v.y) << "step " << step;
        ASSERT_FLOAT_EQ(bv.z, v.z) << "step " << step;
        ASSERT_FLOAT_EQ(bp.x, p.x) << "step " << step;
        ASSERT_FLOAT_EQ(bp.y, p.y) << "step " << step;
        ASSERT_FLOAT_EQ(bp.z, p.z) << "step " << step;
        ASSERT_NEAR(world.AngularVelocity(ball.Body).y, w.y, 1e-5f) << "step " << step;
    }
}

// 60 / s makes 1 - drag dt = -0.2, clamped to 0: the body stops dead in one step.
INSTANTIATE_TEST_SUITE_P(Drags, DragLawTest,
                         ::testing::Values(DragCase{0.0f, 0.0f, true}, DragCase{0.5f, 0.05f, true},
                                           DragCase{5.0f, 2.0f, true}, DragCase{0.3f, 0.0f, false},
                                           DragCase{60.0f, 60.0f, false}));

// Dropped from a centre height of 2 onto a flat mesh with no bounciness, a ball of radius 0.25 lands
// after sqrt(2 * 1.75 / 9.81) = 0.6 s and rests with its centre at the radius; still for SLEEP_TIME,
// it is asleep by about 1.0 s. Swept collision stops its inner 0.9 r core at the surface, so it never
// sinks deeper than 0.1 r = 0.025 on landing.
TEST(PhysicsMotion, SphereDroppedOnFlatMeshRestsOnItAndSleeps) {
    PhysicsWorld world;
    AddStaticMesh(world, FlatGrid(4, 2.0f));
    const Ball ball = AddBall(world, {0.3f, 2.0f, 0.2f}, 0.25f);
    float landedAt = -1.0f;
    for (int step = 1; step <= 100; ++step) {
        world.Step(DT);
        const float y = world.BodyPosition(ball.Body).y;
        ASSERT_GT(y, 0.25f - 0.026f) << "sank into the mesh at step " << step;
        if (landedAt < 0.0f && y < 0.26f) landedAt = step * DT;
    }
    EXPECT_NEAR(landedAt, 0.6f, 0.05f);
    EXPECT_TRUE(world.IsSleeping(ball.Body));
    EXPECT_NEAR(world.BodyPosition(ball.Body).y, 0.25f, 0.01f);
    EXPECT_NEAR(world.BodyPosition(ball.Body).x, 0.3f, 1e-3f);
    EXPECT_NEAR(world.BodyPosition(ball.Body).z, 0.2f, 1e-3f);
}

// A slope of angle a, turned about z so that it falls towards +x.
Quaternion SlopeRotation(float degrees) { return Quaternion::AngleAxis(-degrees, Vector3::Forward()); }

struct SlopeRun {
    float Speed;
    float MaxAngularSpeedSeen;
};

SlopeRun RollDownSlope(float degrees, float radius, float seconds, float maxAngularVelocity) {
    PhysicsWorld world;
    const Quaternion tilt = SlopeRotation(degrees);
    AddStaticMesh(world, FlatGrid(2, 100.0f), Vector3::Zero(), tilt);
    const Vector3 normal = tilt * Vector3::Up();
    BodyDesc body;
    body.MaxAngularVelocity = maxAngularVelocity;
    body.AngularDrag = 0.0f;
    const Ball ball = AddBall(world, normal * radius, radius, {}, body);
    SlopeRun run{0.0f, 0.0f};
    const int steps = static_cast<int>(std::lround(seconds / DT));
    for (int i = 0; i < steps; ++i) {
        world.Step(DT);
        run.MaxAngularSpeedSeen = std::max(run.MaxAngularSpeedSeen, world.AngularVelocity(ball.Body).Magnitude());
    }
    run.Speed = world.Velocity(ball.Body).Magnitude();
    return run;
}

// Rolling without slipping, a solid sphere (I = 2/5 m r^2) accelerates at g sin a / (1 + 2/5) =
// 5/7 g sin a: 1.2166 on 10 degrees, so 1.217 after 1 s, when w = v / r = 2.4 stays under the cap.
// Friction 0.6 is far above the 2/7 tan a = 0.05 that rolling needs.
TEST(PhysicsMotion, SphereRollsDownSlopeAtFiveSeventhsOfGSinA) {
    const float expected = 5.0f / 7.0f * 9.81f * std::sin(10.0f * Mathf::Deg2Rad) * 1.0f;
    const SlopeRun run = RollDownSlope(10.0f, 0.5f, 1.0f, 7.0f);
    EXPECT_NEAR(run.Speed, expected, expected * 0.03f);
}

// The cap of 7 rad/s holds a ball of radius 0.5 near 7 * 0.5 = 3.5 units/s, where it would reach
// 5/7 g sin a * 5 s = 6.08 uncapped. A per-body cap of 50 lets it run free.
TEST(PhysicsMotion, AngularCapHoldsRollingSpeedAndIsSettablePerBody) {
    const SlopeRun capped = RollDownSlope(10.0f, 0.5f, 5.0f, 7.0f);
    EXPECT_LE(capped.MaxAngularSpeedSeen, 7.0f + 1e-3f);
    EXPECT_NEAR(capped.Speed, 3.5f, 0.25f);

    const float free = 5.0f / 7.0f * 9.81f * std::sin(10.0f * Mathf::Deg2Rad) * 5.0f;
    const SlopeRun uncapped = RollDownSlope(10.0f, 0.5f, 5.0f, 50.0f);
    EXPECT_NEAR(uncapped.Speed, free, free * 0.03f);
    EXPECT_GT(uncapped.MaxAngularSpeedSeen, 11.0f);
}

struct SeamCase {
    const char* Name;
    Vector3 Velocity;
};

class SeamTest : public ::testing::TestWithParam<SeamCase> {};

// Rolling over a flat mesh of 0.5-unit squares crosses a triangle seam every few steps; with the
// internal-edge fix no seam may lift the ball: its centre stays within 5 mm of the radius.
TEST_P(SeamTest, BallCrossingTriangleSeamsDoesNotHop) {
    PhysicsWorld world;
    AddStaticMesh(world, FlatGrid(40, 0.5f));
    const float radius = 0.1f;
    const Ball ball = AddBall(world, {-4.0f, radius, -4.1f}, radius);
    for (int i = 0; i < 10; ++i) world.Step(DT);  // settle
    world.SetVelocity(ball.Body, GetParam().Velocity);
    float highest = 0.0f;
    for (int i = 0; i < 75; ++i) {
        world.Step(DT);
        highest = std::max(highest, world.BodyPosition(ball.Body).y);
    }
    EXPECT_LT(highest - radius, 0.005f);
    EXPECT_GT(world.BodyPosition(ball.Body).x, -2.0f) << "the ball did not roll";
}

INSTANTIATE_TEST_SUITE_P(Directions, SeamTest,
                         ::testing::Values(SeamCase{"AlongX", {6.0f, 0.0f, 0.0f}},
                                           SeamCase{"Diagonal", {5.0f, 0.0f, 5.0f}},
                                           SeamCase{"AcrossDiagonals", {6.0f, 0.0f, 1.5f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct WallCase {
    float Speed;
    float Bounciness;
};

class ThinWallTest : public ::testing::TestWithParam<WallCase> {};

// At 25 units/s a step moves the ball 0.5, more than the 0.2 ball plus the 0.05 wall: without swept
// collision it would be on the far side after one step. It must never get past the wall's near face.
TEST_P(ThinWallTest, FastSphereDoesNotTunnelThroughThinWall) {
    const WallCase c = GetParam();
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    const float radius = 0.1f;
    AddStaticBox(world, {3.0f, 0.0f, 0.0f}, {0.05f, 4.0f, 4.0f}, Material(0.0f, c.Bounciness));
    const Ball ball = AddBall(world, {0.13f, 0.0f, 0.0f}, radius, Material(0.0f, c.Bounciness));
    world.SetVelocity(ball.Body, {c.Speed, 0.0f, 0.0f});
    for (int i = 0; i < 50; ++i) {
        world.Step(DT);
        ASSERT_LT(world.BodyPosition(ball.Body).x, 3.0f - 0.025f) << "through the wall at step " << i;
    }
    // Both materials have the same bounciness, so the average is that value and the ball leaves the
    // wall at bounciness times its speed (or lies still against it at 0).
    EXPECT_NEAR(world.Velocity(ball.Body).x, -c.Bounciness * c.Speed, 0.02f * c.Speed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThinWallTest,
                         ::testing::Values(WallCase{10.0f, 0.0f}, WallCase{25.0f, 0.0f}, WallCase{25.0f, 1.0f},
                                           WallCase{18.0f, 0.5f}));

}  // namespace
}  // namespace qv
