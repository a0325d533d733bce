/*
 * Checks that two colliders told to ignore each other give no contacts, no trigger events and no
 * swept hits, while queries still find both. The setting must work whichever collider is named
 * first, touch no other pair, last while either collider is rebuilt and end when one is destroyed.
 * These tests build a small world, step it, and judge by the events read after a step and by where
 * the body ends up. The last two tests compare the world's bounding boxes with boxes worked out by
 * hand, for each kind of shape and through moves, turns and disabling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

using namespace physics_test;

// Any contact event between the two colliders, either way round.
bool Touched(const PhysicsWorld& world, ColliderId a, ColliderId b) {
    for (const ContactEvent& e : world.ContactEvents()) {
        if ((e.Self == a && e.Other == b) || (e.Self == b && e.Other == a)) return true;
    }
    return false;
}

// The trigger counterpart of Touched: it looks only at the events of the latest step, so callers
// must ask after each one.
bool Overlapped(const PhysicsWorld& world, ColliderId a, ColliderId b) {
    for (const TriggerEvent& e : world.TriggerEvents()) {
        if ((e.Self == a && e.Other == b) || (e.Self == b && e.Other == a)) return true;
    }
    return false;
}

// Compares corner by corner on each axis; callers pass a looser tolerance where the box comes out
// of the simulation.
void ExpectBox(const Bounds& box, Vector3 min, Vector3 max, const std::string& what, float tolerance = 1e-4f) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min()[axis], min[axis], tolerance) << what << " min axis " << axis;
        EXPECT_NEAR(box.Max()[axis], max[axis], tolerance) << what << " max axis " << axis;
    }
}

// A ball dropped onto an upper floor (top at y = 0) above a lower one (top at y = -3): told to ignore the
// upper floor, it passes it, either way round the pair was named, and rests on the lower one.
TEST(PhysicsIgnoredPair, TheBallPassesOnlyTheFloorItIgnoresWhicheverWayRoundItWasNamed) {
    // RestY is the floor's top plus the ball's radius of 0.25: 0 + 0.25 on the upper floor, -3 +
    // 0.25 = -2.75 on the lower one.
    struct Case {
        const char* Name;
        bool Ignore;
        bool BallFirst;
        float RestY;
    };
    const Case cases[] = {
        {"not ignored", false, false, 0.25f},
        {"ignored, floor named first", true, false, -2.75f},
        {"ignored, ball named first", true, true, -2.75f},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        const ColliderId upper = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        const ColliderId lower = AddStaticBox(world, {0.0f, -3.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        const Ball ball = AddBall(world, {0.0f, 1.0f, 0.0f}, 0.25f);
        if (c.Ignore) {
            if (c.BallFirst) world.SetCollisionIgnored(ball.Collider, upper, true);
            else world.SetCollisionIgnored(upper, ball.Collider, true);
        }
        EXPECT_EQ(world.CollisionIgnored(upper, ball.Collider), c.Ignore) << c.Name;
        EXPECT_EQ(world.CollisionIgnored(ball.Collider, upper), c.Ignore) << c.Name;
        EXPECT_FALSE(world.CollisionIgnored(lower, ball.Collider)) << c.Name;
        EXPECT_FALSE(world.CollisionIgnored(upper, lower)) << c.Name;
        bool touchedUpper = false;
        bool touchedLower = false;
        // The longest fall, from y = 1 to -2.75, takes sqrt(2 * 3.75 / 9.81) = 0.87 s, about 44
        // steps of 0.02 s, which leaves the rest for settling.
        for (int i = 0; i < 100; ++i) {
            world.Step(DT);
            touchedUpper |= Touched(world, ball.Collider, upper);
            touchedLower |= Touched(world, ball.Collider, lower);
        }
        EXPECT_NEAR(world.BodyPosition(ball.Body).y, c.RestY, 0.02f) << c.Name;
        EXPECT_EQ(touchedUpper, !c.Ignore) << c.Name;
        // The lower floor is reached only when the upper one is ignored; otherwise the ball stops
        // above it.
        EXPECT_EQ(touchedLower, c.Ignore) << c.Name;
        // Queries still see what the ball ignores.
        const std::optional<RayHit> hit = world.Raycast({5.0f, 5.0f, 0.0f}, Vector3::Down(), 20.0f);
        ASSERT_TRUE(hit.has_value()) << c.Name;
        // The ray goes down at x = 5, clear of the ball at x = 0, so the upper floor is the first
        // thing it can meet.
        EXPECT_EQ(hit->Collider, upper) << c.Name;
    }
}

// A body with a wide box keel under a round hull: ignoring the keel against the floor lets the keel
// sink through while the hull still lands; ignoring both lets the whole body fall.
TEST(PhysicsIgnoredPair, OnlyTheIgnoredColliderOfABodyPassesThrough) {
    // The floor's top is at y = 0. The keel's centre is 1 below the body and its half height is
    // 0.25, so on the keel the body rests at 1.25. On the hull it rests at the hull's radius, 0.5,
    // with the keel sunk inside the floor.
    struct Case {
        const char* Name;
        bool IgnoreKeel;
        bool IgnoreHull;
        std::optional<float> RestY;  // none: fell through
    };
    const Case cases[] = {
        {"nothing ignored: the keel lands", false, false, 1.25f},
        {"keel ignored: the hull lands", true, false, 0.5f},
        {"hull ignored: the keel still lands", false, true, 1.25f},
        {"both ignored: the body falls", true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        const ColliderId floor = AddStaticBox(world, {0.0f, -1.0f, 0.0f}, {20.0f, 2.0f, 20.0f});
        BodyDesc bodyDesc;
        bodyDesc.Position = {0.0f, 2.0f, 0.0f};
        const BodyId body = world.CreateBody(bodyDesc);
        ColliderDesc hullDesc;
        hullDesc.Shape.Radius = 0.5f;
        hullDesc.Body = body;
        const ColliderId hull = world.CreateCollider(hullDesc);
        ColliderDesc keelDesc;
        keelDesc.Shape.Type = EColliderShape::Box;
        keelDesc.Shape.Size = {2.0f, 0.5f, 2.0f};
        keelDesc.Position = {0.0f, -1.0f, 0.0f};
        keelDesc.Body = body;
        const ColliderId keel = world.CreateCollider(keelDesc);
        // The keel is named first here and the floor first on the next line, so both orders are
        // used.
        if (c.IgnoreKeel) world.SetCollisionIgnored(keel, floor, true);
        if (c.IgnoreHull) world.SetCollisionIgnored(floor, hull, true);

        std::set<ColliderId> touching;
        for (int i = 0; i < 60; ++i) {
            world.Step(DT);
            for (const ContactEvent& e : world.ContactEvents()) {
                // Each touch is reported to both sides; keeping the events whose other side is the
                // floor makes Self the keel or the hull.
                if (e.Other != floor) continue;
                touching.insert(e.Self);
                // The points must name the very child that touches, not its sibling on the same
                // body.
                for (const ContactPointRecord& p : e.Points) EXPECT_EQ(p.ThisCollider, e.Self) << c.Name;
            }
        }
        if (c.RestY) {
            EXPECT_NEAR(world.BodyPosition(body).y, *c.RestY, 0.02f) << c.Name;
        } else {
            // Falling freely for 60 steps, 1.2 s, takes the body down about 7 units from y = 2,
            // well past -3.
            EXPECT_LT(world.BodyPosition(body).y, -3.0f) << c.Name;
        }
        // Comparing an empty RestY with a number gives false, so the falling case expects no
        // touch. A child is expected to touch only where the body rests on it: at 1.25 the hull's
        // lowest point is still 0.75 above the floor.
        EXPECT_EQ(touching.count(keel) != 0, !c.IgnoreKeel && c.RestY == 1.25f) << c.Name;
        EXPECT_EQ(touching.count(hull) != 0, !c.IgnoreHull && c.RestY == 0.5f) << c.Name;
    }
}

// Ignoring a pair that touches ends the touch (Exit), wakes the sleeping ball and lets it fall; told
// to collide again, the pair touches again where they next meet.
TEST(PhysicsIgnoredPair, IgnoringATouchingPairEndsTheTouchAndWakesTheBall) {
    PhysicsWorld world;
    const ColliderId floor = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const ColliderId catcher = AddStaticBox(world, {0.0f, -4.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    const Ball ball = AddBall(world, {0.0f, 1.0f, 0.0f}, 0.25f);
    PhaseLog log;
    // The loop stops at the first step that finds the ball asleep; the assertion after it catches
    // a ball that never slept within 100 steps.
    for (int i = 0; i < 100 && !world.IsSleeping(ball.Body); ++i) {
        world.Step(DT);
        RecordContacts(world, ball.Collider, floor, log);
    }
    ASSERT_TRUE(world.IsSleeping(ball.Body));
    log.Mark("ignored");
    world.SetCollisionIgnored(floor, ball.Collider, true);
    // The wake must come from the call itself, as no step has run since. A ball left asleep would
    // hang in the air over a floor it no longer touches.
    EXPECT_FALSE(world.IsSleeping(ball.Body));
    for (int i = 0; i < 80; ++i) {
        world.Step(DT);
        RecordContacts(world, ball.Collider, floor, log);
    }
    EXPECT_EQ(log.Folded(), "Enter Stay+ [ignored] Exit");
    // The catcher's top is at y = -4, and the radius of 0.25 puts the ball's centre at -3.75.
    EXPECT_NEAR(world.BodyPosition(ball.Body).y, -3.75f, 0.02f) << "on the catcher";

    // Back above the floor and colliding again: it lands on the floor.
    world.SetCollisionIgnored(ball.Collider, floor, false);
    EXPECT_FALSE(world.CollisionIgnored(floor, ball.Collider));
    world.SetBodyPose(ball.Body, {0.0f, 1.0f, 0.0f}, Quaternion::Identity());
    // The ball may have fallen asleep on the catcher by now; a small downward velocity sets it
    // moving again.
    world.SetVelocity(ball.Body, {0.0f, -0.1f, 0.0f});
    bool touched = false;
    for (int i = 0; i < 60; ++i) {
        world.Step(DT);
        touched |= Touched(world, ball.Collider, floor);
    }
    EXPECT_TRUE(touched);
    EXPECT_NEAR(world.BodyPosition(ball.Body).y, 0.25f, 0.02f);
    // This covers the last step only, which is enough: the ball now rests on the floor, far above
    // the catcher.
    EXPECT_FALSE(Touched(world, ball.Collider, catcher));
}

// The pair is a pair of colliders, not of Bullet objects: it holds through everything that rebuilds
// them in the world.
TEST(PhysicsIgnoredPair, IgnoringHoldsWhileEitherColliderIsRebuilt) {
    // Change gets the ball by reference because one case gives it a new body, and the checks
    // afterwards must follow that one.
    struct Case {
        const char* Name;
        std::function<void(PhysicsWorld&, ColliderId floor, Ball& ball)> Change;
    };
    const Case cases[] = {
        {"nothing changed", [](PhysicsWorld&, ColliderId, Ball&) {}},
        {"ball disabled and enabled",
         [](PhysicsWorld& w, ColliderId, Ball& b) {
             w.SetColliderEnabled(b.Collider, false);
             // This step runs while the ball is out of the world, so the pair must be remembered
             // with one side absent. The floor's case below switches off and on with no step
             // between.
             w.Step(DT);
             w.SetColliderEnabled(b.Collider, true);
         }},
        {"floor disabled and enabled",
         [](PhysicsWorld& w, ColliderId floor, Ball&) {
             w.SetColliderEnabled(floor, false);
             w.SetColliderEnabled(floor, true);
         }},
        {"floor reshaped",
         [](PhysicsWorld& w, ColliderId floor, Ball&) {
             ShapeDesc wider;
             wider.Type = EColliderShape::Box;
             // Wider only: the height stays 1, so the top stays at y = 0 and the ball would still
             // land there if the pair were forgotten.
             wider.Size = {30.0f, 1.0f, 30.0f};
             w.SetColliderShape(floor, wider);
         }},
        {"floor rescaled",
         [](PhysicsWorld& w, ColliderId floor, Ball&) {
             w.SetColliderPose(floor, {0.0f, -0.5f, 0.0f}, Quaternion::Identity(), {2.0f, 1.0f, 2.0f});
         }},
        {"ball moved to another body",
         [](PhysicsWorld& w, ColliderId, Ball& b) {
             BodyDesc other;
             other.Position = {0.0f, 1.0f, 0.0f};
             const BodyId body = w.CreateBody(other);
             w.AttachCollider(b.Collider, body, Vector3::Zero(), Quaternion::Identity(), Vector3::One());
             // The collider has to move to the new body first, because destroying a body turns the
             // colliders still on it into static geometry.
             w.DestroyBody(b.Body);
             b.Body = body;
         }},
        {"ball body made kinematic and back",
         [](PhysicsWorld& w, ColliderId, Ball& b) {
             w.SetKinematic(b.Body, true);
             w.SetKinematic(b.Body, false);
         }},
        {"layers changed", [](PhysicsWorld& w, ColliderId, Ball&) { w.SetLayersCollide(3, 4, false); }},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        const ColliderId floor = AddStaticBox(world, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        Ball ball = AddBall(world, {0.0f, 1.0f, 0.0f}, 0.25f);
        world.SetCollisionIgnored(ball.Collider, floor, true);
        // The pair is ignored before the change, so what is tested is that the setting outlives
        // it.
        c.Change(world, floor, ball);
        EXPECT_TRUE(world.CollisionIgnored(floor, ball.Collider)) << c.Name;
        bool touched = false;
        for (int i = 0; i < 50; ++i) {
            world.Step(DT);
            touched |= Touched(world, ball.Collider, floor);
        }
        EXPECT_FALSE(touched) << c.Name;
        // In 50 steps, 1 s, the ball falls about 4.9 units from y = 1; held by the floor it would
        // stay at 0.25.
        EXPECT_LT(world.BodyPosition(ball.Body).y, -2.0f) << c.Name;
    }
}

// All three pairs among a, b and c are ignored, so destroying a must drop two of them and leave b
// with c.
TEST(PhysicsIgnoredPair, DestroyingEitherForgetsThePairAndBadPairsAreRefused) {
    PhysicsWorld world;
    const ColliderId a = AddStaticBox(world, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const ColliderId b = AddStaticBox(world, {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const ColliderId c = AddStaticBox(world, {9.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    world.SetCollisionIgnored(a, b, true);
    world.SetCollisionIgnored(c, a, true);
    world.SetCollisionIgnored(b, c, true);
    world.DestroyCollider(a);
    EXPECT_FALSE(world.CollisionIgnored(a, b));
    EXPECT_FALSE(world.CollisionIgnored(c, a));
    EXPECT_TRUE(world.CollisionIgnored(c, b)) << "pairs without the destroyed one stay";

    // Captured from here on, so the count covers the three bad pairs below: a collider with
    // itself, one already destroyed, and no collider at all.
    LogCapture log;
    world.SetCollisionIgnored(b, b, true);
    EXPECT_FALSE(world.CollisionIgnored(b, b));
    world.SetCollisionIgnored(b, a, true);
    EXPECT_FALSE(world.CollisionIgnored(b, a)) << "a destroyed collider";
    world.SetCollisionIgnored(NO_PHYSICS_ID, c, true);
    EXPECT_EQ(log.Count("refused"), 3u);
    world.SetCollisionIgnored(b, c, false);
    world.SetCollisionIgnored(b, c, false);
    EXPECT_FALSE(world.CollisionIgnored(b, c));
    EXPECT_EQ(log.Count("refused"), 3u) << "stopping to ignore twice is no fault";
}

// A trigger says nothing of a ball it ignores, and still tells of another.
TEST(PhysicsIgnoredPair, TriggersDoNotSeeAnIgnoredCollider) {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    // The trailing arguments are a default material, layer 0 and the trigger flag.
    const ColliderId zone = AddStaticBox(world, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 0, true);
    const Ball ignored = AddBall(world, {0.0f, 0.0f, 0.0f}, 0.25f);
    const Ball seen = AddBall(world, {0.0f, 0.0f, 3.0f}, 0.25f);
    // The second lane repeats the first 3 units along z, so the ignored pair is the only
    // difference between the two balls.
    const ColliderId seenZone = AddStaticBox(world, {2.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, {}, 0, true);
    world.SetCollisionIgnored(zone, ignored.Collider, true);
    world.SetVelocity(ignored.Body, {5.0f, 0.0f, 0.0f});
    world.SetVelocity(seen.Body, {5.0f, 0.0f, 0.0f});
    PhaseLog ignoredLog;
    PhaseLog seenLog;
    // At 5 units/s a ball moves 0.1 a step. It overlaps its zone from x = 1.25 to 2.75, roughly
    // steps 13 to 27, so 40 steps are enough to see the Exit too.
    for (int i = 0; i < 40; ++i) {
        world.Step(DT);
        RecordTriggers(world, zone, ignored.Collider, ignoredLog);
        RecordTriggers(world, seenZone, seen.Collider, seenLog);
        EXPECT_FALSE(Overlapped(world, zone, ignored.Collider));
    }
    EXPECT_EQ(ignoredLog.Folded(), "");
    EXPECT_EQ(seenLog.Folded(), "Enter Stay+ Exit");
    EXPECT_GT(world.BodyPosition(ignored.Body).x, 3.0f) << "and the ball went right through";
    QueryFilter everything;
    everything.LayerMask = 0xFFFFFFFFu;
    // The ball is near x = 4 by now, so the trigger is the only collider left at this spot.
    const std::vector<ColliderId> inZone = world.OverlapSphere({2.0f, 0.0f, 0.0f}, 0.1f, everything);
    EXPECT_EQ(inZone, std::vector<ColliderId>{zone}) << "queries still see the trigger";
}

// Swept collision would stop a fast ball at the first thing in its way; an ignored wall is not in
// its way.
TEST(PhysicsIgnoredPair, AFastBallSweepsThroughAnIgnoredThinWall) {
    // Without a sweep neither run would notice the wall: the ball's centre goes from 4.8 to 6.0 in
    // one step, and with a radius of 0.05 it overlaps the wall at x = 5 in neither place. The
    // first run shows that the sweep works, the second that it skips an ignored wall.
    for (bool ignore : {false, true}) {
        PhysicsWorld world;
        world.SetGravity(Vector3::Zero());
        const ColliderId wall = AddStaticBox(world, {5.0f, 0.0f, 0.0f}, {0.02f, 4.0f, 4.0f});
        const Ball ball = AddBall(world, {0.0f, 0.0f, 0.0f}, 0.05f);
        if (ignore) world.SetCollisionIgnored(wall, ball.Collider, true);
        world.SetVelocity(ball.Body, {60.0f, 0.0f, 0.0f});  // 1.2 units a step, far more than the ball's size
        for (int i = 0; i < 10; ++i) world.Step(DT);
        if (ignore) {
            // 10 steps of 1.2 units with nothing lost on the way.
            EXPECT_NEAR(world.BodyPosition(ball.Body).x, 12.0f, 0.01f);
        } else {
            EXPECT_LT(world.BodyPosition(ball.Body).x, 5.0f) << "the wall stops a ball it does not ignore";
        }
    }
}

// The world's box of each kind of shape, static or on a body, agrees with the box worked out from the
// shape and its world pose alone.
TEST(PhysicsColliderBounds, TheWorldsBoxOfEachShapeMatchesItsPose) {
    const auto grid = FlatGrid(2, 1.0f);  // x and z in -1..1 at y = 0
    // Half the diagonal of a 2 by 2 square, which is how far the cube's corners reach along x and
    // z after an eighth of a turn.
    const float r2 = std::sqrt(2.0f);
    // Min and Max are worked out by hand. For the offset sphere, the radius 0.5 doubles to 1 and
    // the centre (1, 0, 0) turns to (0, 0, -1), which at y = 2 gives (-1, 1, -2) to (1, 3, 0).
    struct Case {
        const char* Name;
        ShapeDesc Shape;
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale;
        Vector3 Min, Max;
    };
    ShapeDesc offsetSphere;
    offsetSphere.Radius = 0.5f;
    offsetSphere.Center = {1.0f, 0.0f, 0.0f};
    ShapeDesc box;
    box.Type = EColliderShape::Box;
    box.Size = {2.0f, 1.0f, 4.0f};
    ShapeDesc cube;
    cube.Type = EColliderShape::Box;
    cube.Size = {2.0f, 1.0f, 2.0f};
    // The offset centre shows that scale moves the centre as well as the size: at a y scale of 2
    // the centre goes to y = 2 and the half height to 1, so the box runs from 1 to 3.
    cube.Center = {0.0f, 1.0f, 0.0f};
    ShapeDesc mesh;
    mesh.Type = EColliderShape::Mesh;
    mesh.Mesh = grid;
    const Case cases[] = {
        // The radius grows with the largest scale; the centre turns with the collider: +x becomes -z.
        {"offset sphere, turned and stretched", offsetSphere, {0, 2, 0}, Quaternion::Euler(0, 90, 0), {1, 2, 1},
         {-1, 1, -2}, {1, 3, 0}},
        {"box turned a quarter", box, {5, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}, {3, -0.5f, -1}, {7, 0.5f, 1}},
        {"box turned an eighth", cube, {0, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}, {-r2, 0.5f, -r2},
         {r2, 1.5f, r2}},
        {"box scaled", cube, {0, 0, 0}, Quaternion::Identity(), {3, 2, 1}, {-3, 1, -1}, {3, 3, 1}},
        // A quarter turn about x takes +z down: the flat grid stands up.
        {"mesh stood up", mesh, {0, 1, 0}, Quaternion::Euler(90, 0, 0), {1, 1, 1}, {-1, 0, 0}, {1, 2, 0}},
        {"mesh scaled", mesh, {0, 0, 0}, Quaternion::Identity(), {2, 1, 3}, {-2, 0, -3}, {2, 0, 3}},
    };
    for (const Case& c : cases) {
        ExpectBox(PhysicsWorld::ShapeBounds(c.Shape, c.Position, c.Rotation, c.Scale), c.Min, c.Max,
                  std::string(c.Name) + ", from the shape");
        for (bool onBody : {false, true}) {
            const std::string name = std::string(c.Name) + (onBody ? ", on a body" : ", static");
            // Meshes are checked as static colliders only.
            if (onBody && c.Shape.Type == EColliderShape::Mesh) continue;
            PhysicsWorld world;
            world.SetGravity(Vector3::Zero());
            ColliderDesc desc;
            desc.Shape = c.Shape;
            // The scale belongs to the collider in both variants; only position and rotation move
            // over to the body.
            desc.Scale = c.Scale;
            if (onBody) {
                // The body holds the turn; the collider sits at its origin.
                BodyDesc body;
                body.Position = c.Position;
                body.Rotation = c.Rotation;
                desc.Body = world.CreateBody(body);
            } else {
                desc.Position = c.Position;
                desc.Rotation = c.Rotation;
            }
            const ColliderId id = world.CreateCollider(desc);
            // No step has run yet, so the box must be right as soon as the collider exists.
            const std::optional<Bounds> found = world.ColliderBounds(id);
            ASSERT_TRUE(found.has_value()) << name;
            ExpectBox(*found, c.Min, c.Max, name, 2e-4f);
        }
    }
}

TEST(PhysicsColliderBounds, TheBoxFollowsTheBodyAndStaysWhereADisabledColliderWas) {
    PhysicsWorld world;
    world.SetGravity(Vector3::Zero());
    BodyDesc bodyDesc;
    bodyDesc.Position = {0.0f, 5.0f, 0.0f};
    const BodyId body = world.CreateBody(bodyDesc);
    ColliderDesc desc;
    desc.Shape.Radius = 0.25f;
    desc.Body = body;
    desc.Position = {1.0f, 0.0f, 0.0f};
    const ColliderId id = world.CreateCollider(desc);
    ExpectBox(*world.ColliderBounds(id), {0.75f, 4.75f, -0.25f}, {1.25f, 5.25f, 0.25f}, "on the body");
    // The quarter turn takes the collider's offset from +x to -z, so its centre goes to (3, 5,
    // -1). The box is read with no step between and must follow at once.
    world.SetBodyPose(body, {3.0f, 5.0f, 0.0f}, Quaternion::Euler(0, 90, 0));
    ExpectBox(*world.ColliderBounds(id), {2.75f, 4.75f, -1.25f}, {3.25f, 5.25f, -0.75f}, "turned with the body");
    world.SetVelocity(body, {0.0f, 0.0f, 10.0f});
    world.Step(DT);
    // One step at 10 units/s moves the box 0.2 along z, from -1.25 to -1.05; with gravity off, y
    // does not change.
    ExpectBox(*world.ColliderBounds(id), {2.75f, 4.75f, -1.05f}, {3.25f, 5.25f, -0.55f}, "after a step", 1e-3f);
    world.SetColliderEnabled(id, false);
    ExpectBox(*world.ColliderBounds(id), {2.75f, 4.75f, -1.05f}, {3.25f, 5.25f, -0.55f}, "disabled", 1e-3f);

    EXPECT_FALSE(world.ColliderBounds(NO_PHYSICS_ID).has_value());
    // Only one collider has been made in this world, so this id belongs to none.
    EXPECT_FALSE(world.ColliderBounds(id + 100).has_value());
    ColliderDesc waiting;
    waiting.Shape.Type = EColliderShape::Mesh;  // a mesh collider still waiting for its mesh
    waiting.Position = {4.0f, 0.0f, 0.0f};
    EXPECT_FALSE(world.ColliderBounds(world.CreateCollider(waiting)).has_value());
    // Without a mesh the world gives no box at all, but the static function still returns one: a
    // point of zero size at the given position.
    const Bounds empty = PhysicsWorld::ShapeBounds(waiting.Shape, waiting.Position, Quaternion::Identity(), Vector3::One());
    EXPECT_TRUE(empty.center == Vector3(4, 0, 0));
    EXPECT_TRUE(empty.extents == Vector3::Zero());
}

}  // namespace
}  // namespace qv
