#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace qv::coretest {

// The hooks that ran, as "label.Hook" lines, across every recorder of a test.
struct CallLog {
    std::vector<std::string> Lines;

    // Returns what was logged since the last Take.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

// A behaviour that logs every hook and can run an extra action in any of them.
class Recorder : public Behaviour {
public:
    Recorder(CallLog& log, std::string label, bool enabled = true) : _log(log), _label(std::move(label)) {
        SetEnabled(enabled);
    }

    // Run after the hook of that name has been logged.
    std::map<std::string, std::function<void(Recorder&)>> Actions;
    int Updates = 0;
    int FixedUpdates = 0;
    // Off by default: how many fixed steps a frame gets is not what most tests look at.
    bool LogFixedUpdate = false;

    const char* TypeName() const override { return "Recorder"; }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++Updates;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override {
        ++FixedUpdates;
        if (LogFixedUpdate) Record("FixedUpdate");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

private:
    void Record(const std::string& hook) {
        _log.Lines.push_back(_label + "." + hook);
        auto it = Actions.find(hook);
        if (it == Actions.end()) return;
        // A copy: an action may erase itself.
        const std::function<void(Recorder&)> action = it->second;
        action(*this);
    }

    CallLog& _log;
    std::string _label;
};

// Every test starts and ends with an empty engine.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double FRAME_60 = 1.0 / 60.0;

    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    void RunFrames(int count, double delta = FRAME_60) {
        for (int i = 0; i < count; ++i) {
            _realtime += delta;
            Engine::RunFrame(delta, _realtime);
        }
    }

    // A new object with one recorder labelled like the object.
    Recorder* MakeRecorded(const std::string& name, Transform* parent = nullptr, bool enabled = true) {
        GameObject* object = GameObject::Create(name, parent);
        return object->AddComponent<Recorder>(Calls, name, enabled);
    }

    CallLog Calls;
    double _realtime = 0.0;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using Lines = std::vector<std::string>;

}  // namespace qv::coretest
