/*
 * Tests two things about single colliders: switching off contact between one chosen pair, and the
 * world-space box a collider reports. The pair tests drop a ball above a floor, some with a
 * catcher further down, run fixed-size frames and then read the resting height and the names a
 * recorder behaviour collected. Engine and physics state is static, so the fixture resets both
 * around each test, and the loops that replay a drop do so again for each pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

// The names of the objects this one's collisions and triggers began with, in order.
class TouchRecorder : public Behaviour {
public:
    const char* TypeName() const override { return "TouchRecorder"; }
    std::vector<std::string> Entered;
    void OnCollisionEnter(const Collision& c) override { Entered.push_back(c.GetGameObject()->Name()); }
    void OnTriggerEnter(Collider& other) override { Entered.push_back(other.GetGameObject()->Name()); }
};

void ExpectBox(const Bounds& box, Vector3 min, Vector3 max, const std::string& what, float tolerance = 2e-4f) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min()[axis], min[axis], tolerance) << what << " min axis " << axis;
        EXPECT_NEAR(box.Max()[axis], max[axis], tolerance) << what << " max axis " << axis;
    }
}

class PhysicsColliderPairTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
        InstallPhysics();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
    }

    // Advances time by 0.02 s per frame, so 90 steps are 1.8 s. The clock passed to the engine
    // only grows, also when a test resets the engine between scenes.
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            _realtime += 0.02;
            Engine::RunFrame(0.02, _realtime);
        }
    }

    // A slab whose top is at `top`.
    static BoxCollider* Slab(const std::string& name, float top, bool active = true) {
        GameObject* object = GameObject::Create(name);
        // Deactivating comes before AddComponent, so the collider is never enabled and gets no
        // physics id until the object is activated.
        if (!active) object->SetActive(false);
        // The box is 1 thick around its centre, so the centre lies 0.5 below the wanted top: top
        // -4 gives a centre of -4.5 and a slab from -5 to -4.
        object->GetTransform()->SetPosition({0.0f, top - 0.5f, 0.0f});
        BoxCollider* box = object->AddComponent<BoxCollider>();
        box->SetSize({20.0f, 1.0f, 20.0f});
        return box;
    }

    // Starts at y = 1 with radius 0.25, so it has 0.75 to fall to a floor at 0 and comes to rest
    // with its centre at 0.25. Without a body it is a collider that does not fall. A recorder is
    // added in every variant, which Entered relies on.
    static SphereCollider* Ball(bool active = true, bool withBody = true) {
        GameObject* object = GameObject::Create("Ball");
        if (!active) object->SetActive(false);
        object->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        if (withBody) object->AddComponent<Rigidbody>();
        SphereCollider* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(0.25f);
        object->AddComponent<TouchRecorder>();
        return sphere;
    }

    static const std::vector<std::string>& Entered(const Collider& collider) {
        return collider.GetComponent<TouchRecorder>()->Entered;
    }

    double _realtime = 0.0;
};

// An ignored floor lets the ball through to the catcher below, and neither side hears of the other.
TEST_F(PhysicsColliderPairTest, AnIgnoredFloorLetsTheBallThroughWithoutATouch) {
    // The pass with false is the control: it proves that the same scene gives a touch and a stop
    // when the pair is not ignored.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "not ignored");
        Engine::Reset();
        Physics::Reset();
        InstallPhysics();
        BoxCollider* floor = Slab("Floor", 0.0f);
        floor->GetGameObject()->AddComponent<TouchRecorder>();
        Slab("Catcher", -4.0f);
        SphereCollider* ball = Ball();
        Physics::IgnoreCollision(*floor, *ball, ignore);
        EXPECT_EQ(Physics::GetIgnoreCollision(*floor, *ball), ignore);
        EXPECT_EQ(Physics::GetIgnoreCollision(*ball, *floor), ignore);
        // Falling 4.75 from y = 1 to the catcher takes about 0.98 s, or 49 steps, so 90 leave time
        // to come to rest.
        RunSteps(90);
        // Catcher top -4 plus radius 0.25 gives -3.75; floor top 0 plus 0.25 gives 0.25.
        EXPECT_NEAR(ball->GetTransform()->Position().y, ignore ? -3.75f : 0.25f, 0.02f);
        EXPECT_EQ(Entered(*ball), std::vector<std::string>{ignore ? "Catcher" : "Floor"});
        EXPECT_EQ(Entered(*floor), ignore ? std::vector<std::string>{} : std::vector<std::string>{"Ball"});
    }
    // Stopping to ignore.
    BoxCollider* floor = Slab("Floor", 0.0f);
    SphereCollider* ball = Ball();
    Physics::IgnoreCollision(*ball, *floor);
    Physics::IgnoreCollision(*floor, *ball, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*ball, *floor));
    RunSteps(60);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.25f, 0.02f);
}

// Whatever happens to either collider between the call and the fall, the pair stays ignored: also
// when the call came before a collider first took part in physics.
TEST_F(PhysicsColliderPairTest, IgnoringHoldsThroughEverythingThatRegistersAColliderAgain) {
    // One way of upsetting the pair. The flags set the state in which IgnoreCollision is called,
    // and After then makes the change that follows it, before the first step runs.
    struct Case {
        const char* Name;
        bool BallActive;
        bool FloorActive;
        bool BallHasBody;
        std::function<void(SphereCollider& ball, BoxCollider& floor)> After;
    };
    auto activate = [](SphereCollider& ball, BoxCollider& floor) {
        ball.GetGameObject()->SetActive(true);
        floor.GetGameObject()->SetActive(true);
    };
    const Case cases[] = {
        {"both enabled", true, true, true, [](SphereCollider&, BoxCollider&) {}},
        {"asked before the floor was first enabled", true, false, true, activate},
        {"asked before the ball was first enabled", false, true, true, activate},
        {"asked before either was first enabled", false, false, true, activate},
        {"ball collider disabled and enabled",
         true, true, true,
         [](SphereCollider& ball, BoxCollider&) {
             ball.SetEnabled(false);
             ball.SetEnabled(true);
         }},
        {"floor object deactivated and activated",
         true, true, true,
         [](SphereCollider&, BoxCollider& floor) {
             floor.GetGameObject()->SetActive(false);
             floor.GetGameObject()->SetActive(true);
         }},
        {"ball given its body afterwards", true, true, false,
         [](SphereCollider& ball, BoxCollider&) { ball.GetGameObject()->AddComponent<Rigidbody>(); }},
        {"ball body removed and added again",
         true, true, true,
         [](SphereCollider& ball, BoxCollider&) {
             Object::DestroyImmediate(ball.GetComponent<Rigidbody>());
             ball.GetGameObject()->AddComponent<Rigidbody>();
         }},
        {"ball resized", true, true, true, [](SphereCollider& ball, BoxCollider&) { ball.SetRadius(0.3f); }},
        {"floor resized",
         true, true, true,
         [](SphereCollider&, BoxCollider& floor) { floor.SetSize({30.0f, 1.0f, 30.0f}); }},
        {"floor rescaled",
         true, true, true,
         [](SphereCollider&, BoxCollider& floor) { floor.GetTransform()->SetLocalScale({2.0f, 1.0f, 2.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        Physics::Reset();
        InstallPhysics();
        BoxCollider* floor = Slab("Floor", 0.0f, c.FloorActive);
        Slab("Catcher", -4.0f);
        SphereCollider* ball = Ball(c.BallActive, c.BallHasBody);
        Physics::IgnoreCollision(*ball, *floor);
        // A collider that was never enabled has no physics id yet, so here the answer has to come
        // from the components and not from a pair of world ids.
        EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, *ball));
        c.After(*ball, *floor);
        EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, *ball));
        // The ids are read only after the change, when both colliders have been enabled and the
        // world must know the pair itself.
        EXPECT_TRUE(Physics::World().CollisionIgnored(floor->PhysicsId(), ball->PhysicsId()));
        RunSteps(90);
        // A limit instead of a resting height, because the resized ball rests at -3.7 and the
        // others at -3.75. A ball held by the floor would stay above 0.
        EXPECT_LT(ball->GetTransform()->Position().y, -3.0f);
        EXPECT_EQ(Entered(*ball), std::vector<std::string>{"Catcher"});
    }
}

// A destroyed collider takes its pairs with it, also those still waiting for the other side.
TEST_F(PhysicsColliderPairTest, DestroyingEitherForgetsThePair) {
    BoxCollider* floor = Slab("Floor", 0.0f);
    SphereCollider* ball = Ball();
    Physics::IgnoreCollision(*floor, *ball);
    const ColliderId floorId = floor->PhysicsId();
    const ColliderId ballId = ball->PhysicsId();
    Object::DestroyImmediate(floor->GetGameObject());
    RunSteps(1);  // the destroyed collider's memory, and its world record, go at the end of the frame
    EXPECT_FALSE(Physics::World().CollisionIgnored(floorId, ballId));
    // Stands where the old floor was. An ignore entry left under a reused id or address would let
    // the ball fall through it.
    BoxCollider* newFloor = Slab("NewFloor", 0.0f);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*newFloor, *ball));
    RunSteps(60);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.25f, 0.02f);
    EXPECT_EQ(Entered(*ball), std::vector<std::string>{"NewFloor"});

    // One side never enabled: the pair waits, and goes when that side is destroyed before it is enabled.
    BoxCollider* waiting = Slab("Waiting", 5.0f, false);
    SphereCollider* other = Ball(false);
    Physics::IgnoreCollision(*waiting, *other);
    // This pair has one side already in the world and the one before it has neither, so both kinds
    // of waiting pair must go with the slab.
    Physics::IgnoreCollision(*waiting, *ball);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ball, *waiting));
    Object::DestroyImmediate(waiting->GetGameObject());
    RunSteps(1);
    other->GetGameObject()->SetActive(true);  // would reach for the freed collider if the pair had stayed
    BoxCollider* late = Slab("Late", 5.0f, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*late, *ball));
    EXPECT_FALSE(Physics::GetIgnoreCollision(*late, *other));

    LogCapture log;
    // A collider paired with itself is refused with an error and leaves nothing recorded.
    Physics::IgnoreCollision(*ball, *ball);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*ball, *ball));
    EXPECT_TRUE(log.Contains("itself", LogLevel::Error));
}

// The same box whether the world holds the collider, it is disabled or it never took part.
TEST_F(PhysicsColliderPairTest, ColliderBoundsAreTheWorldBoxOfTheShapeWhereverTheColliderIs) {
    struct Case {
        const char* Name;
        std::function<Collider*(GameObject&)> Make;
        Vector3 ParentPosition;
        float ParentScale;
        Vector3 Position;  // local
        Quaternion Rotation;
        Vector3 Scale;
        Vector3 Min, Max;
    };
    const Case cases[] = {
        // The radius grows with the largest scale, 0.5 * 3; the centre is scaled with the object.
        {"sphere stretched",
         [](GameObject& o) {
             // Centre (0, 1, 0) scaled by 3 in y and moved by 2 in x is (2, 3, 0); with radius 1.5
             // the box runs from (0.5, 1.5, -1.5) to (3.5, 4.5, 1.5).
             auto* s = o.AddComponent<SphereCollider>();
             s->SetCenter({0.0f, 1.0f, 0.0f});
             return s;
         },
         {0, 0, 0}, 1, {2, 0, 0}, Quaternion::Identity(), {1, 3, 1}, {0.5f, 1.5f, -1.5f}, {3.5f, 4.5f, 1.5f}},
        {"box turned",
         [](GameObject& o) {
             // Half sizes 1, 0.5 and 2 become 2, 0.5 and 1 after the quarter turn about y, so
             // around x = 5 the box spans 3 to 7 in x and -1 to 1 in z.
             auto* b = o.AddComponent<BoxCollider>();
             b->SetSize({2.0f, 1.0f, 4.0f});
             return b;
         },
         {0, 0, 0}, 1, {5, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}, {3, -0.5f, -1}, {7, 0.5f, 1}},
        {"box under a scaled parent", [](GameObject& o) { return o.AddComponent<BoxCollider>(); }, {0, 10, 0}, 2,
         {1, 0, 0}, Quaternion::Identity(), {1, 1, 1}, {1, 9, -1}, {3, 11, 1}},
        {"mesh stood up",
         [](GameObject& o) {
             auto* m = o.AddComponent<MeshCollider>();
             // The grid lies flat in y; turned about x it stands upright, so its box has no depth
             // in z and reaches from 0 to 2 in y around the object's height of 1.
             m->SetSharedMesh(physics_test::FlatGrid(2, 1.0f));
             return m;
         },
         {0, 0, 0}, 1, {0, 1, 0}, Quaternion::Euler(90, 0, 0), {1, 1, 1}, {-1, 0, 0}, {1, 2, 0}},
    };
    // Disabled means enabled once and then switched off, which keeps the physics id; NeverEnabled
    // has none. OnBody puts a Rigidbody on the parent, so the collider belongs to a body above it.
    enum class State { Enabled, Disabled, NeverEnabled, OnBody };
    for (const Case& c : cases) {
        for (State state : {State::Enabled, State::Disabled, State::NeverEnabled, State::OnBody}) {
            const std::string name = std::string(c.Name) + " (state " + std::to_string(static_cast<int>(state)) + ")";
            if (state == State::OnBody && std::string(c.Name).rfind("mesh", 0) == 0) continue;
            GameObject* parent = GameObject::Create("Parent");
            parent->GetTransform()->SetPosition(c.ParentPosition);
            // For the row with parent scale 2 at y = 10, local x = 1 lands at (2, 10, 0) and the
            // unit box grows to half size 1: (1, 9, -1) to (3, 11, 1).
            parent->GetTransform()->SetLocalScale(Vector3::One() * c.ParentScale);
            if (state == State::OnBody) parent->AddComponent<Rigidbody>()->SetUseGravity(false);
            GameObject* object = GameObject::Create(name, parent->GetTransform());
            if (state == State::NeverEnabled) object->SetActive(false);
            object->GetTransform()->SetLocalPosition(c.Position);
            object->GetTransform()->SetLocalRotation(c.Rotation);
            object->GetTransform()->SetLocalScale(c.Scale);
            Collider* collider = c.Make(*object);
            if (state == State::Disabled) collider->SetEnabled(false);
            EXPECT_EQ(collider->PhysicsId() != NO_PHYSICS_ID, state != State::NeverEnabled) << name;
            ExpectBox(collider->Bounds(), c.Min, c.Max, name);

            // Moved by the game a moment ago: measured where it is now, without a step.
            parent->GetTransform()->SetPosition(c.ParentPosition + Vector3(0, 0, 10));
            ExpectBox(collider->Bounds(), c.Min + Vector3(0, 0, 10), c.Max + Vector3(0, 0, 10), name + ", moved");
            Object::DestroyImmediate(parent);
        }
    }
}

// A falling ball's box goes down with it.
TEST_F(PhysicsColliderPairTest, ColliderBoundsFollowTheSimulation) {
    SphereCollider* ball = Ball();
    RunSteps(10);
    // After 0.2 s of free fall the ball is near y = 0.8. The box is compared with the height
    // actually reached, not with a computed one.
    const float y = ball->GetTransform()->Position().y;
    EXPECT_LT(y, 0.9f);
    ExpectBox(ball->Bounds(), {-0.25f, y - 0.25f, -0.25f}, {0.25f, y + 0.25f, 0.25f}, "falling", 1e-4f);
}

}  // namespace
}  // namespace qv
