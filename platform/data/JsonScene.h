#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv {

class GameObject;
class Scene;

// The file of a scene: "hole_01" is assets/scenes/hole_01.json.
std::string SceneFilePath(const std::string& name);

// The scene source that the application installs with SceneManager::SetSceneSource. Reads
// {"objects": [<object>, ...]} (the object format of ObjectTreeReader) into `scene`'s roots, inside
// an AwakeBatch, with every object reference resolved before the batch ends. False, with a log line
// naming the file and the reason, when the file is missing, not JSON or not a scene; bad entries
// inside a good file are logged and skipped.
bool LoadJsonScene(const std::string& name, Scene& scene);

// The JSON form LoadJsonScene reads, of a scene's roots or of any list of root objects (references
// are paths from those roots). Components of unregistered types are left out with a log line.
nlohmann::json SaveSceneJson(const Scene& scene);
nlohmann::json SaveSceneJson(const std::vector<GameObject*>& roots);

}  // namespace qv
