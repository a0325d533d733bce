/*
 * Steps a path interpolator by hand, with no engine loop, and checks where it is, which state it
 * reports and when its end callback runs. The fixture gives each of its tests a new component, the
 * tests add nodes, start the interpolation and then call Step with their own time deltas. The
 * order is points and mode first, then start, since a started path refuses both. The MathUtils
 * tests at the end need no engine objects and check easing and the quaternion functions by their
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ballplay/MathUtils.h"
#include "ballplay/SplineInterpolator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace qv {
namespace {

// Resets the engine before and after each test, so objects created by one test do not reach the
// next. The component is held by a plain pointer that the fixture never deletes.
class SplineInterpolatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        _interp = GameObject::Create("Path")->AddComponent<SplineInterpolator>();
    }
    void TearDown() override { Engine::Reset(); }

    // Puts node i at x = i * spacing and time i * step, so AddLine(3, 10, 5) gives x = 0, 10, 20
    // at 0, 5 and 10 s. Every call counts from zero again and appends to what is already there.
    void AddLine(int count, float spacing, float step) {
        for (int i = 0; i < count; ++i) {
            _interp->AddPoint(Vector3(spacing * static_cast<float>(i), 0.0f, 0.0f), Quaternion::Identity(),
                              step * static_cast<float>(i), Vector2(0.0f, 1.0f));
        }
    }

    SplineInterpolator* _interp = nullptr;
};

TEST_F(SplineInterpolatorTest, ThreeNodesArePassedAtTheirTimesAndTheFlightStopsAtTheLastOnce) {
    ASSERT_EQ(_interp->State(), "Reset");
    AddLine(3, 10.0f, 5.0f);
    int ends = 0;
    ASSERT_TRUE(_interp->StartInterpolation(nullptr, [&] { ++ends; }, true, eWrapMode::ONCE, 0.0f));
    EXPECT_EQ(_interp->State(), "Once");
    // Fifty steps of 0.1 s add up to 5 s, the time of the middle node. The line moves at 2 units a
    // second, so the tolerance of 0.05 is a quarter of one step's travel.
    for (int i = 0; i < 50; ++i) _interp->Step(0.1f);
    EXPECT_NEAR(_interp->CurrentPosition().x, 10.0f, 0.05f) << "the middle node at 5 s";
    // The remaining 5 s need about 50 steps. The bound of 60 leaves room for rounding in the
    // summed time and still ends the loop if the state never changes.
    for (int i = 0; i < 60 && _interp->State() != "Stopped"; ++i) _interp->Step(0.1f);
    EXPECT_EQ(_interp->State(), "Stopped");
    EXPECT_NEAR(_interp->CurrentPosition().x, 20.0f, 1e-4f);
    EXPECT_EQ(ends, 1);
    // Steps after the stop must not run the callback again.
    for (int i = 0; i < 10; ++i) _interp->Step(0.1f);
    EXPECT_EQ(ends, 1) << "called back once";
}

TEST_F(SplineInterpolatorTest, TheTargetTransformFollowsThePath) {
    AddLine(2, 4.0f, 1.0f);
    Transform* target = GameObject::Create("Target")->GetTransform();
    ASSERT_TRUE(_interp->StartInterpolation(target, nullptr, false, eWrapMode::ONCE, 0.0f));
    _interp->Step(0.5f);
    EXPECT_NEAR(target->Position().x, 2.0f, 1e-4f) << "half way along a two-node line";
}

TEST_F(SplineInterpolatorTest, AStartRatioStartsPartWayAlongThePathsTime) {
    AddLine(3, 10.0f, 5.0f);
    // The path lasts 10 s, so a ratio of 0.5 starts it at 5 s.
    ASSERT_TRUE(_interp->StartInterpolation(nullptr, nullptr, false, eWrapMode::ONCE, 0.5f));
    EXPECT_FLOAT_EQ(_interp->CurrentTime(), 5.0f);
    // A step of zero length evaluates the position without moving the time on.
    _interp->Step(0.0f);
    EXPECT_NEAR(_interp->CurrentPosition().x, 10.0f, 1e-3f);
}

TEST_F(SplineInterpolatorTest, AutoCloseAddsTheJoiningNodeAndTwoTangentNodes) {
    _interp->AddPoint(Vector3(0, 0, 0), Quaternion::Identity(), 0.0f, Vector2(0, 1));
    _interp->AddPoint(Vector3(10, 0, 0), Quaternion::Identity(), 10.0f / 3.0f, Vector2(0, 1));
    _interp->AddPoint(Vector3(10, 0, 10), Quaternion::Identity(), 20.0f / 3.0f, Vector2(0, 1));
    ASSERT_TRUE(_interp->SetAutoCloseMode(10.0f));
    const auto& nodes = _interp->Nodes();
    // Three added nodes, the joining node and two tangent nodes make six. One tangent node goes in
    // front, so the added nodes move to indices 1 to 3 and the joining node is at 4.
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_FLOAT_EQ(nodes[4].Time, 10.0f);
    EXPECT_TRUE(nodes[4].Point == Vector3(0, 0, 0)) << "closes at the first node";
    // P0 + normalise(Pe1 - Pe) * |P1 - P0| and P0 + normalise(P1 - P0) * |Pe1 - Pe|.
    const Vector3 before = Vector3(10, 0, 10).Normalized() * 10.0f;
    // Here P0 is the origin, P1 is (10, 0, 0), Pe1 is (10, 0, 10) and Pe is the joining node at
    // the origin. The front node lies along (10, 0, 10) at length 10, the last one along x at
    // length sqrt(10 * 10 + 10 * 10).
    EXPECT_TRUE(nodes[0].Point == before);
    EXPECT_TRUE(nodes[5].Point == Vector3(std::sqrt(200.0f), 0, 0));
}

TEST_F(SplineInterpolatorTest, CallsOutOfOrderAreRefusedWithTheirMessages) {
    LogCapture capture;
    AddLine(1, 1.0f, 1.0f);
    EXPECT_FALSE(_interp->StartInterpolation(nullptr, nullptr, false, eWrapMode::ONCE, 0.0f));
    EXPECT_TRUE(capture.Contains("Invalid number of points"));
    // A refused start leaves the state at Reset, which is why more points can be added below.
    EXPECT_EQ(_interp->State(), "Reset");
    AddLine(3, 1.0f, 1.0f);
    ASSERT_TRUE(_interp->StartInterpolation(nullptr, nullptr, false, eWrapMode::ONCE, 0.0f));
    EXPECT_FALSE(_interp->AddPoint(Vector3::Zero(), Quaternion::Identity(), 9.0f, Vector2(0, 1)));
    EXPECT_TRUE(capture.Contains("Cannot add points after start"));
    EXPECT_FALSE(_interp->SetAutoCloseMode(3.0f));
    EXPECT_TRUE(capture.Contains("Cannot change mode after start"));
    EXPECT_FALSE(_interp->StartInterpolation(nullptr, nullptr, false, eWrapMode::ONCE, 0.0f));
    EXPECT_TRUE(capture.Contains("First reset, add points and then call here"));
}

TEST_F(SplineInterpolatorTest, ExplicitModeNeedsFourNodes) {
    // The mode is set before the start. Three nodes would be enough in the default mode, where two
    // already start.
    ASSERT_TRUE(_interp->SetExplicitMode());
    AddLine(3, 1.0f, 1.0f);
    LogCapture capture;
    EXPECT_FALSE(_interp->StartInterpolation(nullptr, nullptr, false, eWrapMode::ONCE, 0.0f));
    EXPECT_TRUE(capture.Contains("Invalid number of points"));
}

TEST_F(SplineInterpolatorTest, ALoopStartsOverAndNeverCallsBack) {
    AddLine(3, 10.0f, 1.0f);
    int ends = 0;
    ASSERT_TRUE(_interp->StartInterpolation(nullptr, [&] { ++ends; }, false, eWrapMode::LOOP, 0.0f));
    // Ten seconds on a path of two seconds takes the loop past its end several times, so a
    // callback at the wrap would show in the count.
    for (int i = 0; i < 100; ++i) _interp->Step(0.1f);
    EXPECT_EQ(_interp->State(), "Loop");
    EXPECT_EQ(ends, 0);
}

TEST(MathUtilsTest, EaseWithTheControllersSettingIsTheIdentity) {
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 0.999f}) EXPECT_NEAR(MathUtils::Ease(t, 0.0f, 1.0f), t, 1e-6f);
    // With other settings just the two ends are fixed: 0 maps to 0 and 1 maps to 1.
    EXPECT_NEAR(MathUtils::Ease(0.0f, 0.3f, 0.7f), 0.0f, 1e-6f);
    EXPECT_NEAR(MathUtils::Ease(1.0f, 0.3f, 0.7f), 1.0f, 1e-5f);
}

TEST(MathUtilsTest, SlerpStaysAUnitRotationAlsoForNearlyOppositeInputs) {
    const Quaternion p = Quaternion::AngleAxis(30.0f, Vector3(0.3f, 1.0f, 0.2f));
    // Negating all four components gives the same rotation with a dot product of about -1 against
    // p. The small nudge to w keeps it from being the exact negative.
    const Quaternion opposite(-p.x, -p.y, -p.z, -p.w + 1e-7f);
    struct Row {
        Quaternion Q;
        float T;
    };
    const Row rows[] = {
        {Quaternion::AngleAxis(90.0f, Vector3::Up()), 0.5f},
        {p, 0.3f},
        {opposite, 0.0f},
        {opposite, 0.5f},
        {opposite, 1.0f},
    };
    for (const Row& row : rows) {
        const Quaternion r = MathUtils::Slerp(p, row.Q, row.T);
        EXPECT_NEAR(MathUtils::GetQuatLength(r), 1.0f, 1e-5f) << row.T;
    }
    // Nearly opposite at t = 0 is p itself, w included.
    EXPECT_TRUE(MathUtils::Slerp(p, opposite, 0.0f) == p);
    // A quarter turn about up at one half is an eighth turn.
    EXPECT_TRUE(MathUtils::Slerp(Quaternion::Identity(), Quaternion::AngleAxis(90.0f, Vector3::Up()), 0.5f) ==
                Quaternion::AngleAxis(45.0f, Vector3::Up()));
}

TEST(MathUtilsTest, LogAndExpAreInverseAndSquadPassesThroughItsEnds) {
    const Quaternion q = Quaternion::AngleAxis(70.0f, Vector3(1.0f, 2.0f, 0.5f).Normalized());
    const Quaternion back = MathUtils::GetQuatExp(MathUtils::GetQuatLog(q));
    EXPECT_NEAR(back.x, q.x, 1e-5f);
    EXPECT_NEAR(back.y, q.y, 1e-5f);
    EXPECT_NEAR(back.z, q.z, 1e-5f);
    EXPECT_NEAR(back.w, q.w, 1e-5f);
    const Quaternion q0 = Quaternion::AngleAxis(0.0f, Vector3::Up());
    const Quaternion q1 = Quaternion::AngleAxis(40.0f, Vector3::Up());
    const Quaternion q2 = Quaternion::AngleAxis(80.0f, Vector3::Up());
    const Quaternion q3 = Quaternion::AngleAxis(120.0f, Vector3::Up());
    // The control rotation for a key comes from that key and its two neighbours, so the segment
    // from q1 to q2 needs q0 and q3 as well.
    const Quaternion a = MathUtils::GetSquadIntermediate(q0, q1, q2);
    const Quaternion b = MathUtils::GetSquadIntermediate(q1, q2, q3);
    EXPECT_TRUE(MathUtils::GetQuatSquad(0.0f, q1, q2, a, b) == q1);
    EXPECT_TRUE(MathUtils::GetQuatSquad(1.0f, q1, q2, a, b) == q2);
    // The keys are 40 degrees apart about one axis, so the middle of the segment from 40 to 80
    // degrees is 60.
    EXPECT_TRUE(MathUtils::GetQuatSquad(0.5f, q1, q2, a, b) == Quaternion::AngleAxis(60.0f, Vector3::Up()));
    EXPECT_TRUE(MathUtils::GetQuatConjugate(q) * q == Quaternion::Identity());
}

}  // namespace
}  // namespace qv
