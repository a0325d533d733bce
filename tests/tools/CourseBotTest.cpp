#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "ballplay/PlayerCamera.h"
#include "ballplay/TrajectoryPrediction.h"
#include "gameflow/GameData.h"
#include "gameflow/GameScene.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SettingsStore.h"
#include "tests/tools/HoleSceneTest.h"
#include "tools/coursebuilder/HoleLayout.h"
#include "world/Terrain.h"

namespace qv {
namespace {

constexpr int W = 1280;
constexpr int H = 720;
// How far from a course's par the bot may finish its nine holes, and over a hole's par each hole.
constexpr int COURSE_SLACK = 5;
constexpr int HOLE_SLACK = 3;

// A bot that plays whole courses the way a player does, through the pointer and what the aim shows.
// Before each stroke it lays a fan of headings and powers round the line to the cup and asks the
// camera's trajectory prediction where each would land (or where a putt's line ends). It judges each
// landing by where it expects the ball to stop, from what it has seen balls roll on that ground, and
// by how many strokes the hole's map says are left from there, a few spots round it standing for the
// scatter. It leaves out landings the ball itself would not reach (the arc follows the ball's centre)
// and strokes that already failed from the same spot. Then it plays the best one with the mouse: it
// turns the view, presses on the ball and steers the pointer until the aim shows that heading and
// power, a little off as a hand is, and lets go. Everything is seeded.
class CourseBotTest : public holetest::HoleSceneTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HoleSceneTest::SetUp();
        SetSettingsStore(std::make_unique<MemorySettingsStore>());
        GameData::SetShownAimTutorial(true);
        PlayerCamera::ResetStatics();
        Random::InitState(1000 + GetParam());
        Screen::SetSize(W, H);
        Screen::SetDpi(0.0f);
        _input = std::make_unique<InputSystem>(InputBindings::Load(std::string(QV_SOURCE_DIR) + "/assets/input.json"));
        _input->SetScreen(W, H, 0.0f);
        Input::SetCurrent(_input.get());
    }
    void TearDown() override {
        PlayerCamera::ResetStatics();
        HoleSceneTest::TearDown();
        Input::SetCurrent(nullptr);
        _input.reset();
        Screen::SetSize(1280, 720);
    }

    void Frame() {
        _input->BeginFrame(1.0f / 60.0f);
        for (const InputEvent& e : _pending) _input->HandleEvent(e);
        _pending.clear();
        _input->Update();
        RunFrame();
    }
    // Frames until `done` holds (counted), or -1 after `limit`.
    int Play(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }
    void Mouse(InputEventType type, float x, float y) { _pending.push_back(InputEvent::Mouse(type, 0, x, y)); }

    // --- the hole's map: strokes to go from each cell ---

    // Roughly the strokes a player needs from each cell to the cup's: along the ground between cells
    // of one level, down any terrace, up one level with a lofted shot (two), and over a gap or water
    // of up to three cells (its length and one).
    void MapHole(const std::string& scene) {
        const std::string file =
            std::string(QV_SOURCE_DIR) + "/tools/coursebuilder/layouts/" + scene.substr(0, scene.find('_')) + ".txt";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        _layout = coursebuilder::HoleLayout();
        for (const coursebuilder::HoleLayout& hole : coursebuilder::ParseCourseFile(text.str(), file))
            if (hole.Scene == scene) _layout = hole;
        ASSERT_EQ(_layout.Scene, scene);
        ASSERT_TRUE(_layout.Cup.has_value());
        const coursebuilder::HoleLayout& h = _layout;
        const auto level = [&](int x, int z) {
            const char m = h.HeightAt(x, z);
            return m >= '0' && m <= '9' ? 2 * (m - '0') : -1;
        };
        const auto cost = [&](int ax, int az, int bx, int bz, int gap) {
            if (!Playable(ax, az) || !Playable(bx, bz)) return -1;
            const int la = level(ax, az);
            const int lb = level(bx, bz);
            if (la < 0 || lb < 0) return gap == 0 ? 1 : -1;
            if (lb <= la) return gap + 1;
            if (lb <= la + 2) return gap + 2;
            return -1;
        };
        _distance.assign(static_cast<size_t>(h.Width() * h.Depth()), UNREACHABLE);
        std::deque<std::pair<int, int>> queue;
        _distance[Index(h.Cup->X, h.Cup->Z)] = 0;
        queue.emplace_back(h.Cup->X, h.Cup->Z);
        // Small costs on a small grid: relaxing until nothing changes is plenty.
        while (!queue.empty()) {
            const auto [bx, bz] = queue.front();
            queue.pop_front();
            const int db = _distance[Index(bx, bz)];
            for (const auto& [dx, dz] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                for (int gap = 0; gap <= 3; ++gap) {
                    const int ax = bx + dx * (gap + 1);
                    const int az = bz + dz * (gap + 1);
                    bool over = true;
                    for (int g = 1; g <= gap; ++g) over = over && !Playable(bx + dx * g, bz + dz * g);
                    if (!over || !h.InGrid(ax, az)) continue;
                    const int c = cost(ax, az, bx, bz, gap);
                    if (c < 0) continue;
                    int& da = _distance[Index(ax, az)];
                    if (db + c < da) {
                        da = db + c;
                        queue.emplace_back(ax, az);
                    }
                }
            }
        }
    }
    size_t Index(int x, int z) const { return static_cast<size_t>(z * _layout.Width() + x); }
    bool Playable(int x, int z) const {
        if (!_layout.InGrid(x, z)) return false;
        const char tile = _layout.TileAt(x, z);
        if (tile == '.' || tile == 'W' || tile == 'X') return false;
        for (const coursebuilder::OutOfBoundsArea& area : _layout.OutOfBounds)
            if (x >= area.X0 && x <= area.X1 && z >= area.Z0 && z <= area.Z1) return false;
        return true;
    }
    // Lower is better: three per stroke still to go and the distance to the cup.
    float Score(Vector3 p) const {
        const int x = static_cast<int>(std::floor(p.x));
        const int z = static_cast<int>(std::floor(p.z));
        if (!Playable(x, z)) return LOST;
        const int d = _distance[Index(x, z)];
        if (d >= UNREACHABLE) return LOST;
        const float flat = std::hypot(p.x - _cup.x, p.z - _cup.z);
        return static_cast<float>(d) * 3.0f + flat;
    }

    // --- a stroke ---

    struct Aim {
        float Yaw = 0.0f;  // degrees, 0 up the grid (+z), 90 to the right (+x)
        float Power = 0.0f;
        float Predicted = 0.0f;
    };
    static Vector3 Heading(float yaw) {
        return Vector3(std::sin(yaw * Mathf::Deg2Rad), 0.0f, std::cos(yaw * Mathf::Deg2Rad));
    }

    // Where the aim's prediction puts a stroke: the landing of a shot, the end of a putt's line.
    struct Outlook {
        bool Shown = false;
        bool Putt = false;
        Vector3 Impact;
        Vector3 Velocity;
        float StrengthRatio = 0.0f;
    };
    Outlook Predict(const Aim& aim) const {
        const PlayerCamera::AimedShot shot = _camera->ShotFor(aim.Power, Heading(aim.Yaw));
        const Vector3 from = _ball->GetTransform()->Position();
        Outlook outlook;
        outlook.Putt = shot.Putt;
        Vector3 focus;
        const Vector3 v = shot.Direction * shot.Strength * shot.ArcRatio;
        if (shot.Putt) {
            outlook.Shown = _camera->PredictPutt(from, v, shot.StrengthRatio, shot.PuttFriction, outlook.Impact, focus);
        } else {
            outlook.Shown = _camera->UpdateTrajectory(from, v * 1.05f, shot.StrengthRatio, 0.0f, outlook.Impact, focus, false);
            outlook.Velocity = v * 1.05f;
            outlook.StrengthRatio = shot.StrengthRatio;
        }
        return outlook;
    }

    // The drawn arc follows the ball's centre; a player also judges whether the ball itself would clip
    // a ramp, a wall or a windmill on the way: the same flight, cast as wide as the ball against
    // everything solid, lands where the arc does.
    bool Clears(Vector3 from, const Outlook& outlook) const {
        if (outlook.Putt) return true;
        const std::uint32_t mask =
            LayerMask::GetMask({"Default", "Floor", "OutOfBounds", "Water", "ReflectOnly", "EditorOnly"});
        const Collider* own = _ball->Collider.Get();
        const auto cast = [mask, own](Vector3 origin, Vector3 direction, float distance, Vector3& point) {
            RaycastHit hit;
            if (!Physics::SphereCast(origin, 0.09f, direction, hit, distance, mask, QueryTriggerInteraction::Ignore, own))
                return false;
            point = hit.Point;
            return true;
        };
        const TrajectoryPrediction::Shot wide = _camera->PredictFlight(from, outlook.Velocity, outlook.StrengthRatio, false, cast);
        return wide.Hit && (wide.Impact - outlook.Impact).Magnitude() < 0.6f;
    }

    // Where the bot expects the ball to stop: past the landing by what it has seen balls roll on that
    // ground, or along a putt's line by what it has seen putts do against their line.
    Vector3 ExpectedRest(Vector3 from, const Outlook& outlook) const {
        Vector3 run = outlook.Impact - from;
        run.y = 0.0f;
        if (outlook.Putt) return from + run * _puttLength;
        const char ground = TileUnder(outlook.Impact);
        return outlook.Impact + run * RollFor(ground);
    }
    char TileUnder(Vector3 p) const {
        const int x = static_cast<int>(std::floor(p.x));
        const int z = static_cast<int>(std::floor(p.z));
        return _layout.InGrid(x, z) ? _layout.TileAt(x, z) : '.';
    }
    float RollFor(char ground) const {
        for (const auto& [tile, roll] : _roll)
            if (tile == ground) return roll;
        return 0.3f;
    }
    // After a stroke: how far the ball went past its landing (or along its putt line), folded into what
    // the bot expects next time.
    void Learn(Vector3 from, const Outlook& outlook, Vector3 rest) {
        Vector3 run = outlook.Impact - from;
        run.y = 0.0f;
        const float length = run.Magnitude();
        if (length < 0.5f) return;
        const Vector3 along = run / length;
        Vector3 moved = rest - from;
        moved.y = 0.0f;
        if (outlook.Putt) {
            _puttLength = Mathf::Clamp(0.5f * _puttLength + 0.5f * Vector3::Dot(moved, along) / length, 0.3f, 3.0f);
            return;
        }
        const float roll = Mathf::Clamp((Vector3::Dot(moved, along) - length) / length, 0.0f, 2.0f);
        const char ground = TileUnder(outlook.Impact);
        for (auto& [tile, seen] : _roll)
            if (tile == ground) {
                seen = 0.5f * seen + 0.5f * roll;
                return;
            }
        _roll.emplace_back(ground, 0.5f * 0.3f + 0.5f * roll);
    }

    // Judges an expected rest the way a careful player does: a few spots round it for the scatter, the
    // worst of them weighing as much as all of them, a lost ball costing more than any spot on the island.
    float Judge(Vector3 from, Vector3 rest) const {
        Vector3 run = rest - from;
        run.y = 0.0f;
        const float length = run.Magnitude();
        const Vector3 along = length > 0.0f ? run / length : Vector3(0.0f, 0.0f, 1.0f);
        const Vector3 side(along.z, 0.0f, -along.x);
        const float spread = 0.08f * length + 0.15f;
        float total = 0.0f;
        float worst = 0.0f;
        for (const Vector3 offset : {Vector3::Zero(), along * spread, along * -spread, side * spread, side * -spread}) {
            const float score = Score(rest + offset);
            total += score >= LOST ? 40.0f : score;
            worst = std::max(worst, score >= LOST ? 40.0f : score);
        }
        return 0.5f * (total / 5.0f + worst);
    }

    // A stroke like one that was lost from the same spot is not played again.
    bool Failed(Vector3 from, const Aim& aim) const {
        for (const auto& [spot, lost] : _lost)
            if ((spot - from).Magnitude() < 0.3f && std::abs(Mathf::DeltaAngle(aim.Yaw, lost.Yaw)) < 4.0f &&
                std::abs(aim.Power - lost.Power) < 0.08f)
                return true;
        return false;
    }

    Aim Plan(Outlook& outlook) {
        const Vector3 from = _ball->GetTransform()->Position();
        const float toCup = std::atan2(_cup.x - from.x, _cup.z - from.z) * Mathf::Rad2Deg;
        const bool putt = _camera->ShotFor(0.5f, Heading(toCup)).Putt;
        const int turns = putt ? 30 : 60;
        const float step = putt ? 0.5f : 1.5f;
        Aim best;
        best.Predicted = 2.0f * LOST;
        for (int i = -turns; i <= turns; ++i) {
            for (int p = putt ? 8 : 14; p <= 96; p += 2) {
                Aim aim{toCup + step * static_cast<float>(i), static_cast<float>(p) / 100.0f};
                const Outlook seen = Predict(aim);
                if (!seen.Shown || (!seen.Putt && Score(seen.Impact) >= LOST) || Failed(from, aim)) continue;
                aim.Predicted = Judge(from, ExpectedRest(from, seen));
                if (aim.Predicted < best.Predicted && Clears(from, seen)) {
                    best = aim;
                    outlook = seen;
                }
            }
        }
        return best;
    }

    float CameraYaw() const {
        const Vector3 forward = _camera->CameraObj->GetTransform()->Forward();
        return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    }

    // Turns the view toward a heading by dragging on the sky above the ball, as a player looks round
    // before taking hold of the ball.
    void Orbit(float yaw) {
        if (std::abs(Mathf::DeltaAngle(CameraYaw(), yaw)) < 8.0f) return;
        const Vector3 s = _camera->CameraObj->WorldToScreenPoint(_ball->GetTransform()->Position());
        float x = W * 0.5f;
        const float y = std::min(H - 10.0f, s.y + 250.0f);
        Mouse(InputEventType::MouseMove, x, y);
        Mouse(InputEventType::MouseButtonDown, x, y);
        Frame();
        for (int frame = 0; frame < 600 && std::abs(Mathf::DeltaAngle(CameraYaw(), yaw)) > 4.0f; ++frame) {
            x += Mathf::Clamp(Mathf::DeltaAngle(CameraYaw(), yaw) * 0.5f, -12.0f, 12.0f);
            // Back to the middle, as a finger lifts and lands again, before the edge of the screen.
            if (x < W * 0.1f || x > W * 0.9f) {
                Mouse(InputEventType::MouseButtonUp, x, y);
                Frames(20);
                x = W * 0.5f;
                Mouse(InputEventType::MouseMove, x, y);
                Mouse(InputEventType::MouseButtonDown, x, y);
            } else {
                Mouse(InputEventType::MouseMove, x, y);
            }
            Frame();
        }
        Mouse(InputEventType::MouseButtonUp, x, y);
        Frames(40);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Press on the ball and steer the pointer until the aim shows the heading and power, then let go.
    // False when the aim never took hold or never settled.
    bool Stroke(const Aim& aim) {
        Orbit(aim.Yaw);
        const Vector3 s = _camera->CameraObj->WorldToScreenPoint(_ball->GetTransform()->Position());
        float x = s.x;
        float y = s.y;
        Mouse(InputEventType::MouseMove, x, y);
        Mouse(InputEventType::MouseButtonDown, x, y);
        Frame();
        if (!_camera->IsAiming()) return false;
        int settled = 0;
        for (int frame = 0; frame < 900 && settled < 4; ++frame) {
            const float yawError = Mathf::DeltaAngle(CameraYaw(), aim.Yaw);
            const float powerError = aim.Power - _camera->LastPower();
            // Right turns the aim left; down pulls harder.
            x = Mathf::Clamp(x - Mathf::Clamp(yawError * 3.0f, -20.0f, 20.0f), W * 0.07f, W * 0.93f);
            y = Mathf::Clamp(y - Mathf::Clamp(powerError * 150.0f, -20.0f, 20.0f), 2.0f, H - 2.0f);
            settled = std::abs(yawError) < 0.2f && std::abs(powerError) < 0.004f ? settled + 1 : 0;
            Mouse(InputEventType::MouseMove, x, y);
            Frame();
        }
        Mouse(InputEventType::MouseButtonUp, x, y);
        Frame();
        return settled >= 4;
    }

    // Plays the hole in the loaded scene; the strokes taken, or par + slack + 1 when it was not holed.
    int PlayHole(const std::string& scene, int par) {
        Terrain* terrain = FindObjectOfType<Terrain>();
        EXPECT_NE(terrain, nullptr);
        if (terrain == nullptr || Play([&] { return terrain->IsBuilt(); }, 600) < 0) return par + HOLE_SLACK + 1;
        _ball = FindObjectOfType<GolfBall>();
        _camera = FindObjectOfType<PlayerCamera>();
        GolfHole* cup = FindObjectOfType<GolfHole>();
        EXPECT_TRUE(_ball && _camera && cup);
        if (!_ball || !_camera || !cup) return par + HOLE_SLACK + 1;
        _cup = cup->GetTransform()->Position();
        MapHole(scene);
        if (HasFatalFailure()) return par + HOLE_SLACK + 1;
        EXPECT_GT(Play([&] { return PlayerCamera::IntroCameraFinished() && _ball->CanAim(); }, 1800), 0)
            << "the opening fly-over ends and the ball is ready";

        int strokes = 0;
        while (!_ball->GotHole() && strokes < par + HOLE_SLACK) {
            Play([&] { return _ball->CanAim() && !_camera->IsAiming(); }, 600);
            Frame();
            const Vector3 from = _ball->GetTransform()->Position();
            Outlook outlook;
            Aim aim = Plan(outlook);
            // A good player's hand, not a machine's: the heading and the pull are a little off.
            aim.Yaw += Wobble(1.5f);
            aim.Power = Mathf::Clamp(aim.Power * (1.0f + Wobble(0.04f)), 0.12f, 0.98f);
            const bool steered = Stroke(aim);
            EXPECT_TRUE(steered) << scene << ": the aim settles on heading " << aim.Yaw << " and power " << aim.Power;
            if (Play([&] { return !_ball->CanAim(); }, 10) < 0) {
                ADD_FAILURE() << scene << ": the release launched nothing";
                return par + HOLE_SLACK + 1;
            }
            ++strokes;
            bool lost = false;
            Vector3 lostAt;
            Play([&] {
                if (!lost && _ball->IsOutOfBounds()) {
                    lost = true;
                    lostAt = _ball->GetTransform()->Position();
                }
                return _ball->GotHole() || _ball->CanAim();
            }, 2400);
            const Vector3 at = _ball->GetTransform()->Position();
            // A stroke that lost the ball or got no nearer (a windmill in the way, a slope that brings it
            // back) is not tried again from there.
            if (lost || (!_ball->GotHole() && Score(at) >= Score(from) - 0.5f)) _lost.emplace_back(from, aim);
            if (!_ball->GotHole()) Learn(from, outlook, lost ? lostAt : at);
            std::printf("  %s stroke %d: yaw %.1f power %.2f, expected %.2f, now %.2f (%.1f, %.1f)\n", scene.c_str(), strokes,
                        aim.Yaw, aim.Power, aim.Predicted, _ball->GotHole() ? HOLED : Score(at), at.x, at.z);
        }
        return _ball->GotHole() ? strokes : par + HOLE_SLACK + 1;
    }

    // Roughly normal, with this spread, from the bot's own seeded generator.
    float Wobble(float spread) {
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        return (unit(_hand) + unit(_hand) + unit(_hand)) * spread;
    }

    static constexpr int UNREACHABLE = 1 << 20;
    static constexpr float LOST = 1e6f;
    static constexpr float HOLED = -1.0f;

    std::unique_ptr<InputSystem> _input;
    std::vector<InputEvent> _pending;
    coursebuilder::HoleLayout _layout;
    std::vector<int> _distance;
    // What the bot has seen: the roll past the landing per kind of ground, as a share of the carry, and
    // how far putts run against their drawn line.
    std::vector<std::pair<char, float>> _roll;
    float _puttLength = 1.0f;
    std::vector<std::pair<Vector3, Aim>> _lost;
    std::mt19937 _hand{20261230u};
    GolfBall* _ball = nullptr;
    PlayerCamera* _camera = nullptr;
    Vector3 _cup;
};

TEST_P(CourseBotTest, ABotPlaysEveryHoleNearItsPar) {
    int total = 0;
    int parTotal = 0;
    for (const std::string& scene : holetest::CourseHoleScenes(GetParam())) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        Frame();
        ASSERT_TRUE(GameScene::CurrentHole) << scene << " is in the catalogue";
        const int par = GameScene::CurrentHole->Par;
        const int strokes = PlayHole(scene, par);
        std::printf("%s: par %d, holed in %d\n", scene.c_str(), par, strokes);
        EXPECT_LE(strokes, par + HOLE_SLACK) << scene;
        // The secret hole is not on the score sheet.
        if (scene.find("_Secret") != std::string::npos) continue;
        total += strokes;
        parTotal += par;
    }
    std::printf("Course%d: par %d, played in %d\n", GetParam(), parTotal, total);
    // Pars that a good player makes: neither far above nor far below what the bot needs.
    EXPECT_LE(total, parTotal + COURSE_SLACK);
    EXPECT_GE(total, parTotal - COURSE_SLACK);
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseBotTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Course" + std::to_string(info.param); });

}  // namespace
}  // namespace qv
