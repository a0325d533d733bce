#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;

QueryFilter Mask(std::uint32_t mask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    QueryFilter f;
    f.LayerMask = mask;
    f.Triggers = triggers;
    return f;
}

// The grid of 4 x 4 two-unit squares spans -4..4. A ray straight down at (1.5, -2.5) lies in square
// i = 2 (x 0..2), j = 0 (z -4..-2), the square a = 2 (vertices (0,-4), (2,-4), (0,-2), (2,-2)); its
// diagonal runs from b = (2,-4) to c = (0,-2), and the point is past it (x + z = -1 > -2), in the
// second triangle (b, c, d): triangle index 2 * (j * 4 + i) + 1 = 5. The uvs run 0..1 over 8
// units, so the point has uv ((1.5 + 4) / 8, (-2.5 + 4) / 8).
TEST(PhysicsQueries, ClosestRayGivesTheFullHit) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticMesh(world, FlatGrid(4, 2.0f, 0.5f));
    const std::optional<RayHit> hit = world.Raycast({1.5f, 3.0f, -2.5f}, {0.0f, -2.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, ground);
    EXPECT_NEAR(hit->Point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->Point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->Point.z, -2.5f, 1e-4f);
    EXPECT_NEAR(hit->Normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit->Distance, 2.5f, 1e-4f);
    EXPECT_EQ(hit->TriangleIndex, 5);
    EXPECT_NEAR(hit->TextureCoord.x, 5.5f / 8.0f, 1e-4f);
    EXPECT_NEAR(hit->TextureCoord.y, 1.5f / 8.0f, 1e-4f);
}

TEST(PhysicsQueries, RayMissesBeyondItsLengthAndBackFaces) {
    PhysicsWorld world;
    AddStaticMesh(world, FlatGrid(4, 2.0f));
    EXPECT_FALSE(world.Raycast({0.5f, 3.0f, 0.5f}, Vector3::Down(), 2.9f).has_value());
    EXPECT_TRUE(world.Raycast({0.5f, 3.0f, 0.5f}, Vector3::Down(), 3.1f).has_value());
    EXPECT_FALSE(world.Raycast({0.5f, -3.0f, 0.5f}, Vector3::Up(), 10.0f).has_value()) << "back face hit";
    EXPECT_FALSE(world.SphereCast({0.5f, -3.0f, 0.5f}, 0.2f, Vector3::Up(), 10.0f).has_value()) << "back face hit";
    EXPECT_FALSE(world.Raycast({0.5f, 3.0f, 0.5f}, Vector3::Zero(), 10.0f).has_value());
}

// Boxes 1 wide at x = 2, 5 and 8, created out of order: the all-hits ray gives each once, nearest
// first, at distances 1.5, 4.5 and 7.5 from the origin.
TEST(PhysicsQueries, AllHitsRaySortedByDistance) {
    PhysicsWorld world;
    const ColliderId far = AddStaticBox(world, {8.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const ColliderId near = AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const ColliderId middle = AddStaticBox(world, {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const std::vector<RayHit> hits = world.RaycastAll(Vector3::Zero(), Vector3::Right(), 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Collider, near);
    EXPECT_EQ(hits[1].Collider, middle);
    EXPECT_EQ(hits[2].Collider, far);
    EXPECT_NEAR(hits[0].Distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[1].Distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[2].Distance, 7.5f, 1e-4f);
    EXPECT_NEAR(hits[0].Normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f)->Collider, near);
}

struct TriggerQueryCase {
    const char* Name;
    QueryTriggerInteraction Choice;
    bool GlobalHitsTriggers;
    bool ExpectTrigger;  // else the solid behind it
};

class TriggerQueryTest : public ::testing::TestWithParam<TriggerQueryCase> {};

// A trigger in front of a solid: the per-query choice decides, UseGlobal defers to the world.
TEST_P(TriggerQueryTest, TriggerInFrontOfSolid) {
    const TriggerQueryCase c = GetParam();
    PhysicsWorld world;
    world.SetQueriesHitTriggers(c.GlobalHitsTriggers);
    const ColliderId trigger = AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 0, true);
    const ColliderId solid = AddStaticBox(world, {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const QueryFilter filter = Mask(0xFFFFFFFFu, c.Choice);
    const ColliderId expected = c.ExpectTrigger ? trigger : solid;
    ASSERT_TRUE(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f, filter).has_value());
    EXPECT_EQ(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f, filter)->Collider, expected);
    EXPECT_EQ(world.SphereCast(Vector3::Zero(), 0.2f, Vector3::Right(), 20.0f, filter)->Collider, expected);
    EXPECT_EQ(world.RaycastAll(Vector3::Zero(), Vector3::Right(), 20.0f, filter).size(), c.ExpectTrigger ? 2u : 1u);
    const std::vector<ColliderId> overlap = world.OverlapSphere({2.0f, 0.0f, 0.0f}, 0.2f, filter);
    EXPECT_EQ(overlap.size(), c.ExpectTrigger ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Choices, TriggerQueryTest,
                         ::testing::Values(TriggerQueryCase{"Ignore", QueryTriggerInteraction::Ignore, true, false},
                                           TriggerQueryCase{"Collide", QueryTriggerInteraction::Collide, false, true},
                                           TriggerQueryCase{"GlobalOn", QueryTriggerInteraction::UseGlobal, true, true},
                                           TriggerQueryCase{"GlobalOff", QueryTriggerInteraction::UseGlobal, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct LayerQueryCase {
    int Layer;
    std::uint32_t Mask;
    bool Hit;
};

class LayerQueryTest : public ::testing::TestWithParam<LayerQueryCase> {};

// Masks are unsigned: layer 31 is bit 0x80000000 and is hit by it, not by a sign.
TEST_P(LayerQueryTest, LayerMaskSelects) {
    const LayerQueryCase c = GetParam();
    PhysicsWorld world;
    AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, c.Layer);
    EXPECT_EQ(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f, Mask(c.Mask)).has_value(), c.Hit);
    EXPECT_EQ(world.SphereCast(Vector3::Zero(), 0.2f, Vector3::Right(), 20.0f, Mask(c.Mask)).has_value(), c.Hit);
    EXPECT_EQ(world.OverlapSphere({2.0f, 0.0f, 0.0f}, 0.2f, Mask(c.Mask)).size(), c.Hit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Masks, LayerQueryTest,
                         ::testing::Values(LayerQueryCase{0, 0xFFFFFFFBu, true}, LayerQueryCase{2, 0xFFFFFFFBu, false},
                                           LayerQueryCase{8, 1u << 8, true}, LayerQueryCase{8, ~(1u << 8), false},
                                           LayerQueryCase{31, 0x80000000u, true}, LayerQueryCase{31, 0x7FFFFFFFu, false},
                                           LayerQueryCase{5, 0u, false}));

// The default filter leaves out "Ignore Raycast" (layer 2) only.
TEST(PhysicsQueries, DefaultFilterSkipsIgnoreRaycastLayer) {
    PhysicsWorld world;
    AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 2);
    const ColliderId behind = AddStaticBox(world, {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 31);
    EXPECT_EQ(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f)->Collider, behind);
}

// A ball asks for the ground below its own centre: its own collider is excluded on request.
TEST(PhysicsQueries, QueryingBodysOwnColliderExcludedOnRequest) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticMesh(world, FlatGrid(4, 2.0f));
    const Ball ball = AddBall(world, {0.0f, 1.0f, 0.0f}, 0.25f);
    QueryFilter filter;
    filter.Ignore = ball.Collider;
    const std::optional<RayHit> down = world.Raycast({0.0f, 2.0f, 0.0f}, Vector3::Down(), 5.0f, filter);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Collider, ground);
    EXPECT_NEAR(down->Distance, 2.0f, 1e-4f);
    const std::optional<RayHit> unfiltered = world.Raycast({0.0f, 2.0f, 0.0f}, Vector3::Down(), 5.0f);
    ASSERT_TRUE(unfiltered.has_value());
    EXPECT_EQ(unfiltered->Collider, ball.Collider);
    EXPECT_NEAR(unfiltered->Distance, 0.75f, 1e-4f);
    const std::vector<ColliderId> around = world.OverlapSphere({0.0f, 1.0f, 0.0f}, 0.5f, filter);
    EXPECT_TRUE(around.empty());
}

// A sphere of radius 0.5 dropped from centre height 3 meets the ground at y = 0 when its centre is at
// 0.5: it travels 2.5, and touches at the point right below the centre.
TEST(PhysicsQueries, SphereCastDistanceIsTheCentresTravel) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticMesh(world, FlatGrid(4, 2.0f));
    const std::optional<RayHit> hit = world.SphereCast({0.3f, 3.0f, 0.7f}, 0.5f, Vector3::Down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, ground);
    EXPECT_NEAR(hit->Distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->Point.x, 0.3f, 1e-3f);
    EXPECT_NEAR(hit->Point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->Point.z, 0.7f, 1e-3f);
    EXPECT_NEAR(hit->Normal.y, 1.0f, 1e-3f);
    EXPECT_GE(hit->TriangleIndex, 0);
    EXPECT_FALSE(world.SphereCast({0.3f, 3.0f, 0.7f}, 0.5f, Vector3::Down(), 2.4f).has_value());
}

// A sphere that starts inside a collider does not hit it.
TEST(PhysicsQueries, SphereCastStartingInsideDoesNotHitThatCollider) {
    PhysicsWorld world;
    AddStaticBox(world, Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    const ColliderId floor = AddStaticBox(world, {0.0f, -5.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    const std::optional<RayHit> hit = world.SphereCast(Vector3::Zero(), 0.25f, Vector3::Down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, floor);
}

// The sphere lands on a mesh across several triangles and on a box beside it: one hit per collider,
// by distance (the box top at 0.5 is met after 2, the mesh at 0 after 2.5).
TEST(PhysicsQueries, AllHitsSphereCastGivesOneHitPerColliderInFixedOrder) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticMesh(world, FlatGrid(8, 0.25f));
    const ColliderId box = AddStaticBox(world, {0.9f, 0.25f, 0.0f}, {1.0f, 0.5f, 1.0f});
    const std::vector<RayHit> hits = world.SphereCastAll({0.0f, 3.0f, 0.0f}, 0.5f, Vector3::Down(), 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Collider, box);
    EXPECT_EQ(hits[1].Collider, ground);
    EXPECT_NEAR(hits[1].Distance, 2.5f, 1e-3f);
    EXPECT_LT(hits[0].Distance, hits[1].Distance);
    const std::vector<RayHit> again = world.SphereCastAll({0.0f, 3.0f, 0.0f}, 0.5f, Vector3::Down(), 10.0f);
    ASSERT_EQ(again.size(), hits.size());
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(again[i].Collider, hits[i].Collider);
}

// Equal distances keep collider creation order, whatever the engine reports first.
TEST(PhysicsQueries, AllHitsSphereCastTiesGoByCreationOrder) {
    PhysicsWorld world;
    const ColliderId a = AddStaticBox(world, {0.5f, -0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const ColliderId b = AddStaticBox(world, {-0.5f, -0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const std::vector<RayHit> hits = world.SphereCastAll({0.0f, 3.0f, 0.0f}, 0.25f, Vector3::Down(), 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].Distance, hits[1].Distance, 1e-4f);
    EXPECT_EQ(hits[0].Collider, std::min(a, b));
    EXPECT_EQ(hits[1].Collider, std::max(a, b));
}

TEST(PhysicsQueries, OverlapSphereFindsWhatItTouchesInCreationOrder) {
    PhysicsWorld world;
    const ColliderId c = AddStaticBox(world, {0.9f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const ColliderId a = AddStaticBox(world, {-0.9f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    AddStaticBox(world, {3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const Ball ball = AddBall(world, {0.0f, 0.7f, 0.0f}, 0.25f);
    const std::vector<ColliderId> found = world.OverlapSphere(Vector3::Zero(), 0.5f);
    EXPECT_EQ(found, (std::vector<ColliderId>{c, a, ball.Collider}));
}

// A ray against one collider sees only that one, even behind another.
TEST(PhysicsQueries, RayAgainstOneCollider) {
    PhysicsWorld world;
    AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const ColliderId target = AddStaticBox(world, {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 2, true);
    const Ball ball = AddBall(world, {8.0f, 0.0f, 0.0f}, 0.5f);
    const std::optional<RayHit> hit = world.RaycastCollider(target, Vector3::Zero(), Vector3::Right(), 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, target);
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-4f);
    const std::optional<RayHit> onBall = world.RaycastCollider(ball.Collider, Vector3::Zero(), Vector3::Right(), 20.0f);
    ASSERT_TRUE(onBall.has_value());
    EXPECT_NEAR(onBall->Distance, 7.5f, 1e-4f);
    EXPECT_FALSE(world.RaycastCollider(target, Vector3::Zero(), Vector3::Left(), 20.0f).has_value());
    world.SetColliderEnabled(target, false);
    EXPECT_FALSE(world.RaycastCollider(target, Vector3::Zero(), Vector3::Right(), 20.0f).has_value());
}

// Queries see what was created, moved or enabled a moment ago, with no step in between.
TEST(PhysicsQueries, ChangesAreVisibleAtOnce) {
    PhysicsWorld world;
    const ColliderId box = AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f)->Collider, box);
    world.SetColliderPose(box, {0.0f, 0.0f, 6.0f}, Quaternion::Identity(), Vector3::One());
    EXPECT_FALSE(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f).has_value());
    EXPECT_NEAR(world.Raycast(Vector3::Zero(), Vector3::Forward(), 20.0f)->Distance, 5.5f, 1e-4f);

    const Ball ball = AddBall(world, {4.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f)->Collider, ball.Collider);
    world.MovePosition(ball.Body, {0.0f, 0.0f, -3.0f});
    EXPECT_FALSE(world.Raycast(Vector3::Zero(), Vector3::Right(), 20.0f).has_value());
    EXPECT_NEAR(world.Raycast(Vector3::Zero(), Vector3::Back(), 20.0f)->Distance, 2.5f, 1e-4f);

    world.SetColliderEnabled(box, false);
    EXPECT_FALSE(world.Raycast(Vector3::Zero(), Vector3::Forward(), 20.0f).has_value());
    world.SetColliderEnabled(box, true);
    EXPECT_TRUE(world.Raycast(Vector3::Zero(), Vector3::Forward(), 20.0f).has_value());
}

// The ball falls and a query after each step finds it where it now is.
TEST(PhysicsQueries, MovingBodyIsFoundWhereItIsAfterAStep) {
    PhysicsWorld world;
    const Ball ball = AddBall(world, {0.0f, 5.0f, 0.0f}, 0.25f);
    for (int i = 0; i < 20; ++i) {
        world.Step(DT);
        const float y = world.BodyPosition(ball.Body).y;
        const std::optional<RayHit> hit = world.Raycast({0.0f, 10.0f, 0.0f}, Vector3::Down(), 20.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->Point.y, y + 0.25f, 1e-4f) << "step " << i;
    }
}

// A mesh collider can swap its mesh; an empty mesh is refused and the old one stays.
TEST(PhysicsQueries, MeshSwapAndEmptyMeshRefused) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticMesh(world, FlatGrid(2, 2.0f, 0.0f));
    EXPECT_NEAR(world.Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down(), 10.0f)->Distance, 5.0f, 1e-4f);
    ShapeDesc raised;
    raised.Type = EColliderShape::Mesh;
    raised.Mesh = FlatGrid(2, 2.0f, 1.0f);
    world.SetColliderShape(ground, raised);
    EXPECT_NEAR(world.Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down(), 10.0f)->Distance, 4.0f, 1e-4f);

    LogCapture capture;
    ShapeDesc empty;
    empty.Type = EColliderShape::Mesh;
    empty.Mesh = std::make_shared<CollisionMesh>();
    world.SetColliderShape(ground, empty);
    EXPECT_TRUE(capture.Contains("empty mesh", LogLevel::Error));
    EXPECT_NEAR(world.Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down(), 10.0f)->Distance, 4.0f, 1e-4f);

    ColliderDesc none;
    none.Shape = empty;
    const ColliderId hollow = world.CreateCollider(none);
    EXPECT_TRUE(world.HasCollider(hollow));
    EXPECT_EQ(world.Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down(), 10.0f)->Collider, ground);
    world.Step(DT);
}

// A ray or sphere that starts inside a convex collider does not hit that collider.
TEST(PhysicsQueries, CastsStartingInsideConvexCollidersMissThem) {
    PhysicsWorld world;
    AddStaticBox(world, Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    const Ball ball = AddBall(world, {10.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(world.Raycast(Vector3::Zero(), Vector3::Right(), 5.0f).has_value());
    EXPECT_FALSE(world.Raycast({10.0f, 0.0f, 0.0f}, Vector3::Right(), 5.0f).has_value());
    EXPECT_FALSE(world.SphereCast(Vector3::Zero(), 0.2f, Vector3::Right(), 5.0f).has_value());
    EXPECT_TRUE(world.HasCollider(ball.Collider));
}

// A mesh turned 30 degrees about z through (0, 1, 0) has the normal n = (-sin 30, cos 30, 0). A ray
// down the y axis meets it at (0, 1, 0) after 4. A sphere of radius 0.5 coming down touches it when
// its centre is 0.5 from the plane: n . ((0, 5 - t, 0) - (0, 1, 0)) = cos 30 (4 - t) = 0.5, so
// t = 4 - 0.5 / cos 30 = 3.4226, at the point centre - 0.5 n = (0.25, 1.1443, 0).
TEST(PhysicsQueries, TurnedMeshGivesWorldSpaceHits) {
    PhysicsWorld world;
    const Quaternion turn = Quaternion::AngleAxis(30.0f, Vector3::Forward());
    AddStaticMesh(world, FlatGrid(4, 2.0f), {0.0f, 1.0f, 0.0f}, turn);
    const float c = std::cos(30.0f * Mathf::Deg2Rad);
    const std::optional<RayHit> ray = world.Raycast({0.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f);
    ASSERT_TRUE(ray.has_value());
    EXPECT_NEAR(ray->Distance, 4.0f, 1e-4f);
    EXPECT_NEAR(ray->Normal.x, -0.5f, 1e-4f);
    EXPECT_NEAR(ray->Normal.y, c, 1e-4f);
    const std::optional<RayHit> sphere = world.SphereCast({0.0f, 5.0f, 0.0f}, 0.5f, Vector3::Down(), 10.0f);
    ASSERT_TRUE(sphere.has_value());
    EXPECT_NEAR(sphere->Distance, 4.0f - 0.5f / c, 1e-3f);
    EXPECT_NEAR(sphere->Point.x, 0.25f, 1e-3f);
    EXPECT_NEAR(sphere->Point.y, 5.0f - (4.0f - 0.5f / c) - 0.5f * c, 1e-3f);
    EXPECT_NEAR(sphere->Normal.x, -0.5f, 1e-3f);
    EXPECT_FALSE(world.Raycast({0.0f, -5.0f, 0.0f}, Vector3::Up(), 10.0f).has_value()) << "back face";
}

}  // namespace
}  // namespace qv
