/*
 * Checks what happens around a ball at rest and at the start of a stroke: which block it counts as
 * lying on, when sand stops it, how resets and moves act on it, and what a launch logs and plays.
 * Some tests call Rest directly with the ground's transform or null, which picks the ground
 * without waiting for the ball to roll out. Others step frames until the ball rests or is lost.
 * The first frame after the ball is made resets it onto the ground below, so tests run it before
 * they measure or launch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "ballplay/TestHole.h"
#include "gameflow/GameFlowHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ballplay/BallTest.h"
#include "world/SurfaceData.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"

namespace qv {
namespace {

using balltest::BallTest;

// One arrangement of two neighbouring blocks. Their order of making, their priorities and the
// block named to Rest vary separately, so that a result can be traced to one of them.
struct PriorityCase {
    const char* Name;
    int FirstTile;   // the block made first (the cast returns it first at an equal distance)
    int SecondTile;
    bool RestOnFirst;  // which block the rest is told it lies on
    int FirstPriority, SecondPriority;
    bool ExpectSecond;
};

class RestPriority : public BallTest, public ::testing::WithParamInterface<PriorityCase> {};

// The ball lies on the seam of two blocks: the sphere cast meets both at the same distance.
TEST_P(RestPriority, TheHigherPriorityBlockWinsWhateverTheOrderAndTheLaterHitWinsATie) {
    const PriorityCase& c = GetParam();
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    // The priorities belong to the tile's surface, not to the block, so the two tiles of a case
    // have to differ: with the same tile the second write would replace the first.
    config->TerrainTiles[static_cast<size_t>(c.FirstTile)].SurfaceData->RestPriority = c.FirstPriority;
    config->TerrainTiles[static_cast<size_t>(c.SecondTile)].SurfaceData->RestPriority = c.SecondPriority;
    // RestOnFirst also decides the places: the block named to Rest lies in cell 0 in either case
    // and the other in cell 1. This way the order of making changes without moving the named
    // block.
    TerrainBlock* first = TestHole::MakeFlatBlock(config, c.RestOnFirst ? 0 : 1, 0, c.FirstTile);
    TerrainBlock* second = TestHole::MakeFlatBlock(config, c.RestOnFirst ? 1 : 0, 0, c.SecondTile);
    // x = 1 is the edge shared by cells 0 and 1, so both blocks are equally near.
    GolfBall* ball = TestHole::MakeBall(Vector3(1.0f, 1.1f, 0.5f));
    RunFrame();
    ball->Rest((c.RestOnFirst ? first : second)->GetTransform());
    ASSERT_NE(ball->CurrentBlock(), nullptr);
    // The block given to Rest is only a starting point, and the ball may end up on the neighbour.
    EXPECT_EQ(ball->CurrentBlock(), c.ExpectSecond ? second : first);
    EXPECT_TRUE(ball->AtRest());
    EXPECT_TRUE(ball->RigidBody()->IsSleeping());
}

// The first four cases give the green the higher priority, and it wins whether it was made first
// or second and whether or not Rest was told about it. In the two ties the block made second wins.
// The last argument turns each case's name into the test's name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestPriority,
    ::testing::Values(PriorityCase{"GreenMadeSecond", TestHole::GRASS, TestHole::GREEN, true, 1, 2, true},
                      PriorityCase{"GreenMadeFirst", TestHole::GREEN, TestHole::GRASS, true, 2, 1, false},
                      PriorityCase{"GreenMadeSecondRestOnIt", TestHole::GRASS, TestHole::GREEN, false, 1, 2, true},
                      PriorityCase{"GreenMadeFirstRestOnGrass", TestHole::GREEN, TestHole::GRASS, false, 2, 1, false},
                      PriorityCase{"TieGoesToTheLaterHit", TestHole::GRASS, TestHole::SAND, true, 1, 1, true},
                      PriorityCase{"TieTheOtherWay", TestHole::SAND, TestHole::GRASS, false, 1, 1, true}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.Name); });

TEST_F(BallTest, ARestWithNothingUnderTheBallNeedsNoCollider) {
    MakeClock();
    GolfBall* ball = TestHole::MakeBall(Vector3(0.0f, 5.0f, 0.0f));
    RunFrame();
    ball->Launch(Vector3(1.0f, 0.0f, 0.0f), 0.5f, false, false);
    RunFrame();
    // Nothing lies below the ball and no ground is named, so the rest has to manage without a
    // block. The log then writes -1 as the tile.
    ball->Rest(nullptr);
    EXPECT_EQ(ball->CurrentBlock(), nullptr);
    EXPECT_TRUE(ball->AtRest());
    EXPECT_EQ(LoggedEvents("rest"), 1);
    EXPECT_NE(LoggedLines().back().find("\"tile\":-1"), std::string::npos);
}

TEST_F(BallTest, ARestWithoutAColliderHasNoTerrainToRankTheGroundBy) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    TerrainBlock* block = TestHole::MakeFlatBlock(config, 0, 0, TestHole::SAND);
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 0.5f));
    RunFrame();
    // Gives the ball a block before the stroke, so the null checked at the end cannot simply be
    // the value it started with.
    ball->OverrideCurrentBlock(block);
    ball->Launch(Vector3(0.1f, 0.0f, 0.0f), 0.5f, false, false);
    ball->Rest(nullptr);
    // Without a collider the block is not known before the cast, and so neither is the terrain whose
    // table ranks the hits: the ball rests on no block.
    EXPECT_EQ(ball->CurrentBlock(), nullptr);
    EXPECT_TRUE(ball->AtRest());
}

TEST_F(BallTest, RestingOnTheGreenHidesTheFlagAndElsewhereShowsIt) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    TerrainBlock* green = TestHole::MakeFlatBlock(config, 0, 0, TestHole::GREEN);
    TerrainBlock* grass = TestHole::MakeFlatBlock(config, 3, 0, TestHole::GRASS);
    GolfHole* cup = TestHole::MakeCup(Vector3(6.0f, 1.0f, 0.5f));
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 0.5f));
    RunFrame();
    EXPECT_FALSE(cup->FlagActive()) << "the reset on the green hides it";
    ball->GetTransform()->SetPosition(Vector3(3.5f, 1.1f, 0.5f));
    // A launch with zero velocity starts a new stroke without sending the ball away. No frame runs
    // between the placing and the rest, so the ball is judged exactly where it was put.
    ball->Launch(Vector3::Zero(), 0.1f, false, false);
    ball->Rest(grass->GetTransform());
    EXPECT_TRUE(cup->FlagActive());
    ball->GetTransform()->SetPosition(Vector3(0.5f, 1.1f, 0.5f));
    ball->Launch(Vector3::Zero(), 0.1f, false, false);
    // Going back to the green shows that the flag follows each new rest in both directions.
    ball->Rest(green->GetTransform());
    EXPECT_FALSE(cup->FlagActive());
}

TEST_F(BallTest, SandHoldsTheBallUntilItIsSlowThenRestsIt) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    for (int x = 0; x < 6; ++x) TestHole::MakeFlatBlock(config, x, 0, TestHole::SAND);
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 0.5f));
    RunFrame();
    ball->Launch(Vector3(3.0f, 0.0f, 0.0f), 0.5f, false, false);
    // The hold keeps the ball on the sand and takes 3 of its speed per second: from 3 to the rest speed
    // 0.5 in frames of 1/60 takes n frames with 3 (1 - 3 / 60)^n <= 0.5, n = 35. The engine's first
    // contacts lift the ball a hair for a few frames, which are not held (it is not falling then).
    const int frames = RunUntil([&] { return ball->IsResting(); }, 120);
    ASSERT_GT(frames, 0);
    // 3 * 0.95^34 = 0.52 is still too fast and 3 * 0.95^35 = 0.498 is slow enough, so 35 frames is
    // the least possible. The upper bound adds seven for the frames that are not held.
    EXPECT_GE(frames, 35);
    EXPECT_LE(frames, 42);
    // The height must be the one the ball started from: the hold takes speed only and neither
    // sinks nor lifts the ball.
    EXPECT_NEAR(ball->GetTransform()->Position().y, 1.1f, 1e-4f);
    EXPECT_EQ(ball->CurrentBlock()->TileIndex, TestHole::SAND);
}

TEST_F(BallTest, ResetToTheLaunchPositionBeforeTheFirstStrokeDoesNothing) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    TestHole::MakeFlatBlock(config, 0, 0, TestHole::GRASS);
    // The ball is made well above the block, so the height of 1.1 after one frame can only come
    // from the reset finding the ground.
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 3.0f, 0.5f));
    RunFrame();
    const Vector3 tee = ball->GetTransform()->Position();
    EXPECT_NEAR(tee.y, 1.1f, 1e-4f) << "the reset found the ground";
    // The shift of 0.2 makes a wrong return visible: with no stroke played there is no launch
    // position, and the ball has to stay where it is.
    ball->GetTransform()->SetPosition(tee + Vector3(0.2f, 0.0f, 0.0f));
    ball->ResetBallToLaunchPos();
    EXPECT_NEAR(ball->GetTransform()->Position().x, tee.x + 0.2f, 1e-5f);
    EXPECT_TRUE(ball->AtTee());
    EXPECT_TRUE(ball->CanAim());
}

TEST_F(BallTest, AMovedBallStopsAWaterSequenceFromPuttingItBack) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    TestHole::MakeFlatBlock(config, 0, 0, TestHole::GRASS);
    TestHole::MakeWater(Vector3(3.0f, 0.5f, 0.5f), Vector3(2.0f, 0.2f, 2.0f));
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 0.5f));
    RunFrame();
    ball->Launch(Vector3(3.0f, 3.0f, 0.0f), 0.5f, false, false);
    ASSERT_GT(RunUntil([&] { return ball->IsOutOfBounds(); }, 120), 0);
    // The place differs from the launch position by 0.2 along z, so a late return by the water
    // sequence could not go unnoticed.
    const Vector3 placed(0.5f, 1.1f, 0.7f);
    ball->MovePosition(placed);
    // 90 frames are one and a half seconds, longer than the second of sinking after which the ball
    // would be put back.
    RunFrames(90);
    EXPECT_NEAR(ball->GetTransform()->Position().z, placed.z, 1e-5f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, placed.y, 1e-5f);
    EXPECT_FALSE(ball->IsOutOfBounds());
}

TEST_F(BallTest, TheGameFlowFindsAndResetsTheBallAndSetsTheFlags) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    TestHole::MakeFlatBlock(config, 0, 0, TestHole::GRASS);
    GolfHole* cup = TestHole::MakeCup(Vector3(3.0f, 1.0f, 0.5f));
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 0.5f));
    RunFrame();
    // The hook has to be set before it can be called, so the test stops here if it is not.
    ASSERT_TRUE(GameFlowHooks::FindBall);
    EXPECT_EQ(GameFlowHooks::FindBall(), ball->GetGameObject());
    // The call returns how many flags it changed, so a repeat with the same state returns 0.
    EXPECT_EQ(GameFlowHooks::SetFlagsActive(false), 1);
    EXPECT_EQ(GameFlowHooks::SetFlagsActive(false), 0) << "only flags whose state differs";
    EXPECT_FALSE(cup->FlagActive());
    ball->Launch(Vector3(2.0f, 2.0f, 0.0f), 0.5f, false, false);
    RunFrames(5);
    // The ball is moved over the block in mid-flight, and the reset has to end the stroke as well
    // as find the ground at 1.1.
    ball->GetTransform()->SetPosition(Vector3(0.5f, 2.0f, 0.5f));
    GameFlowHooks::ResetBall();
    EXPECT_TRUE(ball->AtTee());
    EXPECT_NEAR(ball->GetTransform()->Position().y, 1.1f, 1e-4f);
    EXPECT_TRUE(ball->RigidBody()->IsKinematic());
    EXPECT_TRUE(cup->FlagActive()) << "the reset shows the flag off the green";

    int launches = 0;
    // Added after the first launch, so the count covers only the next one. The handler refers to a
    // local variable and must not be called once the test has ended.
    GolfBall::OnLaunched.Add([&] { ++launches; });
    ball->Launch(Vector3(1.0f, 1.0f, 0.0f), 0.5f, false, false);
    EXPECT_EQ(launches, 1);
    // The handler was added through the ball's event, yet it is counted on the hook, which shows
    // that the two are one and the same.
    EXPECT_EQ(GameFlowHooks::BallLaunched.Count(), 1) << "the ball's event is the game flow's";
}

TEST_F(BallTest, TheLaunchIsLoggedWithItsVelocityStrengthAndKind) {
    MakeClock();
    GolfBall* ball = TestHole::MakeBall(Vector3(0.0f, 1.0f, 0.0f));
    RunFrame();
    ball->Launch(Vector3(1.5f, 2.0f, -0.5f), 0.25f, true, false);
    const std::vector<std::string> lines = LoggedLines();
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines.back();
    // The numbers in this head are exact in binary, so it can be compared as text. The yaw is not,
    // so it is parsed from the line instead.
    const std::string head = R"({"event":"launch","velocity":[1.5,2,-0.5],"strength":0.25,"yaw":)";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    // The heading of the launch in degrees: atan2(x, z), here behind and to the right.
    size_t used = 0;
    // The number of characters read tells where the yaw ends, so the text after it can be checked
    // however many digits were printed.
    const double yaw = std::stod(line.substr(head.size()), &used);
    // Here atan2(1.5, -0.5) is about 108.4 degrees: measured from +z towards +x, and past 90
    // because z is negative.
    EXPECT_NEAR(yaw, std::atan2(1.5, -0.5) * 180.0 / 3.14159265358979, 1e-3);
    EXPECT_EQ(line.substr(head.size() + used).rfind(R"(,"putt":true,"risky":false)", 0), 0u) << line;

    // Straight down the +x axis the heading is a quarter turn.
    ball->Launch(Vector3(3.0f, 0.5f, 0.0f), 0.5f, false, false);
    const std::string across = LoggedLines().back();
    const size_t at = across.find(R"("yaw":)");
    ASSERT_NE(at, std::string::npos) << across;
    // The key with its quotes and colon is 6 characters long, so the number starts right after it.
    EXPECT_NEAR(std::stod(across.substr(at + 6)), 90.0, 1e-3);
}

// A stroke and the one sound it should play. Expected holds the bare sound name, and the test adds
// the word that the audio manager records in front of it.
struct SoundCase {
    const char* Name;
    float Strength;
    bool Putt, Risky;
    bool WeakOverride;  // the surface has a weak override
    std::string Expected;
};

class LaunchSounds : public BallTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(LaunchSounds, TheStrokePlaysOneHitSound) {
    const SoundCase& c = GetParam();
    NullAudioManager& audio = InstallSounds({"Hit", "HitStrong", "HitWeak", "Putt", "PuttWeak", "SandHit",
                                             "SandHitStrong", "SandHitWeak"});
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    SurfaceData& sand = *config->TerrainTiles[TestHole::SAND].SurfaceData;
    // The flag sets the plain, strong and weak overrides together, so each stroke kind on this
    // surface has a sound of its own to choose.
    if (c.WeakOverride) {
        sand.HitBallSoundOverride = "SandHit";
        sand.HitBallStrongSoundOverride = "SandHitStrong";
        sand.HitBallWeakSoundOverride = "SandHitWeak";
    }
    TestHole::MakeFlatBlock(config, 0, 0, TestHole::SAND);
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 0.5f));
    ball->HitBallSound = "Hit";
    ball->HitBallStrongSound = "HitStrong";
    ball->HitBallWeakSound = "HitWeak";
    ball->PuttSound = "Putt";
    ball->PuttWeakSound = "PuttWeak";
    RunFrame();
    // Calls made during the ball's first frame are dropped, so the list compared below holds only
    // what the stroke itself played.
    audio.ClearCalls();
    ball->Launch(Vector3(1.0f, 1.0f, 0.0f), c.Strength, c.Putt, c.Risky);
    // Comparing the whole list also fails if a second sound is played along with the right one.
    EXPECT_EQ(audio.Calls(), (std::vector<std::string>{"play " + c.Expected}));
}

// Strokes below 0.5 are weak, and 0.5 itself is not. With the ball's own sounds weak comes before
// risky, so a risky stroke at 0.3 plays HitWeak. With the surface's overrides risky comes first,
// so one at 0.2 plays SandHitStrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchSounds,
    ::testing::Values(SoundCase{"WeakHit", 0.49f, false, false, false, "HitWeak"},
                      SoundCase{"PlainHitAtHalf", 0.5f, false, false, false, "Hit"},
                      SoundCase{"Risky", 1.0f, false, true, false, "HitStrong"},
                      SoundCase{"WeakRiskyStaysWeak", 0.3f, false, true, false, "HitWeak"},
                      SoundCase{"WeakPutt", 0.2f, true, false, false, "PuttWeak"},
                      SoundCase{"Putt", 0.7f, true, false, false, "Putt"},
                      SoundCase{"SurfaceWeak", 0.49f, false, false, true, "SandHitWeak"},
                      SoundCase{"SurfacePlain", 0.5f, false, false, true, "SandHit"},
                      SoundCase{"SurfaceRiskyWeak", 0.2f, false, true, true, "SandHitStrong"}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qv
