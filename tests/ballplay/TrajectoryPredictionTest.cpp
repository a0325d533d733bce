/*
 * Checks the predicted arc of a shot and the line of a putt, first as plain arithmetic and then
 * against a ball flown by the physics. The prediction reaches the world through two callbacks, a
 * ray cast and a wind function, so most tests pass a flat analytic ground, a constant wind or
 * null. PredictShot advances in fixed time steps and casts along its path until something is hit.
 * The last test hands the same velocity to the prediction and to the ball and compares the landing
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ballplay/GolfBall.h"
#include "ballplay/TestHole.h"
#include "ballplay/TrajectoryPrediction.h"
#include "foundation/MiscHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ballplay/BallTest.h"
#include "world/TerrainConfig.h"

namespace qv {
namespace {

const Vector3 GRAVITY(0.0f, -9.81f, 0.0f);

// Flat ground at height 0 for the pure rule.
TrajectoryPrediction::RayCast Ground(int* casts = nullptr) {
    // The counter's address is captured, so the counter must outlive the returned function. It
    // counts misses as well as hits.
    return [casts](Vector3 origin, Vector3 direction, float distance, Vector3& point) {
        if (casts != nullptr) ++*casts;
        // Level and rising rays miss, which also keeps the division below away from zero.
        if (direction.y >= 0.0f) return false;
        // From height 2 with a direction of y = -0.5 the ground is 4 units along the ray, a hit if
        // the cast is at least that long. An origin below the ground gives a negative value and
        // misses.
        const float along = -origin.y / direction.y;
        if (along < 0.0f || along > distance) return false;
        point = origin + direction * along;
        return true;
    };
}

TEST(TrajectoryPredictionTest, AZeroVelocityStaysAtTheStart) {
    const Vector3 start(1.0f, 2.0f, 3.0f);
    // A step time is a distance divided by the speed, so a zero velocity has no finite step.
    // Impact, focus and each arc point must then equal the start, and both callbacks may be null.
    const auto shot = TrajectoryPrediction::PredictShot(start, Vector3::Zero(), 1.0f, GRAVITY, 0.0f, true, nullptr, nullptr);
    EXPECT_TRUE(shot.Impact == start);
    EXPECT_TRUE(shot.Focus == start);
    for (const Vector3& p : shot.Arc) EXPECT_TRUE(p == start);
}

TEST(TrajectoryPredictionTest, StepTimeCoversOneAndAHalfUnitsAtFullStrength) {
    // At speed 15 a step of 0.1 s covers 1.5 units. At strength zero the step is a tenth of that,
    // 0.015 s or 0.15 units.
    EXPECT_FLOAT_EQ(TrajectoryPrediction::StepTime(Vector3(0, 0, 15), 1.0f), 0.1f);
    EXPECT_FLOAT_EQ(TrajectoryPrediction::StepTime(Vector3(0, 0, 15), 0.0f), 0.015f);
}

TEST(TrajectoryPredictionTest, AFlightThatNeverComesBackDownHasItsFocusAtTheLastStep) {
    // Upwards with no gravity: never back at the start height.
    const auto shot =
        TrajectoryPrediction::PredictShot(Vector3::Zero(), Vector3(0, 10, 0), 1.0f, Vector3::Zero(), 0.0f, false, nullptr, nullptr);
    EXPECT_FALSE(shot.Hit);
    // Speed 10 gives steps of 0.15 s, so 40 steps of 1.5 units end at height 60. Without a hit the
    // impact is that same point.
    EXPECT_NEAR(shot.Focus.y, 40.0f * 1.5f, 1e-3f);
    EXPECT_TRUE(shot.Impact == shot.Focus);
}

TEST(TrajectoryPredictionTest, AHitStopsTheCastsAndFlattensTheRestOfTheArc) {
    int casts = 0;
    const Vector3 start(0.0f, 1.0f, 0.0f);
    const auto shot = TrajectoryPrediction::PredictShot(start, Vector3(6, 3, 0), 1.0f, GRAVITY, 0.0f, true, Ground(&casts), nullptr);
    ASSERT_TRUE(shot.Hit);
    EXPECT_NEAR(shot.Impact.y, 0.1f, 1e-4f) << "a tenth above the hit";
    EXPECT_LT(casts, TrajectoryPrediction::STEPS);
    // Arc[k] is the position after k steps, so the cast that hit set out from Arc[casts - 1], and
    // the later points repeat it. This flight reaches the ground after about 0.85 s, in its fourth
    // step of about 0.22 s.
    const Vector3 last = shot.Arc[static_cast<size_t>(casts - 1)];
    for (int i = casts; i < TrajectoryPrediction::ARC_POINTS; ++i) EXPECT_TRUE(shot.Arc[static_cast<size_t>(i)] == last) << i;
    EXPECT_NEAR(shot.Focus.y, 1.0f, 1e-4f) << "the focus is where the flight is back at the start height";
}

TEST(TrajectoryPredictionTest, AHitFromStepTwentyThreeOnChangesNoArcPoint) {
    // Slow enough that the ground is reached late: compare against the same flight with no ground.
    const Vector3 start(0.0f, 30.0f, 0.0f);
    const Vector3 v(1.5f, 0.0f, 0.0f);
    // Speed 1.5 makes a step last 1 s, and falling 30 units at 0.1 takes about 24.5 s. The hit
    // therefore comes in the 25th step, too late for the flattening to reach a point of the arc.
    const Vector3 weak(0.0f, -0.1f, 0.0f);
    const auto free = TrajectoryPrediction::PredictShot(start, v, 1.0f, weak, 0.0f, true, nullptr, nullptr);
    int casts = 0;
    const auto hit = TrajectoryPrediction::PredictShot(start, v, 1.0f, weak, 0.0f, true, Ground(&casts), nullptr);
    ASSERT_TRUE(hit.Hit);
    ASSERT_GE(casts, 24) << "the ground is met in step 23 or later";
    for (int i = 0; i < TrajectoryPrediction::ARC_POINTS; ++i) EXPECT_TRUE(hit.Arc[static_cast<size_t>(i)] == free.Arc[static_cast<size_t>(i)]) << i;
}

TEST(TrajectoryPredictionTest, DragAndWindFollowTheStepRule) {
    const float drag = 0.5f;
    const Vector3 v0(3.0f, 4.0f, 0.0f);
    const float s = TrajectoryPrediction::StepTime(v0, 1.0f);
    const auto shot = TrajectoryPrediction::PredictShot(Vector3::Zero(), v0, 1.0f, GRAVITY, drag, true, nullptr,
                                                        [](Vector3, float, float step) { return Vector3(0, 0, step); });
    // By hand: wind, move with the half-step gravity correction, then gravity, then drag.
    Vector3 p;
    Vector3 v = v0;
    // The speed is 5, so s is 0.3, the wind adds 0.3 to z in each step and drag keeps 0.85 of the
    // velocity. The order matters: wind already counts in the step that adds it, while gravity and
    // drag on the velocity act from the next one.
    for (int i = 0; i < 3; ++i) {
        v = v + Vector3(0, 0, s);
        p = p + v * s + Vector3(0, s * (GRAVITY.y * 0.5f * s), 0);
        v = (v + GRAVITY * s) * (1.0f - drag * s);
    }
    EXPECT_TRUE(shot.Arc[3] == p);
}

TEST(TrajectoryPredictionTest, APuttLineEndsShortOfTheStrokeAndSitsOnTheGround) {
    struct Row {
        float Ratio;
        float Friction;
        bool Drawn;
        float EndX;
    };
    // The end is at velocity * ratio * 0.9, scaled by (1 - friction) squared: friction 0.5 leaves
    // 9 * 0.25 = 2.25. Friction 2 must count as 1, since squaring -1 would bring back the full
    // length. Ratios below 0.01 draw nothing.
    const Row rows[] = {
        {0.009f, 0.0f, false, 0.0f},
        {0.01f, 0.0f, true, 10.0f * 0.01f * 0.9f},
        {1.0f, 0.0f, true, 9.0f},
        {1.0f, 0.5f, true, 9.0f * 0.25f},
        {1.0f, 1.0f, true, 0.0f},
        {1.0f, 2.0f, true, 0.0f},
    };
    for (const Row& row : rows) {
        const auto putt = TrajectoryPrediction::PredictPutt(Vector3(0, 0.1f, 0), Vector3(10, 0, 0), row.Ratio, row.Friction, Ground());
        EXPECT_EQ(putt.Drawn, row.Drawn) << row.Ratio;
        if (!row.Drawn) continue;
        EXPECT_NEAR(putt.Impact.x, row.EndX, 1e-4f) << row.Friction;
        EXPECT_NEAR(putt.Impact.y, 0.0f, 1e-5f) << "the end is dropped onto the ground";
        // The line has its points at twentieths of the way, so index 19 stops at 8.55 of 9. The
        // points keep the start height of 0.1, while the impact is moved down to the ground.
        EXPECT_NEAR(putt.Line[19].x, row.EndX * 0.95f, 1e-4f) << "the last point is at 0.95 of the way";
        for (const Vector3& q : putt.Line) EXPECT_NEAR(q.y, 0.1f, 1e-5f);
        EXPECT_TRUE(putt.Focus == putt.Impact);
    }
}

// The prediction agrees with the ball that the physics flies.
class PredictionAgainstFlightTest : public balltest::BallTest {};

TEST_F(PredictionAgainstFlightTest, FullAndHalfPowerShotsLandWherePredictedOnFlatGround) {
    Physics::SetGravity(GRAVITY);
    TerrainConfig* config = TestHole::MakeConfig();
    // A strip 40 cells long and 3 wide, with the ball in the middle row, gives the shots along x
    // room to land on flat ground.
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 3; ++z) TestHole::MakeFlatBlock(config, x, z, TestHole::GRASS);
    GolfBall* ball = TestHole::MakeBall(TestHole::CellCentre(1, 1) + Vector3(0, TestHole::BALL_RADIUS, 0));
    RunFrames(30);
    ASSERT_NE(ball->RigidBody(), nullptr);
    ball->RigidBody()->SetDrag(0.1f);
    ASSERT_TRUE(ball->IsResting());
    const Vector3 tee = ball->GetTransform()->Position();
    const std::uint32_t mask = MiscHelper::GetLayerMask("Floor") | MiscHelper::GetLayerMask("OutOfBounds") |
                               MiscHelper::GetLayerMask("Water") | MiscHelper::GetLayerMask("ReflectOnly") |
                               MiscHelper::GetLayerMask("EditorOnly");
    // Adapts the physics ray cast to the prediction's callback, limited to the layers in the mask
    // and ignoring triggers.
    const TrajectoryPrediction::RayCast cast = [mask](Vector3 o, Vector3 d, float length, Vector3& point) {
        RaycastHit hit;
        if (!Physics::Raycast(o, d, hit, length, mask, QueryTriggerInteraction::Ignore)) return false;
        point = hit.Point;
        return true;
    };

    struct Row {
        const char* What;
        float StrengthRatio;
    };
    for (const Row row : {Row{"full power", 1.0f}, Row{"half power", 0.5f}}) {
        ball->MovePosition(tee);
        RunFrames(30);
        ASSERT_TRUE(ball->IsResting()) << row.What;
        // Read again after settling, so that the prediction starts exactly where the ball does.
        const Vector3 from = ball->GetTransform()->Position();
        // The camera's shot: its pitch and strength for this ratio, and the 1.05 it predicts with.
        Vector3 dir(1.0f, std::tan(Mathf::Lerp(ball->MinShootPitch, ball->MaxShootPitch, row.StrengthRatio) * Mathf::Deg2Rad), 0.0f);
        dir = dir.Normalized();
        const float strength = Mathf::Lerp(ball->MinStrength, ball->MaxStrength, row.StrengthRatio);
        const Vector3 velocity = dir * strength * 1.05f;
        const auto predicted = TrajectoryPrediction::PredictShot(from, velocity, row.StrengthRatio, Physics::Gravity(),
                                                                 ball->RigidBody()->Drag(), false, cast, nullptr);
        ASSERT_TRUE(predicted.Hit) << row.What;

        ball->Launch(velocity, row.StrengthRatio, false, false);
        ASSERT_GT(RunUntil([&] { return ball->DoneFirstBounce(); }, 600), 0) << row.What;
        const Vector3 contact = ball->GetTransform()->Position();
        const float flown = (contact - from).Magnitude();
        // A flight of more than 3 units rules out a first bounce counted at the tee itself.
        EXPECT_GT(flown, 3.0f) << row.What;
        // The tolerance is wider along the shot than across it, as nothing pushes the ball
        // sideways.
        EXPECT_NEAR(contact.x, predicted.Impact.x, 0.5f) << row.What << " flew " << flown;
        EXPECT_NEAR(contact.z, predicted.Impact.z, 0.05f) << row.What;
        EXPECT_NEAR(contact.y, predicted.Impact.y, 0.1f) << row.What;
        // Lets the ball come to rest before the next row moves it back. The result is not read
        // here, because the next round asserts rest itself.
        RunUntil([&] { return ball->IsResting(); }, 1200);
    }
}

}  // namespace
}  // namespace qv
