/*
 * Checks the ball's formulas one call at a time, with no scene, clock or physics engine. Tables of
 * inputs with results worked out by hand cover rolling, slopes, resting, bouncing, holding, tree
 * trunks and the way into the hole. Most calls return their result, but the rest timers, the
 * trunk's velocity and the hole's position and sinking speed are changed in place, so the order of
 * those calls matters.
 */
#include "ballplay/BallPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace qv {
namespace {

// Kept positive. The tests pass it negated where a formula expects gravity pointing down.
constexpr float G = 9.81f;

TEST(BallPhysicsTest, RollSpeedFallsBy25KCubedPerSecondAndStopsAtZero) {
    struct Case {
        float Speed, Friction, Dt, Expected;
    };
    // The loss rate is 25 K^3 a second: 25 * 0.064 = 1.6 at K = 0.4, and 25 at K = 1, where 0.04 s
    // takes the whole speed. Over 0.1 s the factor would be 1 - 2.5 = -1.5, which has to end at 0
    // instead of reversing the ball.
    const std::vector<Case> cases = {
        {2.0f, 0.4f, 1.0f / 60.0f, 2.0f * (1.0f - 1.6f / 60.0f)},  // K = 0.4: the factor 1 - 1.6 dt
        {2.0f, 0.4f, 0.04f, 2.0f * (1.0f - 1.6f * 0.04f)},
        {3.0f, 1.0f, 0.04f, 0.0f},  // K = 1 and a frame of 0.04 s: exactly to 0
        {3.0f, 1.0f, 0.1f, 0.0f},   // a longer frame does not turn the ball round
        {1.0f, 0.0f, 0.5f, 1.0f},
        {0.0f, 0.5f, 0.02f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BallPhysics::RollSpeed(c.Speed, c.Friction, c.Dt), c.Expected, 1e-6f)
            << c.Speed << " at K " << c.Friction << " over " << c.Dt;
}

TEST(BallPhysicsTest, RollFrictionIsTheMeanRaisedByRainUpToOne) {
    // On a dry day the rain factor of 1.4 must have no effect: the mean of 0.3 and 0.5 stays 0.4.
    // With rain, 0.4 * 1.5 = 0.6, and 0.9 * 1.5 = 1.35 is cut to 1.
    EXPECT_FLOAT_EQ(BallPhysics::RollFriction(0.3f, 0.5f, false, 1.4f), 0.4f);
    EXPECT_FLOAT_EQ(BallPhysics::RollFriction(0.3f, 0.5f, true, 1.5f), 0.6f);
    EXPECT_FLOAT_EQ(BallPhysics::RollFriction(0.9f, 0.9f, true, 1.5f), 1.0f);
}

TEST(BallPhysicsTest, SlopeGainAcceleratesDownhillByGSinCosTimesTheEase) {
    // On a slope of angle a the horizontal gain is |g| sin a cos a e per second, with
    // t = min(1, (1 - cos a) 4) and e = sqrt(1 - (t - 1)^2); the vertical part is |g| sin a e down.
    for (float degrees : {2.0f, 10.0f, 25.0f, 41.41f, 60.0f}) {
        const float a = degrees * Mathf::Deg2Rad;
        // Falling towards +x: the normal leans towards +x.
        const Vector3 normal(std::sin(a), std::cos(a), 0.0f);
        const float dt = 1.0f / 60.0f;
        const Vector3 gain = BallPhysics::SlopeGain(normal, Vector3(0.0f, -G, 0.0f), dt);
        // The ease keeps gentle slopes from pulling at full strength. At 10 degrees t = 0.061 and
        // e = 0.34, while at 41.41 degrees the cosine is 0.75, so t reaches 1 and the ease is
        // whole. At 60 degrees the cap on t holds it there.
        const float t = std::min(1.0f, (1.0f - std::cos(a)) * 4.0f);
        const float e = std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        EXPECT_NEAR(gain.x, G * std::sin(a) * std::cos(a) * e * dt, 1e-5f) << degrees;
        EXPECT_NEAR(gain.z, 0.0f, 1e-6f) << degrees;
        EXPECT_NEAR(gain.y, -G * std::sin(a) * e * dt, 1e-5f) << degrees;
    }
    // The ease is whole from n.y = 0.75 down.
    const Vector3 steep(std::sqrt(1.0f - 0.75f * 0.75f), 0.75f, 0.0f);
    const Vector3 full = BallPhysics::SlopeGain(steep, Vector3(0.0f, -G, 0.0f), 1.0f);
    EXPECT_NEAR(full.x, G * steep.x * 0.75f, 1e-4f);
    // Level ground must give exactly zero, not merely a small value, or a ball on the flat would
    // slowly gain speed.
    EXPECT_EQ(BallPhysics::SlopeGain(Vector3::Up(), Vector3(0.0f, -G, 0.0f), 1.0f), Vector3::Zero());
}

TEST(BallPhysicsTest, RestTimersAndTheRestTest) {
    struct Step {
        float Speed;
        float ExpectRestSpeed, ExpectStop;
    };
    // One set of timers runs through the whole table, so each step builds on the one before and
    // the rows cannot be reordered.
    BallPhysics::RestTimers timers;
    const float dt = 0.1f;
    // The rest speed is 0.5, so the stop timer runs below 0.25. At 0.3 the ball is still slow
    // enough for the first timer, which goes on to 0.3, but not for the second, which falls back
    // to 0.
    const std::vector<Step> steps = {
        {0.6f, 0.0f, 0.0f},  // at or above RestSpeed both stay 0
        {0.4f, 0.1f, 0.0f},  // below RestSpeed, above half of it
        {0.2f, 0.2f, 0.1f},  // below half: both run
        {0.3f, 0.3f, 0.0f},  // back above half: the stop timer starts over
        {0.5f, 0.0f, 0.0f},  // exactly RestSpeed counts as moving
    };
    for (const Step& s : steps) {
        BallPhysics::AdvanceRestTimers(timers, s.Speed, 0.5f, dt);
        EXPECT_NEAR(timers.TimeAtRestSpeed, s.ExpectRestSpeed, 1e-6f) << s.Speed;
        EXPECT_NEAR(timers.TimeAtStop, s.ExpectStop, 1e-6f) << s.Speed;
    }

    struct RestCase {
        float NormalY, RestSpeedTime, StopTime;
        bool Moving, Expected;
    };
    // The limits must be passed, not just reached: 0.51 rests and 0.5 does not, 0.31 rests and 0.3
    // does not. With Moving set, a stop time of 0.11 is already enough. A normal with y of 0.5 or
    // less is too steep to rest on, however long the timers have run.
    const std::vector<RestCase> rests = {
        {1.0f, 0.51f, 0.0f, false, true},   {1.0f, 0.5f, 0.0f, false, false}, {1.0f, 0.0f, 0.31f, false, true},
        {1.0f, 0.0f, 0.3f, false, false},   {1.0f, 0.0f, 0.11f, true, true},  {1.0f, 0.0f, 0.11f, false, false},
        {0.5f, 0.9f, 0.9f, true, false},    {0.51f, 0.9f, 0.0f, false, true},
    };
    for (const RestCase& r : rests) {
        BallPhysics::RestTimers t{r.RestSpeedTime, r.StopTime};
        EXPECT_EQ(BallPhysics::RollingRests(r.NormalY, t, 0.5f, r.Moving), r.Expected)
            << r.NormalY << " " << r.RestSpeedTime << " " << r.StopTime << " " << r.Moving;
    }
}

TEST(BallPhysicsTest, OwnBounceMirrorsScalesAndFlattens) {
    struct Case {
        Vector3 Arrival, Normal;
        float Bounciness, Loss;
        Vector3 Expected;
    };
    // In the second row (3, -4, 0) is mirrored to (3, 4, 0), scaled by 0.5 to (1.5, 2, 0), and
    // then loses half of its vertical part, which gives (1.5, 1, 0). The loss leaves the
    // horizontal part alone.
    const std::vector<Case> cases = {
        {{3, -4, 0}, {0, 1, 0}, 1.0f, 0.5f, {3, 2, 0}},
        {{3, -4, 0}, {0, 1, 0}, 0.5f, 0.5f, {1.5f, 1, 0}},
        {{0, -5, 2}, {0, 1, 0}, 0.6f, 0.0f, {0, 3, 1.2f}},
        {{0, -5, 0}, {0, 2, 0}, 1.0f, 1.0f, {0, 0, 0}},  // the normal's length does not matter
        {{-2, 0, 0}, {1, 0, 0}, 1.0f, 0.5f, {2, 0, 0}},  // a wall: nothing vertical to lose
    };
    for (const Case& c : cases) {
        const Vector3 out = BallPhysics::OwnBounce(c.Arrival, c.Normal, c.Bounciness, c.Loss);
        EXPECT_NEAR(out.x, c.Expected.x, 1e-5f);
        EXPECT_NEAR(out.y, c.Expected.y, 1e-5f);
        EXPECT_NEAR(out.z, c.Expected.z, 1e-5f);
    }
}

TEST(BallPhysicsTest, HoldSpeedNeverGoesBelowZeroOrAboveTheSpeed) {
    // The share lost is the hold times the frame time, here 3 * 0.1 = 0.3. At 0.5 s it would be
    // 1.5, so it is limited to the whole speed.
    EXPECT_FLOAT_EQ(BallPhysics::HoldSpeed(4.0f, 3.0f, 0.1f), 4.0f * 0.7f);
    EXPECT_FLOAT_EQ(BallPhysics::HoldSpeed(4.0f, 3.0f, 0.5f), 0.0f) << "e dt above 1 stops the ball";
    EXPECT_FLOAT_EQ(BallPhysics::HoldSpeed(4.0f, 30.0f, 0.3333f), 0.0f);
    EXPECT_FLOAT_EQ(BallPhysics::HoldSpeed(4.0f, -1.0f, 0.1f), 4.0f) << "a negative hold never speeds up";
}

TEST(BallPhysicsTest, ContactDampingActsAboveHalfFrictionAfterTheFirstFifthSecond) {
    const Vector3 v(4.0f, 0.0f, 0.0f);
    // At a friction of exactly 0.5 the velocity comes back unchanged, so it can be compared for
    // equality.
    EXPECT_EQ(BallPhysics::ContactDamp(v, 0.5f, 0.02f, 1.0f), v);
    EXPECT_EQ(BallPhysics::ContactDamp(v, 1.0f, 0.02f, 0.2f), v) << "not within 0.2 s of the launch";
    EXPECT_NEAR(BallPhysics::ContactDamp(v, 1.0f, 0.02f, 0.25f).x, 4.0f * (1.0f - 1.4f * 0.02f), 1e-6f);
    // The damping rate grows from 0 at a friction of 0.5 to 1.4 a second at 1. Halfway, at 0.75,
    // it is 0.7, so 0.04 s leaves 4 * 0.972 = 3.888.
    EXPECT_NEAR(BallPhysics::ContactDamp(v, 0.75f, 0.04f, 3.0f).x, 4.0f * (1.0f - 1.4f * 0.5f * 0.04f), 1e-6f);
}

TEST(BallPhysicsTest, TrunkDeflectionCases) {
    struct Case {
        const char* Name;
        Vector3 Ball, Velocity;
        BallPhysics::TrunkResult Result;
        Vector3 After;
    };
    const Vector3 tree(0, 0, 0);
    // The deflection mirrors the horizontal velocity on the line from the trunk to the ball and
    // keeps the vertical part. In the glancing case that line points along (-1, 0, 1), which turns
    // (2, 0, 0) into (0, 0, 2). That ball is 0.283 from the axis and still hits, while 0.3 is
    // already outside.
    const std::vector<Case> cases = {
        {"high above the foot", {-0.2f, 0.7f, 0}, {3, 0, 0}, BallPhysics::TrunkResult::Miss, {3, 0, 0}},
        {"outside the trunk", {-0.3f, 0.2f, 0}, {3, 0, 0}, BallPhysics::TrunkResult::Miss, {3, 0, 0}},
        {"moving away", {0.2f, 0.2f, 0}, {3, 0, 0}, BallPhysics::TrunkResult::MovingAway, {3, 0, 0}},
        {"head on", {-0.2f, 0.2f, 0}, {3, -1, 0}, BallPhysics::TrunkResult::Deflected, {-3, -1, 0}},
        {"glancing", {-0.2f, 0.1f, 0.2f}, {2, 0, 0}, BallPhysics::TrunkResult::Deflected, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        Vector3 v = c.Velocity;
        EXPECT_EQ(BallPhysics::TrunkDeflect(tree, c.Ball, v), c.Result) << c.Name;
        EXPECT_NEAR(v.x, c.After.x, 1e-4f) << c.Name;
        EXPECT_NEAR(v.y, c.After.y, 1e-4f) << c.Name;
        EXPECT_NEAR(v.z, c.After.z, 1e-4f) << c.Name;
        EXPECT_NEAR(v.Magnitude(), c.Velocity.Magnitude(), 1e-4f) << c.Name << ": the speed is kept";
    }
}

TEST(BallPhysicsTest, RestHitTakesTheHighestPriorityAndTheLaterOfEqualOnes) {
    constexpr int NONE = BallPhysics::NO_SURFACE;
    struct Case {
        std::vector<int> Priorities;
        int Expected;
    };
    // The result is an index into the list, not a priority, and -1 means that no hit had a
    // surface. The last row shows that negative priorities are real ones, so NO_SURFACE must not
    // be -1.
    const std::vector<Case> cases = {
        {{1, 2}, 1}, {{2, 1}, 0}, {{1, 1}, 1}, {{0, 0, 0}, 2}, {{NONE, 0}, 1},
        {{3, NONE}, 0}, {{NONE}, -1}, {{}, -1}, {{-1, -2}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BallPhysics::PickRestHit(c.Priorities), c.Expected);
}

TEST(BallPhysicsTest, HoleApproachPullsThenSinksFasterAndFaster) {
    const Vector3 hole(0, 0, 0);
    const float dt = 1.0f / 60.0f;
    // Pulled at the entry speed (at least 1) straight towards the hole.
    Vector3 pos(1.0f, 0.1f, 0.0f);
    float sink = 0.0f;
    EXPECT_FALSE(BallPhysics::HoleApproachStep(pos, hole, 3.0f, sink, -G, dt));
    EXPECT_NEAR((Vector3(1.0f, 0.1f, 0.0f) - pos).Magnitude(), 3.0f * dt, 1e-5f);
    // The position was moved by the first call and is set back. An entry speed of 0.2 is raised to
    // the lowest pull speed of 1.
    pos = Vector3(1.0f, 0.1f, 0.0f);
    BallPhysics::HoleApproachStep(pos, hole, 0.2f, sink, -G, dt);
    EXPECT_NEAR((Vector3(1.0f, 0.1f, 0.0f) - pos).Magnitude(), 1.0f * dt, 1e-5f);

    // Within 0.1 the ball is over the hole and sinks from its entry speed, gravity adding to it.
    pos = Vector3(0.05f, 0.1f, 0.0f);
    // The sinking speed is read and updated by each step. The ball first moves by the old speed,
    // 0.5 / 60 = 0.0083, and only then does gravity raise it to 0.5 + 9.81 / 60 = 0.66.
    sink = 0.5f;
    EXPECT_FALSE(BallPhysics::HoleApproachStep(pos, hole, 3.0f, sink, -G, dt));
    EXPECT_FLOAT_EQ(pos.x, 0.0f);
    EXPECT_NEAR(pos.y, 0.1f - 0.5f * dt, 1e-6f);
    EXPECT_NEAR(sink, 0.5f + G * dt, 1e-5f);
    // One step has already been made, so the count starts at 1. The limit of 1000 ends the loop if
    // the bottom is not reached.
    int frames = 1;
    while (!BallPhysics::HoleApproachStep(pos, hole, 3.0f, sink, -G, dt) && frames < 1000) ++frames;
    // The last step must stop exactly at the hole's depth and not overshoot it, and the whole
    // descent has to take less than half a second.
    EXPECT_FLOAT_EQ(pos.y, -BallPhysics::HOLE_DEPTH);
    EXPECT_LT(frames, 30);
}

}  // namespace
}  // namespace qv
