/*
 * Checks poses in a transform tree: reparenting, conversion between local and world space, cached
 * world values, looking at a target, turning and moving in either space, and detaching. Expected
 * values are either worked out by hand or recomputed from the local values. Objects come from one
 * fixture helper that sets local poses, and a second fixture adds a ready chain of three levels.
 * Tables that build objects reset the engine for each row, so one row's objects cannot affect the
 * next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace qv::coretest {
namespace {

class TransformTest : public EngineTest {
protected:
    // The parent is given at creation and the pose is set afterwards, so position, angles and
    // scale are all relative to the parent. Without a parent they are world values as well.
    Transform* Make(const std::string& name, Vector3 position, Vector3 euler, Vector3 scale,
                    Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name, parent)->GetTransform();
        t->SetLocalPosition(position);
        t->SetLocalEulerAngles(euler);
        t->SetLocalScale(scale);
        return t;
    }
};

void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_TRUE(actual == expected) << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                    << ") vs (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                                    << expected.w << ")";
}

TEST_F(TransformTest, SetParentKeepsEitherTheWorldOrTheLocalPose) {
    struct Case {
        bool WorldPositionStays;
        Vector3 Local;
        Vector3 World;
        Vector3 LocalScale;
    };
    // The parent turns Forward into Right and doubles sizes; the child starts as a root at (5, 0, 0).
    const std::vector<Case> cases = {
        {true, {1.5f, -1.0f, 2.0f}, {5.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}},
        {false, {5.0f, 0.0f, 0.0f}, {1.0f, 2.0f, -7.0f}, {1.0f, 1.0f, 1.0f}},
    };
    // World stays: the offset from the parent is (5, 0, 0) - (1, 2, 3) = (4, -2, -3); undoing the
    // quarter turn gives (3, -2, 4) and halving gives (1.5, -1, 2). Local stays: (5, 0, 0) doubles
    // to (10, 0, 0), turns to (0, 0, -10) and lands at (1, 2, -7).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.WorldPositionStays ? "world stays" : "local stays");
        // Removes the previous row's objects; the root count of 2 below depends on it.
        Engine::Reset();
        Transform* parent = Make("parent", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
        Transform* child = Make("child", {5, 0, 0}, {0, 0, 0}, {1, 1, 1});
        child->SetParent(parent, c.WorldPositionStays);
        EXPECT_EQ(child->Parent(), parent);
        ExpectNear(child->LocalPosition(), c.Local);
        ExpectNear(child->Position(), c.World);
        ExpectNear(child->LocalScale(), c.LocalScale);
        ExpectSameRotation(child->Rotation(), c.WorldPositionStays ? Quaternion::Identity() : parent->Rotation());
        // And back out again, keeping the world pose.
        const Vector3 world = child->Position();
        child->SetParent(nullptr);
        ExpectNear(child->LocalPosition(), world);
        EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 2u);
    }
}

// The levels mix turns with uneven scales, so applying rotation before scale, or multiplying the
// levels in the wrong order, gives visibly different points.
class TransformChainTest : public TransformTest {
protected:
    void SetUp() override {
        TransformTest::SetUp();
        // Built from the root down, because each level is passed as the parent of the next.
        Root = Make("root", {1, -2, 3}, {10, 20, 30}, {1, 2, 3});
        Mid = Make("mid", {0, 1, 0}, {45, 0, -15}, {0.5f, 1, 2}, Root);
        Leaf = Make("leaf", {2, 0, 1}, {0, -60, 5}, {3, 1, 1}, Mid);
    }
    Transform* Root = nullptr;
    Transform* Mid = nullptr;
    Transform* Leaf = nullptr;
};

// Each point is checked in two ways. The round trip catches a method that does not match its
// inverse; the formula built from local values catches mistakes that cancel out on the way back.
TEST_F(TransformChainTest, PointsRoundTripThroughRotationAndNonUniformScale) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {-3, 4, 0.5f}, {40, -20, 7}};
    for (const Vector3 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.z);
        const Vector3 world = Leaf->TransformPoint(p);
        ExpectNear(Leaf->InverseTransformPoint(world), p, 1e-3f);
        // Scale first, then rotation, then translation, then the parent's transform.
        const Vector3 inMid = Leaf->LocalPosition() + Leaf->LocalRotation() * Vector3::Scale(Leaf->LocalScale(), p);
        ExpectNear(world, Mid->TransformPoint(inMid), 1e-3f);
        const Vector3 inRoot = Root->LocalPosition() + Root->LocalRotation() * Vector3::Scale(Root->LocalScale(), p);
        ExpectNear(Root->TransformPoint(p), inRoot, 1e-3f);
        // Vectors are points without the translation; directions only turn.
        ExpectNear(Leaf->TransformVector(p), world - Leaf->TransformPoint(Vector3::Zero()), 1e-3f);
        ExpectNear(Leaf->InverseTransformVector(Leaf->TransformVector(p)), p, 1e-3f);
        ExpectNear(Leaf->TransformDirection(p), Leaf->Rotation() * p, 1e-3f);
        ExpectNear(Leaf->InverseTransformDirection(Leaf->TransformDirection(p)), p, 1e-3f);
    }
    // Rotations multiply from the root down, and the scales play no part in them.
    ExpectSameRotation(Leaf->Rotation(), Root->Rotation() * Mid->LocalRotation() * Leaf->LocalRotation());
}

TEST_F(TransformChainTest, CachedWorldValuesFollowChangesAbove) {
    // Reading the leaf first means its world values have already been worked out once, so the
    // later checks fail if a stale result is handed back.
    const Vector3 before = Leaf->Position();
    const Quaternion rotationBefore = Leaf->Rotation();
    Leaf->SetHasChanged(false);
    Root->SetPosition(Root->Position() + Vector3(10, 0, 0));
    EXPECT_TRUE(Leaf->HasChanged());
    ExpectNear(Leaf->Position(), before + Vector3(10, 0, 0));

    // Cleared while the branch above has not been read again, then changed from above once more.
    Root->SetPosition(Root->Position() + Vector3(1, 0, 0));
    // No world value of the leaf is read between the two moves. A flag raised only when a valid
    // cached value turns stale would miss the second move and stay false.
    Leaf->SetHasChanged(false);
    Root->SetPosition(Root->Position() + Vector3(1, 0, 0));
    EXPECT_TRUE(Leaf->HasChanged());
    // The three moves of the root add up: 10 + 1 + 1 = 12 along x.
    ExpectNear(Leaf->Position(), before + Vector3(12, 0, 0));

    Mid->SetLocalRotation(Quaternion::Identity());
    // With Mid at identity, its factor drops out of the product Root * Mid * Leaf.
    ExpectSameRotation(Leaf->Rotation(), Root->Rotation() * Leaf->LocalRotation());
    EXPECT_FALSE(Leaf->Rotation() == rotationBefore);
    ExpectNear(Leaf->InverseTransformPoint(Leaf->Position()), Vector3::Zero());

    // The world setters have to convert through both turned and scaled parents into local values,
    // so the position read back gets a wider tolerance.
    Leaf->SetPosition({7, 8, 9});
    ExpectNear(Leaf->Position(), {7, 8, 9}, 1e-3f);
    Leaf->SetRotation(Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Leaf->Rotation(), Quaternion::Euler(0, 30, 0));
}

// The parent is turned and rolled, so the eye's local axes differ from the world's. Facing and
// level are both judged in world space: right must be level against world up, not against the
// parent's up.
TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTargetUnderATurnedParent) {
    Transform* parent = Make("parent", {0, 0, 0}, {0, 135, 20}, {1, 1, 1});
    Transform* eye = Make("eye", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, parent);
    const std::vector<Vector3> targets = {{10, 0, 0}, {0, 5, 5}, {0, 0, -3}, {-4, 2, 8}};
    for (const Vector3 target : targets) {
        SCOPED_TRACE(testing::Message() << target.x << ", " << target.y << ", " << target.z);
        eye->LookAt(target);
        ExpectNear(eye->Forward(), (target - eye->Position()).Normalized());
        EXPECT_NEAR(Vector3::Dot(eye->Right(), Vector3::Up()), 0.0f, 1e-4f) << "no roll: right stays level";
        EXPECT_GT(eye->Up().y, 0.0f);
    }
    const Quaternion kept = eye->Rotation();
    // Looking at its own position leaves a zero direction with nothing to face, so the old
    // rotation has to stay.
    eye->LookAt(eye->Position());
    ExpectSameRotation(eye->Rotation(), kept);
}

TEST_F(TransformTest, RotateTranslateAndRotateAroundUseTheirSpace) {
    struct Case {
        const char* Name;
        void (*Apply)(Transform&);
        Vector3 Position;
        Vector3 Forward;
    };
    // Every case starts at (2, 0, 0) facing Right (a quarter turn about up).
    const std::vector<Case> cases = {
        {"rotate self", [](Transform& t) { t.Rotate({90, 0, 0}, Space::Self); }, {2, 0, 0}, {0, -1, 0}},
        {"rotate world", [](Transform& t) { t.Rotate({90, 0, 0}, Space::World); }, {2, 0, 0}, {1, 0, 0}},
        {"translate self", [](Transform& t) { t.Translate({0, 0, 1}, Space::Self); }, {3, 0, 0}, {1, 0, 0}},
        {"translate world", [](Transform& t) { t.Translate({0, 0, 1}, Space::World); }, {2, 0, 1}, {1, 0, 0}},
        {"rotate around", [](Transform& t) { t.RotateAround({0, 0, 0}, Vector3::Up(), 90); }, {0, 0, -2}, {0, 0, -1}},
    };
    // Forward starts along world x. Pitching 90 about the object's own right sends it down to (0,
    // -1, 0), while the same turn about world x changes nothing, as forward lies on that axis. One
    // unit along its own forward takes x from 2 to 3. A quarter turn about up around the origin
    // carries (2, 0, 0) to (0, 0, -2) and turns forward with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        Transform* t = Make("t", {2, 0, 0}, {0, 90, 0}, {1, 1, 1});
        c.Apply(*t);
        ExpectNear(t->Position(), c.Position);
        ExpectNear(t->Forward(), c.Forward);
    }
}

TEST_F(TransformTest, HierarchyRefusesLoopsAndDetachesKeepingTheWorld) {
    Transform* a = Make("a", {1, 0, 0}, {0, 45, 0}, {2, 2, 2});
    Transform* b = Make("b", {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, a);
    Transform* c = Make("c", {0, 3, 0}, {0, 0, 0}, {1, 1, 1}, b);
    EXPECT_EQ(c->Root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
    // A transform counts as a child of itself.
    EXPECT_TRUE(c->IsChildOf(c));
    EXPECT_FALSE(a->IsChildOf(c));

    LogCapture capture;
    // Both calls would close a loop, one under a's own grandchild and one under a itself. Each is
    // refused with one log line, and a stays a root.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(capture.Count("cannot become a child"), 2u);
    EXPECT_EQ(a->Parent(), nullptr);

    // There is one child, so index 3 is out of range and gives null with a warning.
    EXPECT_EQ(a->GetChild(3), nullptr);
    EXPECT_TRUE(capture.Contains("has no child 3", LogLevel::Warning));

    const Vector3 bWorld = b->Position();
    const Vector3 cWorld = c->Position();
    a->DetachChildren();
    EXPECT_EQ(a->ChildCount(), 0u);
    EXPECT_EQ(b->Parent(), nullptr);
    ExpectNear(b->Position(), bWorld);
    ExpectNear(c->Position(), cWorld);
    // Once it is a root, b still has the size it had under a: 1 * 2 = 2 on each axis.
    ExpectNear(b->LossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    Transform* t = Make("t", {0, 0, 0}, {-30, 400, 10}, {1, 1, 1});
    // -30 + 360 = 330 and 400 - 360 = 40. Without a parent the local and world readings agree.
    ExpectNear(t->LocalEulerAngles(), {330, 40, 10}, 1e-2f);
    ExpectNear(t->EulerAngles(), {330, 40, 10}, 1e-2f);
}

}  // namespace
}  // namespace qv::coretest
