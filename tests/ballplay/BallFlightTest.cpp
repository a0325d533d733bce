#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ballplay/BallPhysics.h"
#include "ballplay/GolfBall.h"
#include "ballplay/TestHole.h"
#include "gameflow/GA.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/NullAudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ballplay/BallTest.h"
#include "world/RainObject.h"
#include "world/SurfaceData.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"
#include "world/TerrainProp.h"
#include "world/WindObject.h"

namespace qv {
namespace {

using balltest::BallTest;

class BallFlightTest : public BallTest {
protected:
    GolfBall* FlatGround(int tile, Vector3 ballPos, int size = 8) {
        MakeClock();
        _config = TestHole::MakeConfig();
        for (int x = 0; x < size; ++x)
            for (int z = 0; z < 3; ++z) TestHole::MakeFlatBlock(_config, x, z, tile);
        GolfBall* ball = TestHole::MakeBall(ballPos);
        RunFrame();
        return ball;
    }
    TerrainConfig* _config = nullptr;
};

// Continuous slope rising towards +z at `degrees`, rows 0 to 9.
std::vector<float> RampHeights(int row, float degrees) {
    const float rise = std::tan(degrees * Mathf::Deg2Rad);
    std::vector<float> heights(16);
    const float uvx[4] = {0.0f, 0.1f, 0.9f, 1.0f};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            heights[static_cast<size_t>(4 * r + c)] = 1.0f + (static_cast<float>(row) + uvx[r]) * rise;
    return heights;
}

struct SlopeCase {
    const char* Name;
    float StartZ;  // the horizontal velocity along z at the stroke: negative is downhill
    double Fps;
};

class RollingOnASlope : public BallTest, public ::testing::WithParamInterface<SlopeCase> {};

// On a plane of angle a each rolling frame scales the whole rolling velocity by r = 1 - 25 K^3 dt and
// then adds the downhill gain |g| sin a cos a e dt horizontally. The downhill component h therefore
// follows h' = r h + c, so h_k = h* + (h_0 - h*) r^k with h* = c / (1 - r) = |g| sin a cos a e / (25 K^3).
TEST_P(RollingOnASlope, TheDownhillSpeedFollowsItsRecurrenceAndTheBallRests) {
    const SlopeCase& c = GetParam();
    const float degrees = 10.0f;
    const float dt = static_cast<float>(1.0 / c.Fps);
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    config->TerrainTiles[TestHole::GREEN].SurfaceData->Material->DynamicFriction = 0.5f;
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 3; ++x) TestHole::MakeBlock(config, x, z, TestHole::GREEN, RampHeights(z, degrees));
    GolfBall* ball = TestHole::MakeBall(Vector3(1.5f, 3.0f, 5.5f));
    RunFrame(c.Fps);

    const float a = degrees * Mathf::Deg2Rad;
    const float K = (0.5f + TestHole::BALL_FRICTION) * 0.5f;
    const float r = 1.0f - 25.0f * K * K * K * dt;
    const float t = (1.0f - std::cos(a)) * 4.0f;
    const float e = std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    const float gain = -Physics::Gravity().y * std::sin(a) * std::cos(a) * e;
    const float terminal = gain / (25.0f * K * K * K);
    ASSERT_LT(terminal, 0.5f) << "the case needs a slope the ball can rest on";

    ball->Launch(Vector3(0.0f, 0.0f, c.StartZ), 0.2f, true, false);
    const float h0 = -c.StartZ;
    for (int k = 1; k <= 20; ++k) {
        RunFrame(c.Fps);
        const float expected = terminal + (h0 - terminal) * std::pow(r, static_cast<float>(k));
        ASSERT_NEAR(-ball->PuttingVelocity().z, expected, 2e-3f) << "frame " << k;
        ASSERT_NEAR(ball->PuttingVelocity().x, 0.0f, 1e-4f);
    }
    const int frames = RunUntil([&] { return ball->IsResting(); }, 1200, c.Fps);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 1.5f, 1e-3f);
    const float z = ball->GetTransform()->Position().z;
    EXPECT_NEAR(ball->GetTransform()->Position().y,
                1.0f + z * std::tan(a) + TestHole::BALL_RADIUS, 0.02f)
        << "it lies on the slope";
    RunFrames(30, c.Fps);
    EXPECT_NEAR(ball->GetTransform()->Position().z, z, 1e-5f) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(Cases, RollingOnASlope,
                         ::testing::Values(SlopeCase{"Downhill60", -1.0f, 60.0}, SlopeCase{"Downhill30", -1.0f, 30.0},
                                           SlopeCase{"Uphill60", 1.2f, 60.0}, SlopeCase{"Uphill30", 1.2f, 30.0}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.Name); });

class OwnBounce : public BallFlightTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OwnBounce, ALandingAfterTheFirstTenthOfASecondTakesTheSurfacesOwnBounce) {
    const bool raining = GetParam();
    const RainObject* rain = raining ? GameObject::Create("Rain")->AddComponent<RainObject>() : nullptr;
    GolfBall* ball = FlatGround(TestHole::ROCK, Vector3(1.0f, 1.1f, 1.5f));
    const SurfaceData& rock = *_config->TerrainTiles[TestHole::ROCK].SurfaceData;
    ball->Launch(Vector3(2.0f, 3.0f, 0.0f), 0.6f, false, false);
    Vector3 before = ball->RigidBody()->Velocity();
    const int frames = RunUntil(
        [&] {
            if (ball->DoneFirstBounce()) return true;
            before = ball->RigidBody()->Velocity();
            return false;
        },
        120);
    ASSERT_GT(frames, 6);
    // The velocity the ball ended the last frame with, mirrored, scaled and flattened; rain softens it.
    const float bounciness = rock.Bounciness * (rain != nullptr ? rain->BounceScalar : 1.0f);
    const Vector3 expected = BallPhysics::OwnBounce(before, Vector3::Up(), bounciness, rock.BounceAngleLoss);
    const Vector3 after = ball->RigidBody()->Velocity();
    EXPECT_NEAR(after.x, expected.x, 1e-4f);
    EXPECT_NEAR(after.y, expected.y, 1e-4f);
    EXPECT_NEAR(after.z, expected.z, 1e-4f);
    EXPECT_GT(after.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Weather, OwnBounce, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rain" : "Dry"; });

TEST_F(BallFlightTest, WindPushesTheBallInFlightByItsResolvedForceEachFrame) {
    Physics::SetGravity(Vector3::Zero());
    MakeClock();
    GameObject* windObject = GameObject::Create("Wind");
    windObject->SetActive(false);
    WindObject* wind = windObject->AddComponent<WindObject>();
    wind->Strength = 2.0f;
    wind->MinHeight = -1.0f;
    wind->MaxHeight = 0.0f;  // the whole force from the launch height up
    windObject->GetTransform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::Up()));
    windObject->SetActive(true);
    GolfBall* ball = TestHole::MakeBall(Vector3(0.0f, 5.0f, 0.0f));
    RunFrame();
    ball->Launch(Vector3(0.0f, 0.0f, 3.0f), 0.5f, false, false);
    for (int i = 0; i < 10; ++i) {
        const Vector3 before = ball->RigidBody()->Velocity();
        RunFrame();
        const Vector3 push = wind->GetResolvedWind(wind->GetWindStrength(true), 0.0f, Time::DeltaTime());
        const Vector3 after = ball->RigidBody()->Velocity();
        ASSERT_GT(push.x, 0.0f);
        EXPECT_NEAR(after.x - before.x, push.x, 1e-5f) << "frame " << i;
        EXPECT_NEAR(after.z, 3.0f, 1e-5f);
    }
}

TEST_F(BallFlightTest, AContactInTheFirstTenthOfASecondKeepsTheEnginesResponse) {
    GolfBall* ball = FlatGround(TestHole::ROCK, Vector3(1.0f, 1.1f, 1.5f));
    ball->Launch(Vector3(2.0f, -1.0f, 0.0f), 0.6f, false, false);
    RunFrame();
    RunFrame();
    ASSERT_LT(Time::Now(), 0.2f);
    EXPECT_FALSE(ball->DoneFirstBounce()) << "the touch came too soon after the stroke";
    // The own bounce would send it up at 1 * 0.6 * (1 - 0.3) = 0.42; the engine's contact only lifts
    // it out of the ground.
    EXPECT_LT(ball->RigidBody()->Velocity().y, 0.2f);
}

TEST_F(BallFlightTest, AFullFlightLandsWhereTheBallisticArcSaysAndRestsByTheRollingSeries) {
    Physics::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
    TestHole::Built hole = TestHole::Build();
    GolfBall* ball = hole.Ball;
    RunFrame();
    const Vector3 tee = ball->GetTransform()->Position();
    ASSERT_NEAR(tee.y, TestHole::GROUND + TestHole::BALL_RADIUS, 1e-4f);

    const Vector3 v(3.0f, 3.0f, 0.0f);
    const float launchTime = Time::Now();
    ball->Launch(v, 0.5f, false, false);
    ASSERT_FALSE(ball->IsRolling()) << "grass is not a putting surface";

    // Without drag or wind the centre comes back to its launch height after 2 vy / g, vx times that
    // further on. The 50 Hz step integrates semi-implicitly, which lands up to one step early, and
    // the contact shows in the step that touches: the first contact lies within two steps of it.
    const float g = -Physics::Gravity().y;
    const float flightTime = 2.0f * v.y / g;
    const int contactFrame = RunUntil([&] { return ball->DoneFirstBounce(); }, 240);
    ASSERT_GT(contactFrame, 0);
    const float contactTime = Time::Now() - launchTime;
    const Vector3 contact = ball->GetTransform()->Position();
    EXPECT_NEAR(contactTime, flightTime, 2.0f * Time::FixedDeltaTime() + 1.0f / 60.0f);
    EXPECT_NEAR(contact.x - tee.x, v.x * flightTime, v.x * 2.0f * Time::FixedDeltaTime() + 0.05f);
    EXPECT_NEAR(contact.z, tee.z, 1e-3f);

    // The engine slides it on until a contact slower than 2 hands it to the own rolling; from there the
    // rest follows the level-ground series of the rolling test.
    const int slide = RunUntil([&] { return ball->RigidBody()->IsKinematic(); }, 120);
    ASSERT_GT(slide, 0);
    EXPECT_LT(slide, 30) << "the slide after landing lasts under half a second";
    const Vector3 handOver = ball->GetTransform()->Position();
    const float K = (0.6f + TestHole::BALL_FRICTION) * 0.5f;
    const float r = 1.0f - 25.0f * K * K * K / 60.0f;
    const float speed = ball->PuttingVelocity().Magnitude();
    EXPECT_LT(speed / r, ball->MinBounceSpeed + 0.05f);
    const int frames = RunUntil([&] { return ball->IsResting(); }, 600);
    ASSERT_GT(frames, 0);
    const Vector3 rest = ball->GetTransform()->Position();
    const double series = speed / 60.0 * (1.0 - std::pow(static_cast<double>(r), frames)) / (1.0 - r);
    EXPECT_NEAR((rest - handOver).Magnitude(), series, 0.01);
    EXPECT_GT(rest.x, contact.x);
    ASSERT_NE(ball->CurrentBlock(), nullptr);
    EXPECT_EQ(ball->CurrentBlock()->TileIndex, TestHole::GRASS);
    EXPECT_EQ(LoggedEvents("launch"), 1);
    EXPECT_EQ(LoggedEvents("rest"), 1);
    EXPECT_TRUE(ball->CanAim());
}

class TreeTest : public BallFlightTest {
protected:
    // A ball flying level at `height` above the tree's foot, without gravity so the height holds.
    GolfBall* FlyAtTree(float height) {
        Physics::SetGravity(Vector3::Zero());
        MakeClock();
        _audio = &InstallSounds({"TreePass", "Bounce"});
        _tree = TestHole::MakeTree(Vector3(2.0f, 1.0f, 0.0f), 1.0f);
        GolfBall* ball = TestHole::MakeBall(Vector3(0.0f, 1.0f + height, 0.0f));
        ball->TreePassSound = "TreePass";
        ball->BounceSound = "Bounce";
        RunFrame();
        ball->Launch(Vector3(3.0f, 0.0f, 0.0f), 0.8f, false, false);
        return ball;
    }
    GameObject* _tree = nullptr;
    NullAudioManager* _audio = nullptr;
};

TEST_F(TreeTest, ALowBallLosesSpeedInTheFoliageThenBouncesOffTheTrunk) {
    GolfBall* ball = FlyAtTree(0.2f);
    RunFrames(90);
    const Vector3 v = ball->RigidBody()->Velocity();
    EXPECT_NEAR(v.x, -3.0f * (1.0f - ball->PassThroughEnergyLoss), 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_LT(ball->GetTransform()->Position().x, 1.0f) << "back the way it came";
    EXPECT_EQ(GA::NumTreeClips, 1);
    EXPECT_EQ(CountCalls(_audio->Calls(), "play TreePass"), 1);
    // Louder the slower the ball: 1 - 2.1 / 10.
    EXPECT_EQ(CountCalls(_audio->Calls(), "play Bounce volume 0.79"), 1);
}

TEST_F(TreeTest, ABallHighAboveTheTrunkPassesThroughTheFoliage) {
    GolfBall* ball = FlyAtTree(0.8f);
    _tree->GetComponent<TerrainProp>()->PassTroughEnergyLossScalar = 0.5f;
    RunFrames(90);
    const Vector3 v = ball->RigidBody()->Velocity();
    EXPECT_NEAR(v.x, 3.0f * (1.0f - ball->PassThroughEnergyLoss * 0.5f), 1e-3f);
    EXPECT_GT(ball->GetTransform()->Position().x, 3.0f) << "on past the tree";
    EXPECT_EQ(GA::NumTreeClips, 1);
    EXPECT_EQ(CountCalls(_audio->Calls(), "play TreePass"), 1);
    EXPECT_EQ(CountCallsStarting(_audio->Calls(), "play Bounce"), 0);
}

}  // namespace
}  // namespace qv
