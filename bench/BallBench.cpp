#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>

#include "ballplay/BallPlayTypes.h"
#include "ballplay/GolfBall.h"
#include "ballplay/TestHole.h"
#include "foundation/GameLayers.h"
#include "foundation/TimeHelper.h"
#include "gameflow/EventLog.h"
#include "gameflow/GameFlowHooks.h"
#include "gameflow/GameScene.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "world/Terrain.h"
#include "world/WorldTypes.h"

namespace {

using namespace qv;

// 1,000 seeded strokes on the practice island, headless, at 60 frames a second with the physics at
// its 50 Hz. Each stroke starts from the tee towards the green with a random aim and power and runs
// until the ball rests, is lost and back at the tee, or drops into the cup (at most 10 s of play).
constexpr int STROKES = 1000;
constexpr int MAX_FRAMES_PER_STROKE = 600;
constexpr double FRAME = 1.0 / 60.0;

// Time on this thread's CPU, so that other work on a busy machine does not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double g_physicsSeconds = 0.0;
long long g_physicsSteps = 0;

void SetUpEngine() {
    Engine::Reset();
    Physics::Reset();
    LayerMask::ResetLayerNames();
    GameScene::ResetStatics();
    GameFlowHooks::Reset();
    GolfBall::ResetStatics();
    TimeHelper::ResetClocks();
    SetAudioManager(nullptr);
    EventLog::Close();
    GameLayers::Install();
    InstallPhysics();
    // The same step, timed.
    Engine::SetPhysicsStep([](float dt) {
        const double start = ThreadSeconds();
        Physics::Step(dt);
        g_physicsSeconds += ThreadSeconds() - start;
        ++g_physicsSteps;
    });
    RegisterRenderTypes();
    RegisterWorldTypes();
    RegisterBallPlayTypes();
    Application::SetHeadless(true);
    // The island is laid out as the terrain builder leaves it.
    Terrain::BuildOnStart = false;
}

void BM_ThousandStrokesOnTheTestHole(benchmark::State& state) {
    double frameSeconds = 0.0;
    long long frames = 0;
    long long strokes = 0;
    g_physicsSeconds = 0.0;
    g_physicsSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpEngine();
        TestHole::Built hole = TestHole::Build();
        double realtime = FRAME;
        Engine::RunFrame(FRAME, realtime);
        const Vector3 tee = hole.Ball->GetTransform()->Position();
        Random::InitState(11);
        state.ResumeTiming();

        for (int stroke = 0; stroke < STROKES; ++stroke) {
            GolfBall* ball = hole.Ball;
            ball->GetTransform()->SetPosition(tee);
            ball->Reset();
            const Vector3 toCup = hole.CupPosition - tee;
            const float yaw = std::atan2(toCup.x, toCup.z) + Random::Range(-0.6f, 0.6f);
            const float power = Random::Range(ball->MinStrength, ball->MaxStrength * 0.6f);
            const float pitch = Random::Range(5.0f, 40.0f) * Mathf::Deg2Rad;
            const Vector3 velocity(std::sin(yaw) * std::cos(pitch) * power, std::sin(pitch) * power,
                                   std::cos(yaw) * std::cos(pitch) * power);
            ball->Launch(velocity, power / ball->MaxStrength, false, false);
            for (int f = 0; f < MAX_FRAMES_PER_STROKE; ++f) {
                realtime += FRAME;
                const double start = ThreadSeconds();
                Engine::RunFrame(FRAME, realtime);
                frameSeconds += ThreadSeconds() - start;
                ++frames;
                if (ball->GotHole() || (ball->IsResting() && !ball->IsOutOfBounds())) break;
            }
            ++strokes;
        }
        state.PauseTiming();
        Engine::Reset();
        Physics::Reset();
        state.ResumeTiming();
    }
    const double micros = frameSeconds * 1e6;
    state.counters["us_per_frame"] = frames > 0 ? micros / static_cast<double>(frames) : 0.0;
    state.counters["us_per_physics_step"] =
        g_physicsSteps > 0 ? g_physicsSeconds * 1e6 / static_cast<double>(g_physicsSteps) : 0.0;
    state.counters["strokes_per_s"] = frameSeconds > 0.0 ? static_cast<double>(strokes) / frameSeconds : 0.0;
    state.counters["frames_per_stroke"] = strokes > 0 ? static_cast<double>(frames) / static_cast<double>(strokes) : 0.0;
    // A typical stroke of 3 s is 180 frames.
    state.counters["ms_per_3s_stroke"] = frames > 0 ? micros / static_cast<double>(frames) * 180.0 / 1000.0 : 0.0;
}
BENCHMARK(BM_ThousandStrokesOnTheTestHole)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
