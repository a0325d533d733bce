#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace qv {

// Defined by platform/physics.
struct Collision;
class Collider;

// A component with a life cycle that the engine drives. Every hook is empty by default.
//
// Awake runs once, when the object is first active in the hierarchy; OnEnable and OnDisable each time
// the behaviour becomes or stops being active and enabled; Start once, before the first FixedUpdate or
// Update; OnDestroy once on destruction, and only for behaviours that were awoken.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The first step runs at once. The routine dies when the object is deactivated or destroyed;
    // disabling only the behaviour does not stop it. On an inactive object nothing runs and an empty
    // handle is returned.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    const char* TypeName() const override { return "Behaviour"; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    Behaviour();
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Engine;
    friend class AwakeBatch;

    // Each Run* checks its own condition, so callers may ask again after any hook changed things.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();

    bool _enabled = true;
    bool _awoken = false;
    bool _onEnableCalled = false;  // OnEnable ran without a matching OnDisable yet
    bool _started = false;
    bool _inBatch = false;         // waits for the outermost AwakeBatch to end
};

}  // namespace qv
