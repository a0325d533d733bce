#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ballplay/BallPhysics.h"
#include "ballplay/GolfBall.h"
#include "ballplay/TestHole.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ballplay/BallTest.h"
#include "world/RainObject.h"
#include "world/SurfaceData.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"

namespace qv {
namespace {

using balltest::BallTest;

// What the own rolling integration gives on level ground, worked out by hand.
//
// Each rolling frame first advances the rest timers from the speed s the ball enters the frame with,
// then moves the ball by s * dt, then lowers the speed: s' = s (1 - 25 K^3 dt) = s r, with K the mean
// of the surface's and the ball's friction. From a frame entered at speed v, frame k is entered at
// v r^k. The rest-speed timer counts the frames entered below 0.5 (from the first, k1 = the smallest k
// with v r^k < 0.5); the ball rests in the frame in which it exceeds 0.5 s, that is after
// n1 = floor(0.5 / dt) + 1 such frames; the stop timer likewise counts frames below 0.25 from k2, and
// 0.3 s needs n2 = floor(0.3 / dt) + 1 of them. So the ball rests in frame
// R = min(k1 + n1, k2 + n2) - 1, and it has then travelled v dt (1 - r^(R + 1)) / (1 - r).
// At 60 and 30 fps, 0.5 s and 0.3 s are whole numbers of frames, and whether the float sum of the
// frame times passes them one frame early depends on rounding: R may be one frame earlier.
struct RollPrediction {
    int RestFrame = 0;
    float Ratio = 1.0f;
};

RollPrediction PredictRoll(float speed, float friction, float dt) {
    RollPrediction p;
    p.Ratio = 1.0f - 25.0f * friction * friction * friction * dt;
    int k1 = -1;
    int k2 = -1;
    for (int k = 0; k < 100000 && k2 < 0; ++k) {
        const double s = speed * std::pow(static_cast<double>(p.Ratio), k);
        if (k1 < 0 && s < 0.5) k1 = k;
        if (k2 < 0 && s < 0.25) k2 = k;
    }
    const int n1 = static_cast<int>(std::floor(0.5 / dt + 1e-3)) + 1;
    const int n2 = static_cast<int>(std::floor(0.3 / dt + 1e-3)) + 1;
    p.RestFrame = std::min(k1 + n1, k2 + n2) - 1;
    return p;
}

double DistanceAfter(float speed, float ratio, float dt, int frames) {
    return speed * dt * (1.0 - std::pow(static_cast<double>(ratio), frames)) / (1.0 - ratio);
}

struct RollCase {
    const char* Name;
    int Tile;
    float SurfaceFriction;
    float Speed;
    double Fps;
    bool Rain = false;
};

class RollingOnLevelGround : public BallTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollingOnLevelGround, RestFrameAndDistanceFollowTheOwnIntegration) {
    const RollCase& c = GetParam();
    const float dt = static_cast<float>(1.0 / c.Fps);
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    config->TerrainTiles[static_cast<size_t>(c.Tile)].SurfaceData->Material->DynamicFriction = c.SurfaceFriction;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 3; ++z) TestHole::MakeFlatBlock(config, x, z, c.Tile);
    const RainObject* rain = c.Rain ? GameObject::Create("Rain")->AddComponent<RainObject>() : nullptr;
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.3f, 1.5f));
    RunFrame(c.Fps);
    ASSERT_TRUE(ball->AtTee());
    ASSERT_NEAR(ball->GetTransform()->Position().y, 1.1f, 1e-4f) << "the reset puts the ball on the ground";

    const bool green = config->TerrainTiles[static_cast<size_t>(c.Tile)].SurfaceData->StickToSurface;
    float friction = (c.SurfaceFriction + TestHole::BALL_FRICTION) * 0.5f;
    // Rain roughens the ground: by its putting factor on a putting surface, by its plain one elsewhere.
    if (rain != nullptr)
        friction = std::min(1.0f, friction * (green ? rain->PuttingFrictionScalar : rain->FrictionScalar));
    ball->Launch(Vector3(c.Speed, 0.0f, 0.0f), 0.3f, true, false);

    // On the green the own rolling starts with the stroke. Elsewhere the engine moves the ball until
    // a slow contact hands it over; the prediction then starts from the first frame of own rolling.
    int framesBefore = 0;
    float startSpeed = c.Speed;
    Vector3 start = ball->GetTransform()->Position();
    if (green) {
        ASSERT_TRUE(ball->IsRolling());
    } else {
        framesBefore = RunUntil([&] { return ball->RigidBody()->IsKinematic(); }, 120, c.Fps);
        ASSERT_GT(framesBefore, 0) << "a contact slower than 2 hands the ball to the own rolling";
        // That frame was the first of own rolling; it left the speed at s r.
        const RollPrediction first = PredictRoll(1.0f, friction, dt);
        startSpeed = ball->PuttingVelocity().Magnitude();
        ASSERT_GT(startSpeed / first.Ratio, 0.5f) << "the case must enter own rolling above the rest speed";
        start = ball->GetTransform()->Position();
    }

    const RollPrediction p = PredictRoll(startSpeed, friction, dt);
    const int frames = RunUntil([&] { return ball->IsResting(); }, 2000, c.Fps);
    ASSERT_GT(frames, 0);
    const int restFrame = frames - 1;
    EXPECT_LE(restFrame, p.RestFrame);
    EXPECT_GE(restFrame, p.RestFrame - 1);
    const double travelled = ball->GetTransform()->Position().x - start.x;
    EXPECT_NEAR(travelled, DistanceAfter(startSpeed, p.Ratio, dt, restFrame + 1), 2e-3)
        << "rested in frame " << restFrame << " (predicted " << p.RestFrame << ")";
    EXPECT_NEAR(ball->GetTransform()->Position().z, 1.5f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 1.1f, 1e-4f);
    EXPECT_FALSE(ball->IsRolling());
    EXPECT_EQ(ball->CurrentBlock()->TileIndex, c.Tile);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RollingOnLevelGround,
    ::testing::Values(RollCase{"GreenSlow60", TestHole::GREEN, 0.3f, 2.0f, 60.0},
                      RollCase{"GreenSlow30", TestHole::GREEN, 0.3f, 2.0f, 30.0},
                      RollCase{"GreenFirm60", TestHole::GREEN, 0.6f, 4.0f, 60.0},
                      RollCase{"GreenFirm30", TestHole::GREEN, 0.6f, 4.0f, 30.0},
                      RollCase{"GreenTouch60", TestHole::GREEN, 0.3f, 0.6f, 60.0},
                      RollCase{"Grass60", TestHole::GRASS, 0.6f, 1.5f, 60.0},
                      RollCase{"Grass30", TestHole::GRASS, 0.6f, 1.5f, 30.0},
                      RollCase{"GrassRough60", TestHole::GRASS, 0.8f, 1.8f, 60.0},
                      RollCase{"GreenInRain60", TestHole::GREEN, 0.3f, 2.0f, 60.0, true},
                      RollCase{"GrassInRain30", TestHole::GRASS, 0.4f, 1.5f, 30.0, true}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qv
