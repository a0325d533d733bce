#include "platform/core/SceneManager.h"

#include <deque>
#include <exception>
#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace qv {

Event<Scene&> SceneManager::OnSceneLoaded;

namespace {

constexpr const char* FIRST_SCENE_NAME = "Untitled";
// An asynchronous load moves by this much at the end of each frame until it waits for activation.
constexpr int ASYNC_LOAD_STEPS = 3;
constexpr float ACTIVATION_PROGRESS = 0.9f;

struct PendingLoad {
    std::string Name;
    std::shared_ptr<AsyncOperation> Operation;  // null for LoadScene
    int Steps = 0;
};

struct SceneState {
    // Every scene made since the last reset; unloaded ones stay so that references to them stay valid.
    std::vector<std::unique_ptr<Scene>> Scenes;
    Scene* Active = nullptr;
    Scene* Persistent = nullptr;
    SceneManager::SceneSource Source;
    std::deque<PendingLoad> Pending;
};

SceneState& State() {
    static SceneState state;
    return state;
}

}  // namespace

Scene* SceneManager::MakeScene(const std::string& name) {
    State().Scenes.push_back(std::unique_ptr<Scene>(new Scene(name)));
    return State().Scenes.back().get();
}

Scene& SceneManager::ActiveScene() {
    SceneState& state = State();
    if (state.Active == nullptr) state.Active = MakeScene(FIRST_SCENE_NAME);
    return *state.Active;
}

Scene& SceneManager::PersistentScene() {
    SceneState& state = State();
    if (state.Persistent == nullptr) state.Persistent = MakeScene(PERSISTENT_SCENE_NAME);
    return *state.Persistent;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* scene : {&ActiveScene(), &PersistentScene()}) {
        if (scene->Name() == name) return scene;
    }
    return nullptr;
}

void SceneManager::LoadScene(const std::string& name) { State().Pending.push_back({name, nullptr, 0}); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    State().Pending.push_back({name, operation, 0});
    return operation;
}

void SceneManager::SetSceneSource(SceneSource source) { State().Source = std::move(source); }

void SceneManager::ProcessPendingLoads() {
    auto& pending = State().Pending;
    // Loads asked for by the loads below (a source, an OnSceneLoaded handler) wait for the next frame.
    for (size_t budget = pending.size(); budget > 0 && !pending.empty(); --budget) {
        PendingLoad& head = pending.front();
        const bool async = head.Operation != nullptr;
        if (async) {
            if (head.Steps < ASYNC_LOAD_STEPS) {
                ++head.Steps;
                head.Operation->_progress =
                    head.Steps == ASYNC_LOAD_STEPS ? ACTIVATION_PROGRESS
                                                   : ACTIVATION_PROGRESS * head.Steps / ASYNC_LOAD_STEPS;
            }
            if (head.Steps < ASYNC_LOAD_STEPS || !head.Operation->AllowSceneActivation) return;
        }
        PendingLoad load = std::move(head);
        pending.pop_front();
        const bool loaded = SwitchTo(load.Name);
        if (load.Operation) {
            load.Operation->_progress = 1.0f;
            load.Operation->_succeeded = loaded;
            load.Operation->_done = true;
        }
        // One asynchronous activation per frame; plain loads queued behind it follow at once.
        if (async) return;
    }
}

bool SceneManager::SwitchTo(const std::string& name) {
    SceneState& state = State();
    Scene& old = ActiveScene();
    if (!state.Source) {
        Log::Error("Scene '" + name + "' not loaded: no scene source is installed; staying in '" + old.Name() + "'");
        return false;
    }
    Scene* fresh = MakeScene(name);
    bool built = false;
    {
        AwakeBatch batch;
        state.Active = fresh;
        try {
            built = state.Source(name, *fresh);
        } catch (const std::exception& e) {
            Log::Error("Scene '" + name + "' failed to build: " + e.what());
            built = false;
        }
        if (built) {
            DestroyObjectsOf(old);
            old._loaded = false;
        } else {
            Log::Error("Scene '" + name + "' could not be loaded; staying in '" + old.Name() + "'");
            // Nothing built so far has woken (the batch is still open), so this runs no hooks.
            DestroyObjectsOf(*fresh);
            fresh->_loaded = false;
            state.Active = &old;
        }
    }
    if (built) OnSceneLoaded.Invoke(*fresh);
    return built;
}

void SceneManager::DestroyObjectsOf(Scene& scene) {
    // Hooks may add roots while we go: keep at it until the scene is empty, but not forever.
    constexpr int MAX_PASSES = 16;
    for (int pass = 0; pass < MAX_PASSES && !scene._roots.empty(); ++pass) {
        const std::vector<Transform*> roots = scene._roots;
        for (Transform* root : roots) Object::DestroyImmediate(root->GetGameObject());
    }
    if (!scene._roots.empty()) {
        Log::Error("Scene '" + scene.Name() + "': OnDestroy hooks keep creating objects; " +
                   std::to_string(scene._roots.size()) + " roots left behind");
    }
}

void SceneManager::ResetAll() {
    SceneState& state = State();
    state.Pending.clear();
    // OnDestroy of one scene's objects may create objects in the other.
    for (int pass = 0; pass < 4; ++pass) {
        for (Scene* scene : {state.Active, state.Persistent}) {
            if (scene != nullptr) DestroyObjectsOf(*scene);
        }
    }
    state.Active = nullptr;
    state.Persistent = nullptr;
    state.Scenes.clear();
    state.Source = nullptr;
    OnSceneLoaded.Clear();
}

}  // namespace qv
