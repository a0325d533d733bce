#include "platform/core/Engine.h"

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace qv {
namespace {

// A frame time a hair short of a whole step still counts as one, so that 60 frames of 1/60 s, summed
// in float, give exactly 50 steps.
constexpr double FIXED_STEP_TOLERANCE = 1e-6;

struct FrameHook {
    Engine::FrameHookId Id = 0;
    FrameStage Stage = FrameStage::FrameStart;
    std::function<void()> Run;
    bool Removed = false;
};

struct EngineState {
    // Every behaviour ever added, in order; destroyed ones are swept at the end of the frame, never
    // during a walk.
    std::vector<Behaviour*> Behaviours;
    bool HasDestroyed = false;
    std::function<void(float)> PhysicsStep;
    std::function<void()> RenderHook;
    // Held by pointer: a hook that adds hooks does not move the one running.
    std::vector<std::unique_ptr<FrameHook>> Hooks;
    Engine::FrameHookId NextHookId = 0;
    double FixedAccumulator = 0.0;
    int FixedStepsLastFrame = 0;
    bool InFrame = false;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FrameStage stage) {
    auto& hooks = State().Hooks;
    for (size_t i = 0; i < hooks.size(); ++i) {
        FrameHook& hook = *hooks[i];
        if (!hook.Removed && hook.Stage == stage) hook.Run();
    }
}

}  // namespace

void Engine::Register(Behaviour& behaviour) { State().Behaviours.push_back(&behaviour); }

void Engine::NoteDestroyed() { State().HasDestroyed = true; }

// The walks below read the list by index, since hooks may add behaviours (appended, so they are seen in
// the same walk) and destroy them (buried, so the pointer stays valid and reads as disabled).
void Engine::RunFrame(double unscaledDelta, double realtimeNow) {
    EngineState& state = State();
    if (state.InFrame) {
        Log::Error("Engine::RunFrame called from inside a frame; ignored");
        return;
    }
    state.InFrame = true;
    auto& behaviours = state.Behaviours;
    const auto runStarts = [&behaviours] {
        for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->RunStart();
    };

    Time::BeginFrame(unscaledDelta, realtimeNow);
    RunHooks(FrameStage::FrameStart);
    // Start comes before a behaviour's first FixedUpdate as well as before its first Update.
    runStarts();

    const double step = Time::FixedDeltaTime();
    state.FixedAccumulator += Time::DeltaTime();
    state.FixedStepsLastFrame = 0;
    while (state.FixedAccumulator + FIXED_STEP_TOLERANCE >= step) {
        state.FixedAccumulator -= step;
        ++state.FixedStepsLastFrame;
        Time::BeginFixedStep();
        for (size_t i = 0; i < behaviours.size(); ++i) {
            Behaviour* b = behaviours[i];
            if (b->_onEnableCalled && b->_started) b->FixedUpdate();
        }
        if (state.PhysicsStep) state.PhysicsStep(static_cast<float>(step));
        Routines().ResumeFixedUpdate();
        Time::EndFixedStep();
    }
    if (state.FixedAccumulator < 0.0) state.FixedAccumulator = 0.0;

    runStarts();
    RunHooks(FrameStage::BeforeUpdate);
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b->_onEnableCalled && b->_started) b->Update();
    }
    Routines().ResumeAfterUpdate();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b->_onEnableCalled && b->_started) b->LateUpdate();
    }
    RunHooks(FrameStage::AfterLateUpdate);
    if (state.RenderHook) state.RenderHook();
    Routines().ResumeEndOfFrame();

    Object::ProcessDeferredDestroys();
    SceneManager::ProcessPendingLoads();
    RunHooks(FrameStage::FrameEnd);

    if (state.HasDestroyed) {
        std::erase_if(behaviours, [](const Behaviour* b) { return b->IsDestroyed(); });
        state.HasDestroyed = false;
    }
    std::erase_if(state.Hooks, [](const std::unique_ptr<FrameHook>& h) { return h->Removed; });
    Object::FreeBuried();
    state.InFrame = false;
}

void Engine::SetPhysicsStep(std::function<void(float)> step) { State().PhysicsStep = std::move(step); }

void Engine::SetRenderHook(std::function<void()> render) { State().RenderHook = std::move(render); }

Engine::FrameHookId Engine::AddFrameHook(FrameStage stage, std::function<void()> hook) {
    if (!hook) return 0;
    EngineState& state = State();
    auto entry = std::make_unique<FrameHook>();
    entry->Id = ++state.NextHookId;
    entry->Stage = stage;
    entry->Run = std::move(hook);
    state.Hooks.push_back(std::move(entry));
    return state.NextHookId;
}

void Engine::RemoveFrameHook(FrameHookId id) {
    EngineState& state = State();
    for (auto& hook : state.Hooks) {
        if (hook->Id == id) hook->Removed = true;
    }
    if (!state.InFrame) std::erase_if(state.Hooks, [](const std::unique_ptr<FrameHook>& h) { return h->Removed; });
}

void Engine::SendApplicationPause(bool paused) {
    auto& behaviours = State().Behaviours;
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b->_awoken && !b->IsDestroyed() && b->GetGameObject()->ActiveInHierarchy()) b->OnApplicationPause(paused);
    }
}

void Engine::SendApplicationQuit() {
    auto& behaviours = State().Behaviours;
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b->_awoken && !b->IsDestroyed() && b->GetGameObject()->ActiveInHierarchy()) b->OnApplicationQuit();
    }
}

int Engine::FixedStepsLastFrame() { return State().FixedStepsLastFrame; }

void Engine::Reset() {
    EngineState& state = State();
    if (state.InFrame) {
        Log::Error("Engine::Reset called from inside a frame; ignored");
        return;
    }
    SceneManager::ResetAll();
    Object::ClearDeferredDestroys();
    Routines().Clear();
    state.Behaviours.clear();
    state.HasDestroyed = false;
    state.PhysicsStep = nullptr;
    state.RenderHook = nullptr;
    state.Hooks.clear();
    state.FixedAccumulator = 0.0;
    state.FixedStepsLastFrame = 0;
    Object::FreeBuried();
    Time::Reset();
}

}  // namespace qv
