#include <gtest/gtest.h>

#include <set>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;

// A dumbbell: one body with two spheres 1 unit either side of its origin along x.
struct Dumbbell {
    BodyId Body;
    ColliderId Left;
    ColliderId Right;
};

Dumbbell AddDumbbell(PhysicsWorld& world, Vector3 position) {
    BodyDesc body;
    body.Position = position;
    Dumbbell d{world.CreateBody(body), NO_PHYSICS_ID, NO_PHYSICS_ID};
    ColliderDesc sphere;
    sphere.Shape.Radius = 0.25f;
    sphere.Body = d.Body;
    sphere.Position = {-1.0f, 0.0f, 0.0f};
    d.Left = world.CreateCollider(sphere);
    sphere.Position = {1.0f, 0.0f, 0.0f};
    d.Right = world.CreateCollider(sphere);
    return d;
}

// Queries name the very sphere they hit, not just its body.
TEST(PhysicsCompoundBody, QueriesNameTheChildCollider) {
    PhysicsWorld world;
    const Dumbbell d = AddDumbbell(world, {0.0f, 2.0f, 0.0f});
    const std::optional<RayHit> left = world.Raycast({-1.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->Collider, d.Left);
    EXPECT_NEAR(left->Distance, 2.75f, 1e-4f);
    const std::optional<RayHit> right = world.Raycast({1.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f);
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(right->Collider, d.Right);
    EXPECT_FALSE(world.Raycast({0.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f).has_value()) << "nothing between them";
    const std::vector<RayHit> along = world.RaycastAll({-5.0f, 2.0f, 0.0f}, Vector3::Right(), 10.0f);
    ASSERT_EQ(along.size(), 2u);
    EXPECT_EQ(along[0].Collider, d.Left);
    EXPECT_EQ(along[1].Collider, d.Right);
    const std::optional<RayHit> only = world.RaycastCollider(d.Right, {-5.0f, 2.0f, 0.0f}, Vector3::Right(), 10.0f);
    ASSERT_TRUE(only.has_value());
    EXPECT_NEAR(only->Distance, 5.75f, 1e-4f);
    const std::vector<ColliderId> near = world.OverlapSphere({1.0f, 2.3f, 0.0f}, 0.1f);
    EXPECT_EQ(near, std::vector<ColliderId>{d.Right});
}

// Dropped level onto the ground, both spheres touch it, each a pair of its own.
TEST(PhysicsCompoundBody, EachChildTouchesOnItsOwn) {
    PhysicsWorld world;
    const ColliderId ground = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const Dumbbell d = AddDumbbell(world, {0.0f, 1.0f, 0.0f});
    std::set<ColliderId> entered;
    for (int i = 0; i < 40; ++i) {
        world.Step(DT);
        for (const ContactEvent& e : world.ContactEvents()) {
            if (e.Other == ground && e.Phase == EContactPhase::Enter) entered.insert(e.Self);
            if (e.Self == ground) {
                for (const ContactPointRecord& p : e.Points) EXPECT_EQ(p.OtherCollider, e.Other);
            }
        }
    }
    EXPECT_EQ(entered, (std::set<ColliderId>{d.Left, d.Right}));
    EXPECT_NEAR(world.BodyPosition(d.Body).y, 0.25f, 0.01f);
}

// Disabling one child takes it out of the body and out of queries; the other stays. Destroying that
// one leaves the body with nothing, and enabling the first brings it back.
TEST(PhysicsCompoundBody, DisabledChildLeavesTheBody) {
    PhysicsWorld world;
    const Dumbbell d = AddDumbbell(world, {0.0f, 2.0f, 0.0f});
    world.SetColliderEnabled(d.Left, false);
    EXPECT_FALSE(world.Raycast({-1.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f).has_value());
    EXPECT_EQ(world.Raycast({1.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f)->Collider, d.Right);
    world.DestroyCollider(d.Right);
    EXPECT_FALSE(world.Raycast({1.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f).has_value());
    world.SetColliderEnabled(d.Left, true);
    EXPECT_EQ(world.Raycast({-1.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f)->Collider, d.Left);
    world.Step(DT);
}

// Destroying the body leaves its colliders as static geometry where they were.
TEST(PhysicsCompoundBody, DestroyedBodyLeavesStaticColliders) {
    PhysicsWorld world;
    const Dumbbell d = AddDumbbell(world, {0.0f, 2.0f, 0.0f});
    world.DestroyBody(d.Body);
    EXPECT_EQ(world.GetColliderDesc(d.Left).Body, NO_PHYSICS_ID);
    for (int i = 0; i < 10; ++i) world.Step(DT);
    const std::optional<RayHit> hit = world.Raycast({-1.0f, 5.0f, 0.0f}, Vector3::Down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, d.Left);
    EXPECT_NEAR(hit->Distance, 2.75f, 1e-4f) << "it did not fall";
}

}  // namespace
}  // namespace qv
