#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace qv {

// Base of everything that lives in a scene (game objects and their components). Scenes own objects;
// everyone else holds a Ref<T>, which reads as null once the object is destroyed.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    // Unique for the whole run; never handed out twice, not even after Engine::Reset.
    uint64_t InstanceId() const { return _instanceId; }
    bool IsDestroyed() const { return !*_alive; }

    // Takes effect at the end of the frame, or once `delay` seconds of scaled time have passed.
    static void Destroy(Object* object, float delay = 0.0f);
    // Takes effect at once: OnDisable then OnDestroy run before this returns.
    static void DestroyImmediate(Object* object);

    // The liveness token that Ref<T> shares; reads false once the object is destroyed.
    const std::shared_ptr<const bool>& AliveToken() const { return _aliveToken; }

protected:
    explicit Object(std::string name);

    // Carries out DestroyImmediate for the concrete kind of object.
    virtual void DestroyNow();
    void MarkDestroyed() { *_alive = false; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;

    // Destroyed objects are kept until the end of the frame (or Engine::Reset), so that a hook that
    // destroys its own object, or a walk that holds plain pointers, never touches freed memory.
    static void Bury(std::unique_ptr<Object> object);
    static void FreeBuried();
    static void ProcessDeferredDestroys();
    static void ClearDeferredDestroys();

    std::string _name;
    uint64_t _instanceId;
    std::shared_ptr<bool> _alive;
    std::shared_ptr<const bool> _aliveToken;
};

}  // namespace qv
