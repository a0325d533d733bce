/*
 * Checks the back-and-forth movement along a list of keys, first as plain arithmetic and then on
 * live objects. PingPongOffset turns a time into an offset, and the mover adds that to the
 * position it had on waking. The frame tests use PingPongOffset or worked positions as the
 * expected path, so the tables for it come first. The others cover a mover without a Rigidbody and
 * one with an unusable duration.
 */
#include "world/KeyframeMover.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class KeyframeMoverTest : public worldtest::EnvironmentTest {
protected:
    KeyframeMover* MakeMover(std::vector<Vector3> keys, float legDuration, bool withBody = true) {
        // The mover wakes when this function returns, with its keys and duration set and the
        // collider and optional body already on the object. A warning logged on waking therefore
        // appears during this call, so a LogCapture has to be opened before it.
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Lift");
        // Away from the world's origin, so keys taken as world positions instead of offsets would
        // show up at once.
        object->GetTransform()->SetPosition(Vector3(5, 1, -2));
        object->AddComponent<BoxCollider>();
        if (withBody) object->AddComponent<Rigidbody>();
        KeyframeMover* mover = object->AddComponent<KeyframeMover>();
        mover->Keys = std::move(keys);
        mover->LegDuration = legDuration;
        return mover;
    }
};

// Three keys with 1 s legs make a 4 s cycle: two legs out and two back. Time 10 is two cycles plus
// 2 s, which is the last key; 4.25 is 0.25 s into a new cycle, a quarter of 2, so 0.5. A negative
// time is accepted too: -0.5 gives the same offset as 3.5.
TEST_F(KeyframeMoverTest, PingPongOffsetTable) {
    const std::vector<Vector3> keys = {{0, 0, 0}, {2, 0, 0}, {2, 0, 4}};
    struct Case {
        float Time;
        Vector3 Offset;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}},  {0.5f, {1, 0, 0}},  {1.0f, {2, 0, 0}},  {1.5f, {2, 0, 2}},
        {2.0f, {2, 0, 4}},  {2.5f, {2, 0, 2}},  {3.0f, {2, 0, 0}},  {3.5f, {1, 0, 0}},
        {4.0f, {0, 0, 0}},  {4.25f, {0.5f, 0, 0}}, {10.0f, {2, 0, 4}}, {-0.5f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 got = KeyframeMover::PingPongOffset(keys, 1.0f, c.Time);
        EXPECT_NEAR(got.x, c.Offset.x, 1e-5f) << c.Time;
        EXPECT_NEAR(got.y, c.Offset.y, 1e-5f) << c.Time;
        EXPECT_NEAR(got.z, c.Offset.z, 1e-5f) << c.Time;
    }
}

// No keys give zero and a single key gives itself at any time. A leg of zero length or an infinite
// time falls back to the first key, so no NaN reaches a position.
TEST_F(KeyframeMoverTest, DegenerateKeyLists) {
    EXPECT_EQ(KeyframeMover::PingPongOffset({}, 1.0f, 3.0f), Vector3::Zero());
    EXPECT_EQ(KeyframeMover::PingPongOffset({{1, 2, 3}}, 1.0f, 3.0f), Vector3(1, 2, 3));
    EXPECT_EQ(KeyframeMover::PingPongOffset({{1, 0, 0}, {5, 0, 0}}, 0.0f, 3.0f), Vector3(1, 0, 0));
    EXPECT_EQ(KeyframeMover::PingPongOffset({{1, 0, 0}, {5, 0, 0}}, 2.0f, Mathf::Infinity), Vector3(1, 0, 0));
    // Two keys, 2 s a leg: out in 2 s, back in 2 s.
    EXPECT_EQ(KeyframeMover::PingPongOffset({{0, 0, 0}, {0, 4, 0}}, 2.0f, 1.0f), Vector3(0, 2, 0));
    EXPECT_EQ(KeyframeMover::PingPongOffset({{0, 0, 0}, {0, 4, 0}}, 2.0f, 3.0f), Vector3(0, 2, 0));
}

TEST_F(KeyframeMoverTest, AKinematicBodyFollowsTheKeysStepByStep) {
    KeyframeMover* mover = MakeMover({{0, 0, 0}, {0, 0, 4}}, 1.0f);
    Rigidbody* body = mover->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(mover->Body.Get(), body);
    // Read before any frame runs: the origin is already taken on waking.
    ExpectNear(mover->Origin(), Vector3(5, 1, -2));
    // 0.02 s frames: one fixed step each.
    for (int frame = 1; frame <= 150; ++frame) {
        Frame(0.02);
        const float t = 0.02f * static_cast<float>(frame);
        const Vector3 expected = Vector3(5, 1, -2) + KeyframeMover::PingPongOffset(mover->Keys, 1.0f, t);
        ExpectNear(mover->GetTransform()->Position(), expected, 1e-3f);
    }
    // 3 s: out, back and out again.
    ExpectNear(mover->GetTransform()->Position(), Vector3(5, 1, 2), 1e-3f);
}

// 25 frames of 0.02 s are 0.5 s, half of a 1 s leg: 1.5 of the 3 units, so x goes from 5 to 6.5.
// The missing body gives a warning but does not stop the movement.
TEST_F(KeyframeMoverTest, WithoutABodyTheObjectItselfMoves) {
    LogCapture log;
    KeyframeMover* mover = MakeMover({{0, 0, 0}, {3, 0, 0}}, 1.0f, false);
    EXPECT_TRUE(log.Contains("no Rigidbody", LogLevel::Warning));
    Frames(25, 0.02);
    ExpectNear(mover->GetTransform()->Position(), Vector3(6.5f, 1, -2), 1e-3f);
}

TEST_F(KeyframeMoverTest, AnUnusableLegDurationIsReportedAndReplaced) {
    LogCapture log;
    KeyframeMover* mover = MakeMover({{0, 0, 0}, {3, 0, 0}}, -1.0f);
    EXPECT_TRUE(log.Contains("LegDuration", LogLevel::Warning));
    // The negative value is overwritten in the field itself, so code reading LegDuration later
    // sees 2.0.
    EXPECT_EQ(mover->LegDuration, 2.0f);
}

}  // namespace
}  // namespace qv
