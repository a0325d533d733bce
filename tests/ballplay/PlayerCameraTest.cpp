/*
 * Drives the player camera as a user would, through mouse, touch, wheel and key events or script
 * lines, and checks the view, the rig's state and the logged events. A test builds a hole and a
 * rig, queues input and steps frames; the rig reads that input and strikes the ball, and results
 * come back through the rig's accessors, the event log and the game score. The rig keeps static
 * state and the input system is installed globally, so set-up and tear-down both reset them. Two
 * later fixtures swap the built hole for a practice scene file and a generated course hole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ballplay/AimMath.h"
#include "ballplay/BallScriptCommands.h"
#include "ballplay/CameraTarget.h"
#include "ballplay/CameraTypes.h"
#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "ballplay/KeyCurve.h"
#include "ballplay/PlayerCamera.h"
#include "ballplay/SplineController.h"
#include "ballplay/TestHole.h"
#include "foundation/FoundationTypes.h"
#include "gameflow/GameData.h"
#include "gameflow/GameScene.h"
#include "platform/core/Application.h"
#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonScene.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptCommandTable.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/Camera.h"
#include "platform/ui/Localisation.h"
#include "tests/ballplay/BallTest.h"
#include "world/ContentTypes.h"
#include "world/EnvironmentTypes.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"

namespace qv {
namespace {

// Drags below are given as fractions of these sizes, so the pixel counts follow from them: half
// the width is 960 and half the height is 540.
constexpr int W = 1920;
constexpr int H = 1080;

// The test island with a camera rig over the tee looking toward the cup, a real
// input system fed event by event, and the game flow counting strokes.
class PlayerCameraTest : public balltest::BallTest {
protected:
    // The base fixture is set up first and the rest is layered on it. The random seed is fixed so
    // that a run can be repeated. Screen and the input system are given the same size, since the
    // tests take positions from the camera's projection and feed them back as pointer positions.
    void SetUp() override {
        BallTest::SetUp();
        RegisterCameraTypes();
        PlayerCamera::ResetStatics();
        Physics::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
        Random::InitState(1234);
        Screen::SetSize(W, H);
        Screen::SetDpi(0.0f);
        _input = std::make_unique<InputSystem>(InputBindings::Load(std::string(QV_SOURCE_DIR) + "/assets/input.json"));
        _input->SetScreen(W, H, 0.0f);
        Input::SetCurrent(_input.get());
        MakeGameFlow();
        MakeClock();
    }

    // The script player goes before the input system it is stepped with. Input's current pointer
    // is cleared before the system is destroyed, as it would otherwise dangle. The inverted aim
    // setting is static and would carry over into the next test.
    void TearDown() override {
        _player.reset();
        PlayerCamera::ResetStatics();
        BallTest::TearDown();
        Input::SetCurrent(nullptr);
        _input.reset();
        Screen::SetSize(1280, 720);
        GameData::SetInvertAimDir(false);
    }

    // The hole and the rig; the camera 45 units from its pivot, pitched 45
    // degrees, turned to the cup.
    void Build(bool tutorialsDone = true) {
        // Has to be set before the rig's first frame. With the flag left unset, a press on the
        // ball takes no aim until the first-play steps are passed.
        if (tutorialsDone) GameData::SetShownAimTutorial(true);
        _hole = TestHole::Build();
        // The ball's position is read after these frames, so the pivot and look target stand where
        // the ball is then and not where it was created.
        RunFrames(20);
        const Vector3 tee = _hole.Ball->GetTransform()->Position();
        const Vector3 toCup = _hole.CupPosition - tee;
        GameObject* pivot = GameObject::Create("CameraPivot");
        pivot->GetTransform()->SetPosition(tee);
        // Yaw is measured from +z toward +x, hence x before z in Atan2: a cup at (10, 0, 10) from
        // the tee gives 45 degrees. With the 45 degree pitch and the local offset of -45, the
        // camera ends up about 31.8 units above the pivot and 31.8 behind it.
        pivot->GetTransform()->SetEulerAngles(Vector3(45.0f, Mathf::Atan2(toCup.x, toCup.z) * Mathf::Rad2Deg, 0.0f));
        GameObject* cameraObject = GameObject::Create("Camera", pivot->GetTransform());
        cameraObject->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, -45.0f));
        Camera* camera = cameraObject->AddComponent<Camera>();
        GameObject* look = GameObject::Create("LookTarget");
        look->GetTransform()->SetPosition(tee);
        // The references are filled in before any further frame runs, so the rig's first frame
        // already finds its ball, camera and look target. The scene fixture below covers a rig
        // that has to find the ball itself.
        _rig = pivot->AddComponent<PlayerCamera>();
        _rig->Ball = _hole.Ball;
        _rig->CameraObj = camera;
        _rig->LookTarget = look->GetTransform();
        _rig->CurvesFile = std::string(QV_SOURCE_DIR) + "/assets/data/camera/PlayerCamera.json";
    }

    // One step of input and game. The script player acts first, then the queued events are handed
    // over, then Update runs, and only then the game frame that reads the result. The queue is
    // emptied, so an event is delivered once: a key pressed before Frames(40) goes down in the
    // first of those frames and stays held until a KeyUp is queued.
    void Frame() {
        _input->BeginFrame(1.0f / 60.0f);
        if (_player) _player->Step(*_input);
        for (const InputEvent& e : _pending) _input->HandleEvent(e);
        _pending.clear();
        _input->Update();
        RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Mouse(InputEventType type, float x, float y) { _pending.push_back(InputEvent::Mouse(type, 0, x, y)); }

    // Only the pixel position is kept; the depth is dropped. The value holds for the current
    // camera pose, so callers sample it just before the press.
    Vector2 BallOnScreen() const {
        const Vector3 s = _rig->CameraObj->WorldToScreenPoint(_hole.Ball->GetTransform()->Position());
        return Vector2(s.x, s.y);
    }

    // Press on the ball, pull by (dx, dy) over `frames` frames and release.
    void DragBall(float dx, float dy, int frames = 10, int holdFrames = 0) {
        // Sampled once, so the whole drag is measured from where the ball was at the press even if
        // the camera moves during it.
        const Vector2 at = BallOnScreen();
        Mouse(InputEventType::MouseMove, at.x, at.y);
        Mouse(InputEventType::MouseButtonDown, at.x, at.y);
        // The press gets a frame of its own, so the rig takes the ball before the pointer starts
        // to move.
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // Reaches exactly 1 in the last round, so the pointer is already at the full offset
            // when the button goes up. For a pull of -540 over 10 frames the steps are 54 pixels
            // each.
            const float s = static_cast<float>(i) / static_cast<float>(frames);
            Mouse(InputEventType::MouseMove, at.x + dx * s, at.y + dy * s);
            Frame();
        }
        // Holding matters for the cancel zone, where the time spent inside decides between a
        // launch and a cancel.
        Frames(holdFrames);
        Mouse(InputEventType::MouseButtonUp, at.x + dx, at.y + dy);
        Frame();
    }

    // Strokes until the ball is in the cup (at most 15), each one a script line:
    // turn toward the cup with the sideways part of the drag and pull for the
    // distance, learning how far a unit of power carries. Returns the strokes
    // played.
    int PlayToTheCup(const ScriptCommandTable& table) {
        // The strokes adapt to the course: each one aims from the ball's present position and
        // corrects the power estimate from the last result, so no fixed list of drags has to match
        // the terrain. The rig must be built, with its curves loaded and its ball set, before this
        // is called.
        GolfBall* ball = _rig->Ball.Get();
        const KeyCurve& aim = _rig->Curves.AimAmountCurve;
        float puttGain = 1.6f;  // units a putt rolls per unit of power, learnt as the ball goes
        float shotGain = 24.0f;
        int strokes = 0;
        std::string trail;
        for (; strokes < 15 && !ball->InHole(); ++strokes) {
            // Turn: the yaw that faces the cup, reached by the sideways part of the
            // drag.
            const Vector3 from = ball->GetTransform()->Position();
            Vector3 toCup = CupPosition() - from;
            // Height is left out, so both the turn and the distance are taken on the ground plane.
            toCup.y = 0.0f;
            const float distance = toCup.Magnitude();
            // The signed shortest turn, so a pivot at 350 degrees and a cup at 10 give +20 and not
            // -340.
            const float wanted = Mathf::DeltaAngle(PivotYaw(), Mathf::Atan2(toCup.x, toCup.z) * Mathf::Rad2Deg);
            float lo = 0.0f;
            float hi = 1.0f;
            // Halves the interval to invert the aim curve, which works as long as the curve rises.
            // Forty halvings are beyond float precision, and lo stays on the side that does not
            // overshoot. If the turn is larger than the curve can give, lo runs up to nearly 1, a
            // drag to the edge.
            for (int i = 0; i < 40; ++i) {
                const float mid = (lo + hi) / 2.0f;
                (aim.Evaluate(mid) * _rig->AimAmountAtEdges < std::abs(wanted) ? lo : hi) = mid;
            }
            // The rig turns against the drag, so a cup to the right (positive turn) needs a drag
            // to the left. A fraction of 0.5 becomes 480 pixels.
            const float dx = (wanted > 0.0f ? -1.0f : 1.0f) * lo * W / 2.0f;
            const bool putt = ball->CurrentBlock() != nullptr && ball->CurrentBlock()->TileIndex == TestHole::GREEN;
            // At the starting gains a 12 unit shot gets 12 / 24 = 0.5 and a 48 unit shot is capped
            // at 1. The floor of 0.12 keeps a very short putt from becoming a pull so small that
            // the rig cancels it.
            const float power = Mathf::Clamp(distance / (putt ? puttGain : shotGain), 0.12f, 1.0f);
            // The inverse of the rig's power scale: full power is 0.55 of half the height, 297
            // pixels, and the pull goes down the screen. Power 0.12 is a pull of about 36 pixels.
            const float dy = -power * 0.55f * H / 2.0f;

            // The log accumulates over the whole test, so the counts before the stroke are kept
            // and compared with those after it.
            const int lost = LoggedEvents("out_of_bounds") + LoggedEvents("water");
            // The opening is waited for by the script; later strokes follow the
            // ball's rest below.
            const std::string text = std::string(LoggedEvents("aim_ready") == 0 ? "0 wait aim_ready 600\n" : "") +
                                     "0 ball-drag " + std::to_string(dx) + " " + std::to_string(dy) + " 10\n";
            const ScriptParseResult parsed = InputScript::Parse(text, "stroke", table);
            EXPECT_TRUE(parsed.Ok) << parsed.Error;
            // A fresh player for each stroke, stepped by Frame until its lines are done. The 900
            // frames leave room for the 600 of the opening wait and the drag itself.
            _player = std::make_unique<ScriptPlayer>(parsed.Lines, table);
            for (int i = 0; i < 900 && !_player->Finished(); ++i) Frame();
            EXPECT_FALSE(_player->Failed()) << _player->Error();
            // Leaves the loop without counting the stroke. The check after the loop then reports
            // the trail of the strokes already played.
            if (_player->Failed()) break;
            EXPECT_EQ(LoggedEvents("launch"), strokes + 1) << "stroke " << strokes + 1;
            // Until the ball rests or drops.
            for (int i = 0; i < 1200 && !ball->InHole() && !(ball->IsResting() && ball->CanAim()); ++i) Frame();
            const Vector3 to = ball->GetTransform()->Position();
            char line[160];
            std::snprintf(line, sizeof line, "stroke %d: (%.2f, %.2f) power %.2f turn %.1f -> (%.2f, %.2f)\n",
                          strokes + 1, from.x, from.z, power, wanted, to.x, to.z);
            trail += line;
            const float rolled = (to - from).Magnitude();
            // Binds to the gain this stroke was played with. Whether it was a putt was decided
            // before the ball moved, so a shot that ends on the green still corrects the shot
            // gain.
            float& gain = putt ? puttGain : shotGain;
            if (LoggedEvents("out_of_bounds") + LoggedEvents("water") > lost) {
                gain *= 1.5f;  // too strong: it went off the island and came back to
                               // where it was struck
            } else if (!ball->InHole() && rolled > 0.05f) {
                // Distance per unit of power: 9 units at power 0.5 give a gain of 18, so the next
                // 9 unit shot asks for 0.5 again. A ball that hardly moved teaches nothing and
                // leaves the gain alone, which also avoids a gain near zero.
                gain = Mathf::Clamp(rolled / power, 0.5f, 60.0f);
            }
        }
        // Gives the game time to finish the holing before the final check, which accepts either of
        // the ball's two signs of it.
        Frames(60);
        EXPECT_TRUE(ball->InHole() || ball->GotHole()) << "after " << strokes << " strokes:\n" << trail;
        return strokes;
    }

    Vector3 CupPosition() const { return FindObjectOfType<GolfHole>()->GetTransform()->Position(); }

    float PivotYaw() const { return _rig->GetTransform()->EulerAngles().y; }

    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<ScriptPlayer> _player;
    std::vector<InputEvent> _pending;
    TestHole::Built _hole;
    PlayerCamera* _rig = nullptr;
};

// With no camera marker in the scene there is no flight to wait for. Two frames must be enough,
// and the ready event must come once and not once per frame.
TEST_F(PlayerCameraTest, WithoutAnOpeningTheBallIsReadyToAimAtOnce) {
    Build();
    Frames(2);
    EXPECT_TRUE(PlayerCamera::IntroCameraFinished());
    EXPECT_EQ(LoggedEvents("aim_ready"), 1);
    EXPECT_NEAR(_rig->CameraObj->FieldOfView(), _rig->MaxFOV, 1e-3f);
    EXPECT_NEAR(_rig->CameraObj->GetTransform()->LocalPosition().Magnitude(), _rig->IdleHeight, 0.01f);
}

TEST_F(PlayerCameraTest, PullingBackFromTheBallLaunchesWithThePulledPowerAndCountsTheStroke) {
    Build();
    Frames(2);
    // Half of the full-power pull (0.55 of the ratio) gives a power of one half.
    DragBall(0.0f, -0.275f * H / 2.0f);
    EXPECT_EQ(LoggedEvents("launch"), 1);
    EXPECT_EQ(GameScene::CurrentScore(), 1);
    EXPECT_FALSE(_rig->IsAiming());
    // Half of the full pull is 148.5 pixels. The tolerance allows 0.47 to 0.53, which is why the
    // logged strength below may begin with 0.4 as well as 0.5.
    EXPECT_NEAR(_rig->LastPower(), 0.5f, 0.03f) << "the reference drifts a little toward the centre";
    const std::vector<std::string> lines = LoggedLines();
    bool found = false;
    for (const std::string& line : lines)
        found |=
            line.find("\"strength\":0.5") != std::string::npos || line.find("\"strength\":0.4") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(PlayerCameraTest, APressBesideTheBallOrbitsTheCameraInstead) {
    Build();
    Frames(2);
    const float yaw = PivotYaw();
    // Far enough to the side that the press misses the ball; where the press lands decides between
    // aiming and orbiting.
    const Vector2 at = BallOnScreen() + Vector2(300.0f, 0.0f);
    Mouse(InputEventType::MouseMove, at.x, at.y);
    Mouse(InputEventType::MouseButtonDown, at.x, at.y);
    Frame();
    EXPECT_TRUE(_rig->IsDraggingCamera());
    EXPECT_FALSE(_rig->IsAiming());
    for (int i = 1; i <= 5; ++i) {
        Mouse(InputEventType::MouseMove, at.x + 20.0f * static_cast<float>(i), at.y);
        Frame();
    }
    Mouse(InputEventType::MouseButtonUp, at.x + 100.0f, at.y);
    Frame();
    EXPECT_FALSE(_rig->IsDraggingCamera());
    // The opposite sense to aiming, where a drag to the right turns the rig to the left by
    // default.
    EXPECT_GT(Mathf::DeltaAngle(yaw, PivotYaw()), 1.0f) << "dragging right turns the rig";
    EXPECT_EQ(LoggedEvents("launch"), 0);
}

TEST_F(PlayerCameraTest, ALeftoverPullTooSmallOrInTheCancelZoneLaunchesNothing) {
    Build();
    Frames(2);
    // Two ways to give up a stroke. A 20 pixel pull is about 0.07 of full power, under the least
    // the rig accepts. Half the screen height reaches the cancel zone, and holding there for 20
    // frames, a third of a second at the input step, outlasts the grace period.
    struct Row {
        const char* What;
        float Dy;
        int Hold;  // frames held at the end before the release
    };
    // In the zone for longer than the quarter second of grace.
    for (const Row row : {Row{"too little power", -20.0f, 0}, Row{"the cancel zone", -H / 2.0f, 20}}) {
        // Both rows share one log, so the second row must add one cancel to the first row's, while
        // the launch count stays at zero throughout.
        const int before = LoggedEvents("aim_cancelled");
        DragBall(0.0f, row.Dy, 10, row.Hold);
        EXPECT_EQ(LoggedEvents("launch"), 0) << row.What;
        EXPECT_EQ(LoggedEvents("aim_cancelled"), before + 1) << row.What;
        EXPECT_FALSE(_rig->IsAiming()) << row.What;
    }
}

// Adds a bool parameter to the camera fixture, true when the aim direction setting is inverted.
class SidewaysAimTest : public PlayerCameraTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SidewaysAimTest, TurnsAgainstTheDragUnlessTheSettingInvertsIt) {
    const bool invert = GetParam();
    // Set before Build, so the rig has the chosen direction from its first frame. The fixture's
    // tear-down puts it back.
    GameData::SetInvertAimDir(invert);
    Build();
    Frames(2);
    const float yaw = PivotYaw();
    const Vector2 at = BallOnScreen();
    Mouse(InputEventType::MouseMove, at.x, at.y);
    Mouse(InputEventType::MouseButtonDown, at.x, at.y);
    Frame();
    ASSERT_TRUE(_rig->IsAiming());
    // The whole sideways move comes in one event, and the turn is read after a single frame: it
    // depends on where the pointer is and not on how it got there.
    Mouse(InputEventType::MouseMove, at.x + 0.25f * W, at.y);
    Frame();
    const float turned = Mathf::DeltaAngle(yaw, PivotYaw());
    // A quarter of the width is half the way to the edge: the curve's value at
    // 0.5 of 179 degrees.
    const float expected = _rig->Curves.AimAmountCurve.Evaluate(0.5f) * _rig->AimAmountAtEdges;
    EXPECT_NEAR(turned, invert ? expected : -expected, 0.5f);
    Mouse(InputEventType::MouseButtonUp, at.x + 0.25f * W, at.y);
    Frame();
    EXPECT_EQ(LoggedEvents("launch"), 0) << "no pull, no stroke";
}

// Runs the test once with the setting off and once with it on.
INSTANTIATE_TEST_SUITE_P(InvertAimDir, SidewaysAimTest, ::testing::Bool());

// The same pull that cancels above when held for 20 frames. Here the button goes up straight after
// the last step, within the grace time, so the stroke counts and nothing is logged as cancelled.
TEST_F(PlayerCameraTest, SlidingIntoTheCancelZoneJustBeforeTheReleaseLaunchesWithTheLastSafePull) {
    Build();
    Frames(2);
    DragBall(0.0f, -H / 2.0f, 10, 0);
    EXPECT_EQ(LoggedEvents("launch"), 1);
    EXPECT_EQ(LoggedEvents("aim_cancelled"), 0);
}

TEST_F(PlayerCameraTest, TheConfirmButtonTakesTheBallTheStickPullsAndTheButtonAgainShoots) {
    Build();
    Frames(2);
    // Press and release go into separate frames so that the first press is complete. The later
    // press must be a new key-down to count as the shot.
    _pending.push_back(InputEvent::Key(InputEventType::KeyDown, "space"));
    Frame();
    _pending.push_back(InputEvent::Key(InputEventType::KeyUp, "space"));
    Frame();
    ASSERT_TRUE(_rig->IsAiming()) << "wherever the pointer is";
    // Never released in this test, so the stick is still held back when the second press shoots.
    _pending.push_back(InputEvent::Key(InputEventType::KeyDown, "down"));
    Frames(40);
    EXPECT_EQ(LoggedEvents("launch"), 0);
    EXPECT_NEAR(_rig->LastPower(), 1.0f, 1e-4f) << "the stick held back gives full power";
    _pending.push_back(InputEvent::Key(InputEventType::KeyDown, "space"));
    Frame();
    EXPECT_EQ(LoggedEvents("launch"), 1);
    EXPECT_FALSE(_rig->IsAiming());
}

TEST_F(PlayerCameraTest, AStickNudgeOverTheBallLooksAroundAndNeverTakesTheBall) {
    Build();
    Frames(2);
    // The pointer is put on the ball, where a mouse press would start aiming, so the test shows
    // that stick movement alone does not.
    const Vector2 at = BallOnScreen();
    Mouse(InputEventType::MouseMove, at.x, at.y);
    Frame();
    _pending.push_back(InputEvent::Key(InputEventType::KeyDown, "right"));
    Frames(5);
    EXPECT_FALSE(_rig->IsAiming());
    EXPECT_TRUE(_rig->IsDraggingCamera());
    _pending.push_back(InputEvent::Key(InputEventType::KeyUp, "right"));
    // The camera drag is allowed some frames to end after the key is let go; the test does not
    // require it to stop at once.
    Frames(30);
    EXPECT_FALSE(_rig->IsDraggingCamera());
    EXPECT_EQ(LoggedEvents("launch"), 0);
}

TEST_F(PlayerCameraTest, ARiskyReleaseInTheCalmOfTheWobbleCountsAsPerfect) {
    // Marks the risky shot tutorial as seen before the rig exists, so that it plays no part in the
    // stroke.
    GameData::SetShownRiskyTutorial(true);
    Build();
    Frames(2);
    GameData& data = *GameScene::Instance()->GameData;
    // Into the risky band, held until the wobble has gone calm.
    const Vector2 at = BallOnScreen();
    Mouse(InputEventType::MouseMove, at.x, at.y);
    Mouse(InputEventType::MouseButtonDown, at.x, at.y);
    Frame();
    // Ten steps of 45 pixels reach 450, past the 297 of full power and short of the 540 used for
    // the cancel zone. The risky band lies between them.
    for (int i = 1; i <= 10; ++i) {
        Mouse(InputEventType::MouseMove, at.x, at.y - 45.0f * static_cast<float>(i));
        Frame();
    }
    ASSERT_TRUE(_rig->LastAimRisky());
    EXPECT_EQ(_rig->LastWobble(), 1.0f) << "steady before the first cycle";
    int frames = 0;
    // A lower wobble is calmer, so this waits for the first frame under the perfect threshold. The
    // limit of 720 frames turns a wobble that never calms into a failure and not an endless loop.
    while (_rig->LastWobble() >= AimMath::PERFECT_WOBBLE && frames < 60 * 12) {
        Frame();
        ++frames;
    }
    ASSERT_LT(frames, 60 * 12) << "the wobble goes calm within the wait and a cycle";
    EXPECT_GE(frames, 60 * 3) << "not before the steady wait of at least three seconds";
    // Released in the position already held, so the release adds no pull of its own and the stroke
    // is judged at the calm moment just found.
    Mouse(InputEventType::MouseButtonUp, at.x, at.y - 450.0f);
    Frame();
    EXPECT_EQ(LoggedEvents("launch"), 1);
    EXPECT_EQ(data.Stats.NumPowerShots, 1);
    EXPECT_EQ(data.Stats.NumPerfectShots, 1);
}

TEST_F(PlayerCameraTest, PinchingToHalfTheFingerDistanceDoublesTheIdleDistanceThenSpringsBack) {
    Build();
    Frames(2);
    _rig->IdleHeight = 20.0f;
    // One wheel unit is worth 3 units of distance, so 25 / 3 units bring 45 down to 20, a round
    // start for the pinch.
    _pending.push_back(InputEvent::Wheel(0.0f, 25.0f / 3.0f));  // from 45 to 20
    Frame();
    ASSERT_FLOAT_EQ(_rig->CurrentIdleHeight(), 20.0f);
    _pending.push_back(InputEvent::Touch(InputEventType::TouchDown, 11, 800.0f, 500.0f));
    _pending.push_back(InputEvent::Touch(InputEventType::TouchDown, 12, 1000.0f, 500.0f));
    Frame();
    // The fingers go from 200 pixels apart to 100. The distance scales by start over current
    // spacing: 20 * 200 / 100 = 40.
    _pending.push_back(InputEvent::Touch(InputEventType::TouchMove, 11, 850.0f, 500.0f));
    _pending.push_back(InputEvent::Touch(InputEventType::TouchMove, 12, 950.0f, 500.0f));
    Frame();
    EXPECT_NEAR(_rig->CurrentIdleHeight(), 40.0f, 1e-3f);
    // Now 20 pixels apart, which would ask for 20 * 200 / 20 = 200. The result stops at the limit
    // of 60 plus a stretch of 5.
    _pending.push_back(InputEvent::Touch(InputEventType::TouchMove, 11, 890.0f, 500.0f));
    _pending.push_back(InputEvent::Touch(InputEventType::TouchMove, 12, 910.0f, 500.0f));
    Frame();
    EXPECT_FLOAT_EQ(_rig->CurrentIdleHeight(), 65.0f) << "up to the largest idle distance and its stretch";
    _pending.push_back(InputEvent::Touch(InputEventType::TouchUp, 11, 890.0f, 500.0f));
    _pending.push_back(InputEvent::Touch(InputEventType::TouchUp, 12, 910.0f, 500.0f));
    // The stretch is only given back once the fingers are up, so the releases go in with the first
    // of these frames.
    Frames(62);
    EXPECT_FLOAT_EQ(_rig->CurrentIdleHeight(), 60.0f) << "back at the limit a second after the pinch";
}

TEST_F(PlayerCameraTest, TheWheelZoomsTheReadyViewAndSpringsBackFromTheStretch) {
    Build();
    Frames(2);
    _pending.push_back(InputEvent::Wheel(0.0f, 1.0f));
    Frame();
    EXPECT_FLOAT_EQ(_rig->CurrentIdleHeight(), 42.0f);
    // From 42 this asks for 42 + 30 = 72, again cut to 65. The two checks that follow show a
    // gradual return: still above 60 after 30 frames, exactly 60 after 65.
    _pending.push_back(InputEvent::Wheel(0.0f, -10.0f));
    Frame();
    EXPECT_FLOAT_EQ(_rig->CurrentIdleHeight(), 65.0f) << "up to the largest idle distance and its stretch";
    Frames(30);
    EXPECT_GT(_rig->CurrentIdleHeight(), 60.0f);
    Frames(35);
    EXPECT_FLOAT_EQ(_rig->CurrentIdleHeight(), 60.0f) << "back at the limit after a second";
}

TEST_F(PlayerCameraTest, AnIdleHeightBelowTheNearLimitEasesOutToItWithoutDivingAtTheBall) {
    Build();
    // Changed before the rig's first frame, so the view starts at 10, nearer than the limit
    // allows. The smallest distance over the next frames shows that the camera only moves outward
    // from there.
    _rig->IdleHeight = 10.0f;
    Frames(2);
    float closest = 1e9f;
    for (int i = 0; i < 90; ++i) {
        Frame();
        closest = std::min(closest, _rig->CameraObj->GetTransform()->LocalPosition().Magnitude());
    }
    EXPECT_GE(closest, 10.0f - 0.01f);
    EXPECT_FLOAT_EQ(_rig->CurrentIdleHeight(), _rig->NearHeight);
}

TEST_F(PlayerCameraTest, WithoutTheFirstPlayTutorialsAPressOnTheBallDoesNothing) {
    Build(false);
    Frames(2);
    // About two thirds of full power, so it would launch if the ball could be taken. The missing
    // launch is therefore due to the tutorial and not to a weak pull.
    DragBall(0.0f, -200.0f);
    EXPECT_EQ(LoggedEvents("launch"), 0);
    EXPECT_FALSE(_rig->PassedLookFlagTutorial());
}

TEST_F(PlayerCameraTest, AHoleWithoutAMainHoleDoesNotLockTheFirstPlayTutorial) {
    Build(false);
    // Removed before the rig has run a frame, so it never sees a cup. The step that asks the
    // player to look at the flag has no target and must still be passable.
    Object::DestroyImmediate(_hole.Cup->GetGameObject());
    // Start the rig afresh over the island without a cup.
    Frames(2);
    // 300 pixels above the ball, so the presses orbit the camera and do not touch the ball.
    const Vector2 beside = BallOnScreen() + Vector2(0.0f, 300.0f);
    // Look up and down, then around, then "at the flag": each drag passes one
    // step.
    for (int step = 0; step < 3; ++step) {
        Mouse(InputEventType::MouseMove, beside.x, beside.y);
        Mouse(InputEventType::MouseButtonDown, beside.x, beside.y);
        Frame();
        for (int i = 1; i <= 20; ++i) {
            Mouse(InputEventType::MouseMove, beside.x + 15.0f * static_cast<float>(i),
                  beside.y + 10.0f * static_cast<float>(i % 5));
            Frame();
        }
        Mouse(InputEventType::MouseButtonUp, beside.x, beside.y);
        Frames(30);
    }
    Frames(200);  // the first prompt comes after a few seconds; drag again once it
                  // did
    for (int step = 0; step < 3; ++step) {
        Mouse(InputEventType::MouseMove, beside.x, beside.y);
        Mouse(InputEventType::MouseButtonDown, beside.x, beside.y);
        Frame();
        // These drags move along both axes, 300 pixels each in all, so every one of them counts as
        // looking up or down as well as around.
        for (int i = 1; i <= 20; ++i) {
            Mouse(InputEventType::MouseMove, beside.x + 15.0f * static_cast<float>(i),
                  beside.y - 15.0f * static_cast<float>(i));
            Frame();
        }
        Mouse(InputEventType::MouseButtonUp, beside.x, beside.y);
        Frames(30);
    }
    EXPECT_TRUE(_rig->PassedLookFlagTutorial());
}

TEST_F(PlayerCameraTest, AnOpeningPathThatCannotEndIsSkipped) {
    {
        AwakeBatch batch;
        GameObject* marker = GameObject::Create("Intro");
        marker->AddComponent<CameraTarget>();
        auto* spline = marker->AddComponent<SplineController>();
        spline->AutoStart = false;
        // A looping flight has no end to wait for. Were it started, the opening would never hand
        // over to aiming, so the rig must refuse it and carry on as if there were none.
        spline->WrapMode = eWrapMode::LOOP;
        GameObject* nodes = GameObject::Create("Nodes");
        GameObject::Create("A", nodes->GetTransform())->GetTransform()->SetPosition(Vector3(0, 10, 0));
        GameObject::Create("B", nodes->GetTransform())->GetTransform()->SetPosition(Vector3(5, 10, 0));
        spline->SplineRoot = nodes;
    }
    // Created before Build, so it catches whatever the rig logs from its first frame on.
    LogCapture capture;
    Build();
    Frames(200);
    EXPECT_TRUE(capture.Contains("cannot be flown"));
    EXPECT_FALSE(_rig->InCameraSpline());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(PlayerCamera::IntroCameraFinished());
}

TEST_F(PlayerCameraTest, AnOpeningPathHoldsGameTimeForHalfASecondAndEndsAtTheBall) {
    {
        AwakeBatch batch;
        GameObject* marker = GameObject::Create("Intro");
        marker->AddComponent<CameraTarget>();
        auto* spline = marker->AddComponent<SplineController>();
        spline->AutoStart = false;
        // Without closing, the flight ends at B and does not return to A. Its two seconds follow
        // the half second in which game time stands still.
        spline->AutoClose = false;
        spline->Duration = 2.0f;
        GameObject* nodes = GameObject::Create("Nodes");
        GameObject::Create("A", nodes->GetTransform())->GetTransform()->SetPosition(Vector3(-10, 20, -10));
        GameObject::Create("B", nodes->GetTransform())->GetTransform()->SetPosition(Vector3(0, 25, -20));
        spline->SplineRoot = nodes;
    }
    Build();
    Frame();
    EXPECT_TRUE(_rig->InCameraSpline());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // 40 frames are about 0.67 seconds at the input step, past the hold. The 150 after them add
    // 2.5 seconds, enough for the rest of the flight.
    Frames(40);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "time runs again after half a second";
    Frames(150);
    EXPECT_FALSE(_rig->InCameraSpline());
    EXPECT_TRUE(PlayerCamera::IntroCameraFinished());
    EXPECT_EQ(LoggedEvents("aim_ready"), 1);
}

// Plays the island from the tee into the cup through the script commands:
// before each stroke the player turns toward the cup with the sideways drag and
// pulls for the distance.
TEST_F(PlayerCameraTest, AScriptPlaysTheTestHoleFromTheTeeIntoTheCup) {
    Build();
    ScriptCommandTable table;
    // Shared with the registered commands, which need the fixture's log path: the script's wait
    // for aim_ready depends on events the game logs there.
    auto state = std::make_shared<BallScriptCommands::State>();
    state->EventLogPath = _logPath;
    BallScriptCommands::Register(table, state);

    const int strokes = PlayToTheCup(table);
    EXPECT_EQ(GameScene::CurrentScore(), strokes);
    EXPECT_EQ(LoggedEvents("launch"), strokes);
    // More than one stroke means the rig gave the ball back for aiming after a launch, so the
    // whole cycle has been played and not just its first half.
    EXPECT_GE(strokes, 2);
}

// The practice hole's scene file with the camera rig template dropped in, as
// `--scene TestHole` plays it once the rig is part of the scene.
class PlayerCameraSceneTest : public PlayerCameraTest {
protected:
    // Returns void because the fatal assertions inside only leave this function. The caller must
    // wrap it in ASSERT_NO_FATAL_FAILURE, or the test would go on with a null rig.
    void BuildFromScene() {
        GameData::SetShownAimTutorial(true);
        RegisterFoundationTypes();
        RegisterPhysicsTypes();
        // Set before the scene is loaded, so that the terrain builds itself when it starts. The
        // rig is added only after the build is done and the ball has had a few frames on the
        // ground.
        Terrain::BuildOnStart = true;
        Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
        SceneManager::SetSceneSource([](const std::string& name, Scene& scene) { return LoadJsonScene(name, scene); });
        SceneManager::LoadScene("TestHole");
        RunFrame();
        Terrain* terrain = FindObjectOfType<Terrain>();
        ASSERT_NE(terrain, nullptr);
        ASSERT_GT(RunUntil([&] { return terrain->IsBuilt(); }, 600), 0);
        RunFrames(10);
        // Opened just before the rig is created, so the message about the missing ball must come
        // from this rig.
        LogCapture capture;
        GameObject* rig = Instantiate("../data/camera/PlayerCameraRig.json");
        ASSERT_NE(rig, nullptr);
        _rig = rig->GetComponent<PlayerCamera>();
        ASSERT_NE(_rig, nullptr);
        Frame();
        EXPECT_TRUE(capture.Contains("no Ball set; using the scene's ball"));
        ASSERT_TRUE(_rig->Ball);
        ASSERT_TRUE(_rig->CameraObj);
    }
};

TEST_F(PlayerCameraSceneTest, AScriptPlaysTheTestHoleSceneFromTheTeeIntoTheCup) {
    ASSERT_NO_FATAL_FAILURE(BuildFromScene());
    ScriptCommandTable table;
    auto state = std::make_shared<BallScriptCommands::State>();
    state->EventLogPath = _logPath;
    BallScriptCommands::Register(table, state);
    const int strokes = PlayToTheCup(table);
    EXPECT_EQ(GameScene::CurrentScore(), strokes);
    EXPECT_EQ(LoggedEvents("launch"), strokes);
    // Each stroke needs the ball to be ready first, so there are at least as many ready events as
    // strokes; one more may follow the last.
    EXPECT_GE(LoggedEvents("aim_ready"), strokes);
}

// A hole as the course builder generates it into the staged assets, played headless from its
// opening flight: once the flight is over the camera must look at the ball and the cup from its
// idle distance, and keep doing so while the ball waits at the tee.
class GeneratedHoleCameraTest : public balltest::BallTest {
protected:
    // Reads the staged assets of the build directory, where the generated holes are, and not the
    // source tree. The localisation check is fatal: when it fails the test body is not run, so
    // missing assets show up as this message.
    void SetUp() override {
        BallTest::SetUp();
        RegisterFoundationTypes();
        RegisterPhysicsTypes();
        RegisterEnvironmentTypes();
        RegisterContentTypes();
        RegisterCameraTypes();
        PlayerCamera::ResetStatics();
        GameData::SetShownAimTutorial(true);
        Screen::SetSize(W, H);
        Terrain::BuildOnStart = true;
        Application::SetAssetsDir(std::string(QV_BINARY_DIR) + "/assets");
        SceneManager::SetSceneSource([](const std::string& name, Scene& scene) { return LoadJsonScene(name, scene); });
        ASSERT_TRUE(Localisation::LoadFile()) << "no staged assets: build the stage_assets target first";
        InstallSounds({"AMB_England_Rain", "SFX_Windmill_Creak", "SFX_Windmill_Loop", "SFX_Flag_Windy", "UI_BallReady"});
    }
    // Static state set above is undone here, so tests that run later in the same process start
    // without the tutorial flag, the texts and the screen size of this one.
    void TearDown() override {
        PlayerCamera::ResetStatics();
        Localisation::Reset();
        BallTest::TearDown();
        Screen::SetSize(1280, 720);
        GameData::SetShownAimTutorial(false);
    }

    // Where `world` lands on the screen and how far it is in front of the camera.
    static Vector3 OnScreen(PlayerCamera* rig, Vector3 world) { return rig->CameraObj->WorldToScreenPoint(world); }
};

TEST_F(GeneratedHoleCameraTest, AfterTheOpeningFlightTheCameraFramesTheBallAndTheCup) {
    SceneManager::LoadScene("Course1_Hole1");
    RunFrame();
    PlayerCamera* rig = FindObjectOfType<PlayerCamera>();
    ASSERT_NE(rig, nullptr) << "no camera rig: was the hole generated into the staged assets?";
    ASSERT_TRUE(rig->CameraObj);
    ASSERT_TRUE(rig->Ball);
    // Waiting for the flight to begin has to come first. Otherwise the next wait would succeed at
    // once on a rig that had not started flying yet.
    ASSERT_GT(RunUntil([&] { return rig->InCameraSpline(); }, 60), 0) << "the hole opens with its camera flight";
    ASSERT_GT(RunUntil([&] { return !rig->InCameraSpline(); }, 1200), 0) << "the opening flight ends";
    EXPECT_TRUE(PlayerCamera::IntroCameraFinished());
    const Vector3 cup = FindObjectOfType<GolfHole>()->GetTransform()->Position();

    // Right after the flight and for fifteen seconds of waiting at the tee.
    for (int check = 0; check < 6; ++check) {
        // The first check runs right after the flight; the other five follow at 150 frames each,
        // which catches a camera that drifts away while nothing happens.
        if (check > 0) RunFrames(150);
        SCOPED_TRACE("check " + std::to_string(check));
        const Vector3 ballPos = rig->Ball->GetTransform()->Position();
        const Vector3 eye = rig->CameraObj->GetTransform()->Position();
        const float distance = (eye - ballPos).Magnitude();
        EXPECT_GE(distance, rig->NearHeight - rig->IdleHeightStretchBuffer - 1.0f);
        EXPECT_LE(distance, rig->MaxIdleHeight + rig->IdleHeightStretchBuffer + 1.0f);
        const Vector3 ball = OnScreen(rig, ballPos);
        // Depth is checked along with x and y, because a point behind the camera can still project
        // to coordinates inside the screen.
        EXPECT_GT(ball.z, 0.0f) << "the ball is in front of the camera";
        // The look target is the ball: it stays near the middle of the picture.
        EXPECT_NEAR(ball.x, W / 2.0f, W * 0.2f);
        // A fifth of the size to either side of the middle: x from 576 to 1344 and y from 324 to
        // 756.
        EXPECT_NEAR(ball.y, H / 2.0f, H * 0.2f);
        const Vector3 flag = OnScreen(rig, cup);
        EXPECT_GT(flag.z, 0.0f) << "the cup is in front of the camera";
        EXPECT_GT(flag.x, 0.0f);
        EXPECT_LT(flag.x, static_cast<float>(W));
        EXPECT_GT(flag.y, 0.0f);
        EXPECT_LT(flag.y, static_cast<float>(H));
    }
}

}  // namespace
}  // namespace qv
