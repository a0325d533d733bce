#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace qv {

// The loaded scenes: the active one, where new root objects go, and the persistent one
// ("DontDestroyOnLoad"), whose objects survive every load.
class SceneManager {
public:
    // Fills a new, empty scene by name; false when it has no such scene. The scene is active while the
    // source runs and an AwakeBatch is open around it.
    using SceneSource = std::function<bool(const std::string& name, Scene& scene)>;

    static constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    // A loaded scene by name, or null.
    static Scene* GetSceneByName(const std::string& name);

    // At the end of the frame: builds the new scene, destroys every object of the old one (apart from
    // the persistent scene's), wakes the new objects and raises OnSceneLoaded. A name the source cannot
    // build logs an error and leaves the current scene in place.
    static void LoadScene(const std::string& name);
    // The same, spread over a few frames; done at the earliest at the end of the next frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void SetSceneSource(SceneSource source);

    static Event<Scene&> OnSceneLoaded;

private:
    friend class Engine;

    // Called by the engine at the end of each frame.
    static void ProcessPendingLoads();
    // Destroys every object of every scene and starts over with an empty active scene.
    static void ResetAll();
    static bool SwitchTo(const std::string& name);
    static void DestroyObjectsOf(Scene& scene);
    static Scene* MakeScene(const std::string& name);
};

}  // namespace qv
