#pragma once

#include <vector>

#include "ballplay/SplineInterpolator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace qv {

class GameObject;
class Transform;

// A designer's camera path: the child transforms of SplineRoot, in name order, flown through over
// Duration seconds by the SplineInterpolator on the same object.
class SplineController : public Behaviour {
public:
    enum class eOrientationMode { NODE = 0, TANGENT = 1 };

    Ref<GameObject> SplineRoot;
    float Duration = 10.0f;
    float StartRatio = 0.0f;
    eOrientationMode OrientationMode = eOrientationMode::NODE;
    eWrapMode WrapMode = eWrapMode::ONCE;
    bool AutoStart = true;
    bool AutoClose = true;
    bool HideOnExecute = true;
    bool OrphanSplineRootOnExecute = false;
    Ref<Transform> TargetTransform;
    Ref<Transform> FinalNodeLookAtTransform;
    bool UpdateFinalNode = false;
    bool AllowFinalNodeLookAt = true;

    const char* TypeName() const override { return "SplineController"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;

    // The last node in name order; null without nodes.
    Transform* GetFinalNode();
    // Starts the flight. False when nothing was started (no nodes, or the path cannot be built).
    bool StartFollow(SplineInterpolator::OnEndCallback callback);
    // The flight can be built and comes to an end by itself: at least one node, two without
    // AutoClose, a ONCE wrap mode and a finite, non-negative duration.
    bool CanFinishFlight();

    SplineInterpolator* Interpolator() const { return mSplineInterp.Get(); }
    const std::vector<Ref<Transform>>& Nodes() const { return mTransforms; }
    // Reads the nodes below SplineRoot again.
    void ReadNodes();

private:
    Ref<SplineInterpolator> mSplineInterp;
    std::vector<Ref<Transform>> mTransforms;
    bool _nodesRead = false;
};

}  // namespace qv
