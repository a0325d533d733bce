#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/JsonFieldWriter.h"
#include "platform/data/JsonReadContext.h"

namespace qv {

class GameObject;
class Object;

// Where the object references of one scene, template or copy point, both ways: how a target is
// written, and how a written reference is found again once everything exists.
//
// In files a reference is a path of object names: from the scene's roots ("Hole/Flag" is the child
// Flag of the root Hole), or from a template's root ("." is the root, "Flag" its child). A path names
// a game object; {"path": ..., "component": "TypeName"} names a component of it, and a plain path read
// into a component field takes the object's first component of the field's type.
class RefScope final : public ObjectRefEncoder {
public:
    static RefScope ForRoots(std::vector<GameObject*> roots);
    static RefScope ForTree(GameObject* root);
    // A copy in progress: references to originals go to their copies; anything else stays as it is.
    static RefScope ForCopy(std::map<const Object*, Object*> copies);

    nlohmann::json Encode(Object* target) override;

    // Sets each pending reference. One that cannot be found logs its place and leaves its field as it
    // was (null unless something set it earlier).
    void Resolve(std::vector<PendingRef>& pending) const;

private:
    enum class Kind { Roots, Tree, Copy };

    GameObject* FindPath(const std::string& path) const;
    // Null when the target lies outside the scope.
    bool PathOf(const GameObject& object, std::string& path) const;
    Object* Find(const nlohmann::json& value, const ObjectRefSlot& slot, std::string& error) const;

    Kind _kind = Kind::Roots;
    std::vector<GameObject*> _roots;
    std::map<const Object*, Object*> _copies;
    std::vector<Object*> _copyTargets;
};

}  // namespace qv
