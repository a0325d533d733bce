/*
 * Exercises physics through the components and the static Physics interface, the way game code
 * sees it. Scenes are built from objects with colliders and bodies; a test then either runs frames
 * and reads transforms and recorded hooks, or queries at once to see that changes reach the world
 * without a step. Data thus flows both ways: transforms go into the world before a query and come
 * back after a step, and contacts come back as hook calls. The fixture resets engine, physics and
 * layer names around each test, as they are all static.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScenes.h"

namespace qv {
namespace {

// Writes every physics hook it receives as "Hook:OtherObject", folding repeats into "+".
class ContactRecorder : public Behaviour {
public:
    const char* TypeName() const override { return "ContactRecorder"; }

    std::vector<std::string> Lines;
    std::vector<Collision> Enters;
    std::function<void(const Collision&)> OnEnter;

    // Makes the result independent of how many steps a contact lasted: Enter, Stay, Stay, Stay
    // becomes "Enter Stay+", while a single Stay has no plus. Only neighbours fold, so an Enter
    // that comes back later shows up again.
    std::string Folded() const {
        std::string out;
        std::string last;
        for (const std::string& line : Lines) {
            if (line == last) {
                // Adds one plus for a run of any length. The output is not empty here, because
                // last is set only after a line was appended and Add writes no empty lines.
                if (out.back() != '+') out += '+';
                continue;
            }
            if (!out.empty()) out += ' ';
            out += line;
            last = line;
        }
        return out;
    }

    // OnEnter runs last, so the name and the collision are already stored if the handler destroys
    // the other object.
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", c.GetGameObject());
        Enters.push_back(c);
        if (OnEnter) OnEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.GetGameObject()); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.GetGameObject()); }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other.GetGameObject()); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other.GetGameObject()); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other.GetGameObject()); }

private:
    void Add(const char* hook, GameObject* other) {
        Lines.push_back(std::string(hook) + ":" + (other != nullptr ? other->Name() : "?"));
    }
};

class PhysicsComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
        LayerMask::ResetLayerNames();
        InstallPhysics();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
        LayerMask::ResetLayerNames();
    }

    // Frames of exactly one fixed step each.
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            _realtime += 0.02;
            Engine::RunFrame(0.02, _realtime);
        }
    }

    // Has no Rigidbody, so it stays put; its surface is at y = 0.
    GameObject* Ground(const std::string& name = "Ground") {
        GameObject* ground = GameObject::Create(name);
        ground->AddComponent<MeshCollider>()->SetSharedMesh(physics_test::FlatGrid(4, 2.0f));
        return ground;
    }

    // The transform is placed before the body is added, so the body starts there. With radius 0.25
    // the ball rests on the ground at y = 0.25.
    GameObject* Ball(Vector3 position, const std::string& name = "Ball") {
        GameObject* ball = GameObject::Create(name);
        ball->GetTransform()->SetPosition(position);
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        return ball;
    }

    double _realtime = 0.0;
};

// A dropped ball's transform follows the simulation, and its behaviour hears the touch once, then
// that it stays, until the body sleeps.
TEST_F(PhysicsComponentTest, DroppedBallMovesItsTransformAndHearsTheGround) {
    GameObject* ground = Ground();
    GameObject* ball = Ball({0.5f, 1.0f, 0.5f});
    auto* recorder = ball->AddComponent<ContactRecorder>();
    auto* groundRecorder = ground->AddComponent<ContactRecorder>();
    auto* body = ball->GetComponent<Rigidbody>();
    // Falling 0.75 to the ground takes about 0.39 s, or 20 steps, so after 10 the ball is still in
    // the air and only the moved transform is checked.
    RunSteps(10);
    EXPECT_LT(ball->GetTransform()->Position().y, 1.0f);
    RunSteps(60);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.25f, 0.01f);
    // One Enter, then Stay, and no Exit: a body that falls asleep on the ground is not reported as
    // leaving it.
    EXPECT_EQ(recorder->Folded(), "CollisionEnter:Ground CollisionStay:Ground+");
    EXPECT_EQ(groundRecorder->Folded(), "CollisionEnter:Ball CollisionStay:Ball+");
    ASSERT_EQ(recorder->Enters.size(), 1u);
    const Collision& enter = recorder->Enters.front();
    EXPECT_EQ(enter.GetCollider(), ground->GetComponent<MeshCollider>());
    // GetRigidbody describes the other side: the ground has no body, while the ground's recorder
    // is given the ball's.
    EXPECT_EQ(enter.GetRigidbody(), nullptr);
    EXPECT_EQ(enter.GetTransform(), ground->GetTransform());
    ASSERT_GE(enter.ContactCount(), 1);
    EXPECT_NEAR(enter.GetContact(0).Normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(enter.GetContact(0).ThisCollider.Get(), ball->GetComponent<SphereCollider>());
    // Measured as the other side's velocity minus this one's. The ball lands at about 3.8
    // downwards, so the value is about +3.8 and the limit of 2 leaves room.
    EXPECT_GT(enter.RelativeVelocity.y, 2.0f) << "the ground comes up at the falling ball";
    EXPECT_EQ(groundRecorder->Enters.front().GetRigidbody(), body);
}

// Trigger events reach both sides, dynamic or kinematic.
TEST_F(PhysicsComponentTest, TriggerEventsReachBothSides) {
    struct Case {
        bool Kinematic;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.Kinematic ? "kinematic" : "dynamic");
        Engine::Reset();
        Physics::Reset();
        InstallPhysics();
        // Without gravity the ball stays on the x axis. The zone spans x 1.5 to 2.5, so with
        // radius 0.25 the ball overlaps it while its centre is between 1.25 and 2.75.
        Physics::SetGravity(Vector3::Zero());
        GameObject* zone = GameObject::Create("Zone");
        zone->GetTransform()->SetPosition({2.0f, 0.0f, 0.0f});
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* zoneRecorder = zone->AddComponent<ContactRecorder>();
        GameObject* ball = Ball(Vector3::Zero());
        auto* recorder = ball->AddComponent<ContactRecorder>();
        auto* body = ball->GetComponent<Rigidbody>();
        body->SetIsKinematic(c.Kinematic);
        body->SetVelocity({5.0f, 0.0f, 0.0f});
        for (int i = 1; i <= 40; ++i) {
            // Follows the same path as the dynamic ball, whose speed of 5 covers 0.1 in each 0.02
            // s step. After 40 steps both are near x = 4, past the zone.
            if (c.Kinematic) body->MovePosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
            RunSteps(1);
        }
        EXPECT_EQ(recorder->Folded(), "TriggerEnter:Zone TriggerStay:Zone+ TriggerExit:Zone");
        EXPECT_EQ(zoneRecorder->Folded(), "TriggerEnter:Ball TriggerStay:Ball+ TriggerExit:Ball");
    }
}

// The hole trigger turns the ball kinematic on entry, which starts its pairs over: Enter again.
TEST_F(PhysicsComponentTest, KinematicSwitchInsideTriggerReEnters) {
    Physics::SetGravity(Vector3::Zero());
    GameObject* hole = GameObject::Create("Hole");
    // The hole spans x 0.5 to 1.5, so the ball reaches it once its centre passes 0.25, on about
    // the third of the 15 steps.
    hole->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
    hole->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* ball = Ball(Vector3::Zero());
    auto* recorder = ball->AddComponent<ContactRecorder>();
    auto* body = ball->GetComponent<Rigidbody>();
    bool switched = false;
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 15; ++i) {
        RunSteps(1);
        // The switch is made once, between steps, after the first Enter was recorded and not from
        // inside the hook.
        if (!switched && !recorder->Lines.empty()) {
            body->SetIsKinematic(true);
            switched = true;
        }
    }
    ASSERT_GE(recorder->Lines.size(), 3u);
    EXPECT_EQ(recorder->Lines[0], "TriggerEnter:Hole");
    EXPECT_EQ(recorder->Lines[1], "TriggerEnter:Hole");
    EXPECT_EQ(recorder->Lines[2], "TriggerStay:Hole");
}

// Queries see a collider made a moment ago and say which component, object and body they hit.
TEST_F(PhysicsComponentTest, QueriesHitNewCollidersAndNameWhatTheyHit) {
    GameObject* ground = Ground();
    GameObject* ball = Ball({0.0f, 2.0f, 0.0f});
    RaycastHit hit;
    // No step has run yet. The ball's top is at 2.25, so a ray from 5 travels 2.75.
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::Down(), hit));
    EXPECT_EQ(hit.GetCollider(), ball->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.GetRigidbody(), ball->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.GetTransform(), ball->GetTransform());
    EXPECT_NEAR(hit.Distance, 2.75f, 1e-4f);

    // The last argument is a collider to leave out. With the ball skipped, the same ray goes on to
    // the ground.
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f, LayerMask::DEFAULT_RAYCAST_LAYERS,
                                 QueryTriggerInteraction::UseGlobal, ball->GetComponent<SphereCollider>()));
    EXPECT_EQ(hit.GetCollider(), ground->GetComponent<MeshCollider>());
    EXPECT_EQ(hit.GetRigidbody(), nullptr);

    const std::vector<RaycastHit> all = Physics::RaycastAll({0.0f, 5.0f, 0.0f}, Vector3::Down());
    // Both hits are returned, nearest first: the ball at 2.75, then the ground at 5.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].GetCollider(), ball->GetComponent<SphereCollider>());
    EXPECT_EQ(all[1].GetCollider(), ground->GetComponent<MeshCollider>());

    // The distance is that of the sphere's centre: from 5 down to 0.5, where radius 0.5 touches
    // the ground. At (3, 3) the ball is out of its way.
    ASSERT_TRUE(Physics::SphereCast({3.0f, 5.0f, 3.0f}, 0.5f, Vector3::Down(), hit));
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 2.0f, 0.0f}, 0.1f), std::vector<Collider*>{ball->GetComponent<SphereCollider>()});
}

// Moving a transform between steps places its collider or body there for the next query.
TEST_F(PhysicsComponentTest, TransformsMovedByTheGameReachTheWorld) {
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>();
    // Moved after the collider was added, so the query must pick up the new place. The unit box's
    // near face is at 5 - 0.5 = 4.5; with z scale 3 it is at 3.5.
    wall->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);
    wall->GetTransform()->SetLocalScale({1.0f, 1.0f, 3.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-4f);

    // Starts behind the ray's origin, so it can be hit only if the move to z = 2 has reached the
    // world; it then stands in front of the wall.
    GameObject* ball = Ball({0.0f, 0.0f, -3.0f});
    ball->GetComponent<Rigidbody>()->Sleep();
    ball->GetTransform()->SetPosition({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
    EXPECT_EQ(hit.GetCollider(), ball->GetComponent<SphereCollider>());
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping()) << "placing is not waking";
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->Position().z, 2.0f);
}

// MovePosition moves the transform and the body at once.
TEST_F(PhysicsComponentTest, MovePositionTakesEffectAtOnce) {
    GameObject* ball = Ball(Vector3::Zero());
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->MovePosition({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(ball->GetTransform()->Position().x, 3.0f);
    EXPECT_EQ(body->Position().x, 3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3.0f, 5.0f, 0.0f}, Vector3::Down(), hit));
    EXPECT_EQ(hit.GetCollider(), ball->GetComponent<SphereCollider>());
}

// A collider on a child object moves with the body above it; events reach the child and the body.
TEST_F(PhysicsComponentTest, ChildColliderMovesWithItsBodyAndBothHear) {
    Ground();
    GameObject* cart = GameObject::Create("Cart");
    cart->GetTransform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* body = cart->AddComponent<Rigidbody>();
    // This recorder sits on the body's object, which has no collider of its own, so what it hears
    // comes from the wheel.
    auto* cartRecorder = cart->AddComponent<ContactRecorder>();
    GameObject* wheel = GameObject::Create("Wheel", cart->GetTransform());
    wheel->GetTransform()->SetLocalPosition({0.5f, 0.0f, 0.0f});
    wheel->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* wheelRecorder = wheel->AddComponent<ContactRecorder>();
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->AttachedRigidbody(), body);
    RunSteps(80);
    EXPECT_NEAR(wheel->GetTransform()->Position().y, 0.25f, 0.03f);
    ASSERT_FALSE(wheelRecorder->Lines.empty());
    EXPECT_EQ(wheelRecorder->Lines.front(), "CollisionEnter:Ground");
    ASSERT_FALSE(cartRecorder->Lines.empty());
    EXPECT_EQ(cartRecorder->Lines.front(), "CollisionEnter:Ground");
}

// Disabling a collider or deactivating its object takes it out of queries; enabling brings it back.
TEST_F(PhysicsComponentTest, DisabledOrInactiveCollidersAreNotHit) {
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto* box = wall->AddComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
    wall->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
    // Queries stop seeing the collider at once, without waiting for a frame to end.
    Object::DestroyImmediate(wall);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
}

// The collider's layer is its object's, read again before each query.
TEST_F(PhysicsComponentTest, ObjectLayerDecidesMasks) {
    // Layer 12 needs a name first, or GetMask would log an error and return 0; now the mask is 1
    // << 12 = 4096.
    LayerMask::SetLayerName(12, "EditorOnly");
    GameObject* ground = Ground();
    const std::uint32_t editorOnly = LayerMask::GetMask({"EditorOnly"});
    EXPECT_FALSE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down(), 10.0f, editorOnly));
    ground->SetLayer(12);
    EXPECT_TRUE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down(), 10.0f, editorOnly));
    EXPECT_FALSE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down(), 10.0f, LayerMask::GetMask({"Default"})));
}

// Values set on a body before it exists (an inactive object) are applied when it is created.
TEST_F(PhysicsComponentTest, RigidbodySettingsBeforeCreationAreKept) {
    GameObject* ball = GameObject::Create("Ball");
    // An inactive object delays the creation of the body, so the setters below have only the
    // component to write to.
    ball->SetActive(false);
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    body->SetMass(3.0f);
    body->SetDrag(0.5f);
    body->SetUseGravity(false);
    body->SetMaxAngularVelocity(20.0f);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(body->PhysicsId(), NO_PHYSICS_ID);
    ball->SetActive(true);
    // Asserted, since the world is asked by this id in the lines that follow.
    ASSERT_NE(body->PhysicsId(), NO_PHYSICS_ID);
    EXPECT_EQ(Physics::World().Mass(body->PhysicsId()), 3.0f);
    EXPECT_EQ(Physics::World().Drag(body->PhysicsId()), 0.5f);
    EXPECT_FALSE(Physics::World().UseGravity(body->PhysicsId()));
    EXPECT_EQ(Physics::World().MaxAngularVelocity(body->PhysicsId()), 20.0f);
    EXPECT_EQ(body->Velocity().x, 1.0f);
    // One step: v = 1 * clamp01(1 - 0.5 * 0.02) = 0.99.
    RunSteps(1);
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.99f);
}

// Time scale 0 gives no fixed steps, so nothing moves.
TEST_F(PhysicsComponentTest, NoStepsWhileTimeIsStopped) {
    GameObject* ball = Ball({0.0f, 5.0f, 0.0f});
    // Frames still run and real time goes on, but none of them contains a fixed step. The height
    // can therefore be compared exactly.
    Time::SetTimeScale(0.0f);
    RunSteps(10);
    EXPECT_EQ(ball->GetTransform()->Position().y, 5.0f);
    Time::SetTimeScale(1.0f);
    RunSteps(10);
    EXPECT_LT(ball->GetTransform()->Position().y, 5.0f);
}

// A handler may destroy the other object while events are being told; later events skip it.
TEST_F(PhysicsComponentTest, HandlerDestroyingTheOtherSideIsSafe) {
    GameObject* ground = Ground();
    // The ball's underside starts at 0.35 and reaches the ground after about 0.27 s, or 14 steps,
    // leaving the rest of the 30 to fall through where the ground was.
    GameObject* ball = Ball({0.5f, 0.6f, 0.5f});
    auto* recorder = ball->AddComponent<ContactRecorder>();
    auto* groundRecorder = ground->AddComponent<ContactRecorder>();
    // Destroys the ground while its contact is still being told. No Stay or Exit may follow, and
    // groundRecorder must not be read afterwards, as it goes with its object.
    recorder->OnEnter = [&](const Collision& c) { Object::DestroyImmediate(c.GetGameObject()); };
    RunSteps(30);
    EXPECT_EQ(recorder->Folded(), "CollisionEnter:Ground");
    EXPECT_LT(ball->GetTransform()->Position().y, 0.0f) << "the ground is gone";
    (void)groundRecorder;
}

// A ray against one collider through the component.
TEST_F(PhysicsComponentTest, ColliderRaycastSeesOnlyItself) {
    GameObject* front = GameObject::Create("Front");
    front->GetTransform()->SetPosition({0.0f, 0.0f, 2.0f});
    front->AddComponent<BoxCollider>();
    GameObject* back = GameObject::Create("Back");
    back->GetTransform()->SetPosition({0.0f, 0.0f, 6.0f});
    auto* box = back->AddComponent<BoxCollider>();
    RaycastHit hit;
    // The ray passes through Front, whose near face is at 1.5, and still reports Back's at 6 - 0.5
    // = 5.5. A reach of 5 ends short of it.
    ASSERT_TRUE(box->Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit, 20.0f));
    EXPECT_EQ(hit.GetCollider(), box);
    EXPECT_NEAR(hit.Distance, 5.5f, 1e-4f);
    EXPECT_FALSE(box->Raycast(Ray(Vector3::Zero(), Vector3::Forward()), hit, 5.0f));
}

// A mesh collider refuses an empty mesh and keeps the one it had.
TEST_F(PhysicsComponentTest, MeshColliderNeverTakesAnEmptyMesh) {
    GameObject* ground = Ground();
    auto* mesh = ground->GetComponent<MeshCollider>();
    const auto before = mesh->SharedMesh();
    LogCapture capture;
    // A default-made mesh and a null pointer are refused alike, each with its own log line.
    mesh->SetSharedMesh(std::make_shared<CollisionMesh>());
    mesh->SetSharedMesh(nullptr);
    EXPECT_EQ(capture.Count("empty mesh"), 2u);
    EXPECT_EQ(mesh->SharedMesh(), before);
    EXPECT_TRUE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Vector3::Down()));
}

// The shared material's values reach the contacts, also when changed after assignment.
TEST_F(PhysicsComponentTest, SharedMaterialChangesReachTheWorld) {
    GameObject* ball = Ball(Vector3::Zero());
    auto material = std::make_shared<PhysicMaterial>("Bouncy");
    auto* collider = ball->GetComponent<SphereCollider>();
    collider->SetSharedMaterial(material);
    // Set on the material after the collider took it. The sync must carry it over, as no step runs
    // before the check.
    material->Bounciness = 0.75f;
    material->BounceCombine = PhysicMaterialCombine::Maximum;
    Physics::SyncTransforms();
    const ColliderDesc& desc = Physics::World().GetColliderDesc(collider->PhysicsId());
    EXPECT_EQ(desc.Material.Bounciness, 0.75f);
    EXPECT_EQ(desc.Material.BounceCombine, PhysicMaterialCombine::Maximum);
}

// Physics settings pass through to the world.
TEST_F(PhysicsComponentTest, GlobalSettings) {
    EXPECT_FLOAT_EQ(Physics::Gravity().y, -9.81f);
    Physics::SetGravity({0.0f, -5.0f, 0.0f});
    EXPECT_EQ(Physics::Gravity().y, -5.0f);
    EXPECT_TRUE(Physics::QueriesHitTriggers());
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::QueriesHitTriggers());
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
    Physics::IgnoreLayerCollision(3, 7);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 3));
    Physics::IgnoreLayerCollision(3, 7, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
}

}  // namespace
}  // namespace qv
