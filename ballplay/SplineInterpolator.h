#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ballplay/SplineNode.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace qv {

class Transform;

enum class eWrapMode { ONCE = 0, LOOP = 1 };

// Moves a transform along a Catmull-Rom path through its nodes, turning it by squad between the
// nodes' rotations. Points are added in state "Reset"; StartInterpolation runs the path; a ONCE
// path ends in "Stopped" at its last real node and calls back once.
class SplineInterpolator : public Behaviour {
public:
    enum class eEndPointsMode { AUTO = 0, AUTOCLOSED = 1, EXPLICIT = 2 };
    using OnEndCallback = std::function<void()>;

    const char* TypeName() const override { return "SplineInterpolator"; }
    void Awake() override;
    void Update() override;

    void Reset();
    // Each false (with the logged error) when called after the path was started.
    bool AddPoint(Vector3 pos, Quaternion quat, float timeInSeconds, Vector2 easeInOut);
    bool SetAutoCloseMode(float joiningPointTime);
    bool SetExplicitMode();
    // False (logged) outside state "Reset" or with too few points; the state then stays "Reset".
    bool StartInterpolation(Transform* target, OnEndCallback callback, bool rotations, eWrapMode mode,
                            float startRatio);
    // One frame of the flight.
    void Step(float deltaTime);
    Vector3 GetHermiteAtTime(float time) const;

    const std::string& State() const { return mState; }
    const std::vector<SplineNode>& Nodes() const { return mNodes; }
    eEndPointsMode EndPointsMode() const { return mEndPointsMode; }
    float CurrentTime() const { return mCurrentTime; }
    int CurrentIndex() const { return mCurrentIdx; }
    // The pose of the last step, also when there is no target.
    Vector3 CurrentPosition() const { return _position; }
    Quaternion CurrentRotation() const { return _rotation; }

private:
    bool PrepareInput();
    Vector3 GetHermiteInternal(int index, float t) const;
    Quaternion GetSquad(int index, float t) const;
    void Place(Vector3 position, const Quaternion* rotation);

    eEndPointsMode mEndPointsMode = eEndPointsMode::AUTO;
    std::vector<SplineNode> mNodes;
    std::string mState;
    bool mRotations = false;
    OnEndCallback mOnEndCallback;
    Ref<Transform> targetTransform;
    float mCurrentTime = 0.0f;
    int mCurrentIdx = 1;
    Vector3 _position;
    Quaternion _rotation;
};

}  // namespace qv
