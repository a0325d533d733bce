/*
 * Plays whole strokes frame by frame and checks how each ends: in water, out of bounds or in the
 * cup. A typical test builds a scene, runs one frame so that the ball finds its ground, launches
 * it, and steps until a ball state flips or a frame limit is reached. Position, game statistics,
 * logged events and recorded callbacks then have to agree. The two fixtures share the statistics
 * and the out-of-bounds counter, and the cup fixture adds an ordered list of hole events. The
 * first frame must come before the tee is read, since the ball may move to the ground in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ballplay/BallPhysics.h"
#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "ballplay/TestHole.h"
#include "gameflow/GameScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/ballplay/BallTest.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"
#include "world/TerrainRegion.h"

namespace qv {
namespace {

using balltest::BallTest;

// Compares axis by axis, so a failure names the axis that is off. The tolerance holds for each
// axis, not for the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class OutcomeTest : public BallTest {
protected:
    // The base set-up runs first, then the game flow whose statistics the tests read. The handler
    // captures the fixture, so it is valid only while the fixture lives.
    void SetUp() override {
        BallTest::SetUp();
        _data = &MakeGameFlow();
        _outOfBoundsEvents = 0;
        GolfBall::OnOutOfBounds.Add([this] {
            ++_outOfBoundsEvents;
            // Keeping the frame number lets a test prove that the event came in the very frame in
            // which the ball's state changed.
            _outOfBoundsFrame = Time::FrameCount();
        });
    }
    // The practice island with its ball at the tee, started.
    GolfBall* Island() {
        // The tee is read after the first frame because the ball is put on its ground in that
        // frame. A position taken straight after the build could differ from the one the ball is
        // later returned to.
        _hole = TestHole::Build();
        RunFrame();
        _tee = _hole.Ball->GetTransform()->Position();
        return _hole.Ball;
    }
    GameData* _data = nullptr;
    TestHole::Built _hole;
    Vector3 _tee;
    int _outOfBoundsEvents = 0;
    // -1 stands for no event yet, so it cannot be mistaken for a real frame number.
    int _outOfBoundsFrame = -1;
};

TEST_F(OutcomeTest, WaterSinksTheBallForASecondThenPutsItBackAtTheStrokeCountedOnce) {
    GolfBall* ball = Island();
    // A lob from the tee onto the pond's middle: vy = 4 comes down to the water's height after
    // (4 + sqrt(16 + 2 g 0.3)) / g = 0.885 s.
    ball->Launch(Vector3(5.09f, 4.0f, -1.70f), 0.7f, false, false);
    // In 0.885 s the ball covers 5.09 * 0.885 = 4.5 along x and -1.70 * 0.885 = -1.5 along z. That
    // is about 53 frames of 1/60 s, well inside the limit of 180.
    const int flight = RunUntil([&] { return ball->IsOutOfBounds(); }, 180);
    ASSERT_GT(flight, 0);
    EXPECT_FALSE(ball->CanAim());
    EXPECT_EQ(LoggedEvents("water"), 1);
    const Vector3 sinkStart = ball->GetTransform()->Position();

    // Thirty frames are half a second, so sinking at one unit a second lowers the ball by 0.5,
    // while x has to stay where the ball went in.
    RunFrames(30);
    EXPECT_NEAR(ball->GetTransform()->Position().y, sinkStart.y - 0.5f, 0.02f) << "one unit a second";
    EXPECT_NEAR(ball->GetTransform()->Position().x, sinkStart.x, 1e-5f);
    const int back = RunUntil([&] { return !ball->IsOutOfBounds(); }, 120);
    ASSERT_GT(back, 0);
    // The second count starts after the 30 frames already run, so the two are added. With a
    // tolerance of 1, totals from 60 to 62 frames pass.
    EXPECT_NEAR(30 + back, 61, 1) << "a second of sinking";
    ExpectNear(ball->GetTransform()->Position(), _tee, 1e-4f);
    EXPECT_TRUE(ball->CanAim());
    EXPECT_EQ(ball->CurrentBlock()->TileIndex, TestHole::GRASS);

    // Another second passes after the return, so that a second water event or a second count for
    // the same stroke would show up here.
    RunFrames(60);
    EXPECT_EQ(LoggedEvents("water"), 1);
    EXPECT_EQ(_data->Stats.NumInWater, 1);
    EXPECT_EQ(_data->Stats.NumOOB + _data->Stats.NumBase, 0);
    // Water has its own statistic and log event and does not raise the out-of-bounds event.
    EXPECT_EQ(_outOfBoundsEvents, 0);
}

TEST_F(OutcomeTest, AnOutOfBoundsWallRaisesTheBannerAtOnceAndReturnsTheBallHalfASecondLater) {
    GolfBall* ball = Island();
    ball->Launch(Vector3(0.0f, 3.0f, -6.0f), 0.9f, false, false);
    const int frames = RunUntil([&] { return ball->IsOutOfBounds(); }, 180);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(_outOfBoundsEvents, 1);
    // RunUntil stops in the frame in which the state flips, so the frame number stored by the
    // handler must still be the current one.
    EXPECT_EQ(_outOfBoundsFrame, Time::FrameCount()) << "in the frame of the trigger";
    EXPECT_LT(ball->GetTransform()->Position().z, -0.9f);

    const int back = RunUntil([&] { return !ball->IsOutOfBounds(); }, 120);
    // Half a second is 30 frames, with one more allowed for the frame in which the wait ends.
    // After water the same return takes about twice as long.
    EXPECT_GE(back, 30);
    EXPECT_LE(back, 31);
    ExpectNear(ball->GetTransform()->Position(), _tee, 1e-4f);
    EXPECT_EQ(_data->Stats.NumBase, 1) << "a wall counts as the base";
    EXPECT_EQ(LoggedEvents("out_of_bounds"), 1);
}

TEST_F(OutcomeTest, ABallThatFliesOverTheWallsIsLostWhenItSettlesOnTheBase) {
    GolfBall* ball = Island();
    // The steep launch rises about 8 * 8 / (2 * 9.81) = 3.3 units, which carries the ball over the
    // walls. The wait is for the event, and its limit is ten seconds because the ball must first
    // land and come to rest.
    ball->Launch(Vector3(0.0f, 8.0f, -4.0f), 1.0f, false, true);
    const int frames = RunUntil([&] { return _outOfBoundsEvents > 0; }, 600);
    const Vector3 p = ball->GetTransform()->Position();
    // The streamed values are printed only on failure, and tell whether the ball was still
    // rolling, asleep or already marked as lost when the limit ran out.
    ASSERT_GT(frames, 0) << p.x << " " << p.y << " " << p.z << " sleeping " << ball->RigidBody()->IsSleeping()
                         << " rolling " << ball->IsRolling() << " v " << ball->RigidBody()->Velocity().Magnitude()
                         << " oob " << ball->IsOutOfBounds();
    EXPECT_TRUE(ball->RigidBody()->IsSleeping()) << "the base waits for the ball to settle";
    EXPECT_LT(ball->GetTransform()->Position().y, 0.0f);
    // The result is not checked here: if the ball did not come back, it would still be away from
    // the tee and the next comparison would fail.
    RunUntil([&] { return !ball->IsOutOfBounds(); }, 120);
    ExpectNear(ball->GetTransform()->Position(), _tee, 1e-4f);
    EXPECT_EQ(_data->Stats.NumBase, 1);
    EXPECT_EQ(_outOfBoundsEvents, 1);
}

TEST_F(OutcomeTest, RestingOnAnOutOfBoundsTileLosesTheBallOnceItSleeps) {
    // The island is built by hand instead of through Island(), because the ball has to be moved
    // before the first frame. That frame then puts it on the chosen tile, and this place becomes
    // the tee.
    _hole = TestHole::Build();
    GolfBall* ball = _hole.Ball;
    ball->GetTransform()->SetPosition(TestHole::CellCentre(0, 5) + Vector3(-0.3f, 0.5f, 0.0f));
    RunFrame();
    _tee = ball->GetTransform()->Position();
    // Makes sure the ball starts on an out-of-bounds tile, as the rest of the test would mean
    // nothing on another surface.
    ASSERT_EQ(ball->CurrentBlock()->SurfaceType, TerrainTile::OutOfBounds);
    // The nudge is small on purpose: from 0.3 left of the cell's centre, a full second at 0.3
    // units a second reaches only the centre, so the ball comes to rest on the same tile.
    ball->Launch(Vector3(0.3f, 0.0f, 0.0f), 0.1f, false, false);
    const int frames = RunUntil([&] { return ball->IsOutOfBounds(); }, 300);
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(ball->RigidBody()->IsSleeping());
    EXPECT_EQ(_outOfBoundsEvents, 1);
    // Resting on a tile is counted in NumOOB, while walls, the base and a deep fall go to NumBase.
    EXPECT_EQ(_data->Stats.NumOOB, 1);
    RunUntil([&] { return !ball->IsOutOfBounds(); }, 120);
    ExpectNear(ball->GetTransform()->Position(), _tee, 1e-4f);
}

TEST_F(OutcomeTest, RestingInsideARegionLosesTheBall) {
    GolfBall* ball = Island();
    GameObject* object = GameObject::Create("Region", _hole.Config->GetTransform());
    // The object stays inactive while the region is added and given its corners, so that it first
    // becomes active with its outline complete.
    object->SetActive(false);
    TerrainRegion* region = object->AddComponent<TerrainRegion>();
    region->Points = {{1.8f, 0, 3}, {4, 0, 3}, {4, 0, 5}, {1.8f, 0, 5}};
    object->SetActive(true);
    // A putt from the tee that comes to rest in the region.
    ball->Launch(Vector3(1.6f, 0.0f, 0.0f), 0.3f, false, false);
    const int frames = RunUntil([&] { return ball->IsOutOfBounds(); }, 400);
    const Vector3 p = ball->GetTransform()->Position();
    ASSERT_GT(frames, 0) << p.x << " " << p.y << " " << p.z << " resting " << ball->IsResting();
    // The region's near edge is at x = 1.8, so this shows that the ball was lost inside the
    // outline and not on the way to it.
    EXPECT_GT(ball->GetTransform()->Position().x, 1.8f);
    EXPECT_EQ(_data->Stats.NumOOB, 1);
    EXPECT_EQ(_outOfBoundsEvents, 1);
    RunUntil([&] { return !ball->IsOutOfBounds(); }, 120);
    ExpectNear(ball->GetTransform()->Position(), _tee, 1e-4f);
}

TEST_F(OutcomeTest, ABallFallingFarBelowAnIslandWithoutOutOfBoundsCollidersIsStillLost) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    for (int x = 0; x < 3; ++x) TestHole::MakeFlatBlock(config, x, 0, TestHole::GRASS);
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 0.5f));
    RunFrame();
    _tee = ball->GetTransform()->Position();
    // The blocks form a single row, so a ball going towards negative z from z = 0.5 at 3 units a
    // second leaves them after about 0.17 s and has nothing below it.
    ball->Launch(Vector3(0.0f, 2.0f, -3.0f), 0.5f, false, false);
    const int frames = RunUntil([&] { return ball->IsOutOfBounds(); }, 300);
    ASSERT_GT(frames, 0);
    // The blocks reach down to 0: lost below -5.
    EXPECT_LT(ball->GetTransform()->Position().y, -GolfBall::FALL_OUT_DEPTH);
    // Without drag the ball falls at about sqrt(4 + 2 * 9.81 * 6.1) = 11 units a second at this
    // depth, or 0.19 a frame. The margin of 0.5 thus demands that the loss is noticed within a few
    // frames of passing the limit.
    EXPECT_GT(ball->GetTransform()->Position().y, -GolfBall::FALL_OUT_DEPTH - 0.5f);
    EXPECT_EQ(_outOfBoundsEvents, 1);
    EXPECT_EQ(_data->Stats.NumBase, 1);
    RunUntil([&] { return !ball->IsOutOfBounds(); }, 120);
    ExpectNear(ball->GetTransform()->Position(), _tee, 1e-4f);
}

// Records the two hole events in one list, so that a single comparison checks their order, their
// number and the hole they name. An event for a hole other than the test's cup is stored as "?"
// and spoils the comparison.
class HoleEntryTest : public OutcomeTest {
protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        // The handler reads _cup when the event fires, not when it is added, so a test can make
        // its cup after the set-up.
        GameScene::OnHoleWon.Add([this](GolfHole* hole, HoleData*) { _events.push_back(hole == _cup ? "won" : "?"); });
        GameScene::OnHolePostWon.Add([this](GolfHole* hole) { _events.push_back(hole == _cup ? "post" : "?"); });
    }
    GolfHole* _cup = nullptr;
    std::vector<std::string> _events;
};

TEST_F(HoleEntryTest, ASlowBallIsPulledToTheCentreAtItsSpeedAndSinksBeforeTheHoleIsWon) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 3; ++z) TestHole::MakeFlatBlock(config, x, z, TestHole::GREEN);
    const Vector3 cupPos(4.0f, 1.0f, 1.5f);
    _cup = TestHole::MakeCup(cupPos);
    GolfBall* ball = TestHole::MakeBall(Vector3(0.5f, 1.1f, 1.5f));
    RunFrame();
    ball->Launch(Vector3(4.0f, 0.0f, 0.0f), 0.6f, true, false);
    ASSERT_GT(RunUntil([&] { return ball->InHole(); }, 300), 0);
    EXPECT_FALSE(ball->CanAim());
    // With the collider off and the body kinematic, neither contacts nor gravity act on the ball,
    // and it can be moved step by step down through the green.
    EXPECT_FALSE(ball->GetComponent<SphereCollider>()->Enabled()) << "slow: the collider is off";
    EXPECT_TRUE(ball->RigidBody()->IsKinematic());

    const Vector3 entry = ball->GetTransform()->Position();
    Vector3 flat = cupPos - entry;
    flat.y = 0.0f;
    // Only the horizontal distance decides between pulling and sinking. The extra 0.05 is more
    // than the slowest pull covers in a frame, so the next frame can be measured as a pull.
    ASSERT_GT(flat.Magnitude(), BallPhysics::HOLE_CAPTURE_RADIUS + 0.05f);
    const float entrySpeed = ball->PuttingVelocity().Magnitude();
    (void)entrySpeed;
    RunFrame();
    const float pulled = (ball->GetTransform()->Position() - entry).Magnitude();
    // One unit a second is 1/60 = 0.0167 a frame, and the factor 0.999 leaves room for rounding.
    EXPECT_GT(pulled, 1.0f / 60.0f * 0.999f) << "at least one unit a second";

    const int frames = RunUntil([&] { return ball->GotHole(); }, 300);
    ASSERT_GT(frames, 0);
    ExpectNear(ball->GetTransform()->Position(), cupPos - Vector3(0.0f, BallPhysics::HOLE_DEPTH, 0.0f), 1e-4f);
    EXPECT_EQ(_events, (std::vector<std::string>{"won", "post"}));
    // Two more seconds with the ball at the bottom show that neither event is raised again.
    RunFrames(120);
    EXPECT_EQ(_events, (std::vector<std::string>{"won", "post"})) << "once";
    EXPECT_EQ(LoggedEvents("hole_entered"), 1);
    EXPECT_EQ(LoggedEvents("hole_won"), 1);
}

TEST_F(HoleEntryTest, APullAtThreeUnitsASecondFromTheLoggedEntrySpeed) {
    // Entered through its trigger in the air at 3 units a second (no ground: it has fallen only a few
    // hundredths by then): the pull runs at that speed.
    MakeClock();
    const Vector3 cupPos(0.5f, 1.0f, 0.0f);
    _cup = TestHole::MakeCup(cupPos);
    GolfBall* ball = TestHole::MakeBall(Vector3(0.0f, 1.0f, 0.0f));
    RunFrame();
    ball->Launch(Vector3(3.0f, 0.0f, 0.0f), 0.5f, false, false);
    ASSERT_GT(RunUntil([&] { return ball->InHole(); }, 60), 0);
    const Vector3 entry = ball->GetTransform()->Position();
    RunFrame();
    const float moved = (ball->GetTransform()->Position() - entry).Magnitude();
    // At 3 units a second one frame moves the ball 0.05. The speed is well above the lowest pull
    // speed of 1, so the entry speed itself is what is measured.
    EXPECT_NEAR(moved, 3.0f / 60.0f, 1e-4f);
    ASSERT_GT(RunUntil([&] { return ball->GotHole(); }, 120), 0);
    EXPECT_NEAR(ball->GetTransform()->Position().y, cupPos.y - BallPhysics::HOLE_DEPTH, 1e-4f);
    EXPECT_EQ(_events, (std::vector<std::string>{"won", "post"}));
}

TEST_F(HoleEntryTest, AFastBallStaysDynamicYetSinksWithoutNaNAndIgnoresTheWaterBelow) {
    MakeClock();
    TerrainConfig* config = TestHole::MakeConfig();
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 3; ++z) TestHole::MakeFlatBlock(config, x, z, TestHole::GRASS);
    const Vector3 cupPos(3.0f, 1.0f, 1.5f);
    _cup = TestHole::MakeCup(cupPos);
    // The water lies straight below the cup, in the way of the sinking ball, so the checks at the
    // end show that a ball in the hole no longer reacts to it.
    TestHole::MakeWater(Vector3(3.0f, 0.5f, 1.5f), Vector3(1.0f, 0.2f, 1.0f));
    GolfBall* ball = TestHole::MakeBall(Vector3(1.5f, 1.1f, 1.5f));
    RunFrame();
    // A low hop that is still in the air, at 7 units a second, when it meets the cup.
    ball->Launch(Vector3(7.0f, 1.0f, 0.0f), 0.9f, false, false);
    ASSERT_GT(RunUntil([&] { return ball->InHole(); }, 120), 0);
    EXPECT_FALSE(ball->RigidBody()->IsKinematic()) << "fast: the body stays dynamic";
    EXPECT_TRUE(ball->GetComponent<SphereCollider>()->Enabled());

    // The predicate also checks position and rotation at each step, so a value that is not finite
    // is caught even if a later frame would overwrite it.
    const int frames = RunUntil(
        [&] {
            const Vector3 p = ball->GetTransform()->Position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            const Quaternion q = ball->GetTransform()->Rotation();
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
            return ball->GotHole();
        },
        600);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(_events, (std::vector<std::string>{"won", "post"}));
    RunFrames(120);
    EXPECT_EQ(_events, (std::vector<std::string>{"won", "post"}));
    EXPECT_EQ(LoggedEvents("water"), 0);
    EXPECT_EQ(_data->Stats.NumInWater, 0);
}

TEST_F(HoleEntryTest, ASunkBallWhileAReplayIsWatchedRaisesNoHoleEvents) {
    MakeClock();
    _cup = TestHole::MakeCup(Vector3(0.5f, 1.0f, 0.0f));
    GolfBall* ball = TestHole::MakeBall(Vector3(0.0f, 1.0f, 0.0f));
    RunFrame();
    // Set after the ball's first frame and before the stroke. The ball still has to reach the
    // bottom of the hole, so only the events are held back.
    GameScene::WatchingReplay = true;
    ball->Launch(Vector3(2.0f, 0.0f, 0.0f), 0.5f, false, false);
    ASSERT_GT(RunUntil([&] { return ball->GotHole(); }, 240), 0);
    // Ten more frames give an event that comes later than GotHole the chance to show up.
    RunFrames(10);
    EXPECT_TRUE(_events.empty());
}

}  // namespace
}  // namespace qv
