#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv {

class GameObject;
class Transform;

// A set of root objects with a name. Scenes are made and owned by the SceneManager; a Scene stays a
// valid (empty, unloaded) object after it was replaced, until Engine::Reset.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    size_t RootCount() const { return _roots.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;

    explicit Scene(std::string name) : _name(std::move(name)) {}

    std::string _name;
    std::vector<Transform*> _roots;
    bool _loaded = true;
};

}  // namespace qv
