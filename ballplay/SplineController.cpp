/*
 * Turns the child transforms of a root object into a timed path and hands it to the
 * SplineInterpolator, which moves the target frame by frame. Waking finds or adds the
 * interpolator, reads the nodes and may start the flight. StartFollow then resets the
 * interpolator, adds a point per live node, closes the path if asked and starts it, in that order,
 * because points are accepted just between a reset and a start.
 */
#include "ballplay/SplineController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"

namespace qv {

void SplineController::VisitFields(FieldVisitor& v) {
    v.Field("SplineRoot", SplineRoot);
    v.Field("Duration", Duration);
    v.Field("StartRatio", StartRatio);
    v.FieldEnum("OrientationMode", OrientationMode, {"NODE", "TANGENT"});
    v.FieldEnum("WrapMode", WrapMode, {"ONCE", "LOOP"});
    v.Field("AutoStart", AutoStart);
    v.Field("AutoClose", AutoClose);
    v.Field("HideOnExecute", HideOnExecute);
    v.Field("OrphanSplineRootOnExecute", OrphanSplineRootOnExecute);
    v.Field("TargetTransform", TargetTransform);
    v.Field("FinalNodeLookAtTransform", FinalNodeLookAtTransform);
    v.Field("UpdateFinalNode", UpdateFinalNode);
    v.Field("AllowFinalNodeLookAt", AllowFinalNodeLookAt);
}

void SplineController::Awake() {
    mSplineInterp = GetComponent<SplineInterpolator>();
    if (!mSplineInterp) mSplineInterp = GetGameObject()->AddComponent<SplineInterpolator>();
    ReadNodes();
    if (AutoStart) StartFollow(nullptr);
}

void SplineController::ReadNodes() {
    // Set even when there is no root, so the lazy callers do not try again; a root assigned later
    // needs an explicit ReadNodes.
    _nodesRead = true;
    mTransforms.clear();
    GameObject* root = SplineRoot.Get();
    if (root == nullptr) return;
    std::vector<Transform*> found;
    for (Transform* t : root->GetComponentsInChildren<Transform>(false)) {
        if (t != root->GetTransform()) found.push_back(t);
    }
    // Plain text order, as the designers name their nodes: "Node10" sorts before "Node2".
    std::stable_sort(found.begin(), found.end(), [](Transform* a, Transform* b) { return a->Name() < b->Name(); });
    for (Transform* t : found) mTransforms.emplace_back(t);
}

Transform* SplineController::GetFinalNode() {
    if (!_nodesRead) ReadNodes();
    for (auto it = mTransforms.rbegin(); it != mTransforms.rend(); ++it) {
        if (Transform* t = it->Get()) return t;
    }
    return nullptr;
}

// A LOOP path never reaches the end callback, and one point without AutoClose is refused by
// PrepareInput, which needs two. References that no longer resolve are not counted, as StartFollow
// skips them too.
bool SplineController::CanFinishFlight() {
    if (!_nodesRead) ReadNodes();
    size_t live = 0;
    for (const Ref<Transform>& t : mTransforms) live += t ? 1 : 0;
    if (live == 0) return false;
    if (live == 1 && !AutoClose) return false;
    if (WrapMode != eWrapMode::ONCE) return false;
    return std::isfinite(Duration) && Duration >= 0.0f;
}

bool SplineController::StartFollow(SplineInterpolator::OnEndCallback callback) {
    if (!_nodesRead) ReadNodes();
    if (!mSplineInterp) mSplineInterp = GetComponent<SplineInterpolator>();
    if (GameObject* root = SplineRoot.Get()) {
        if (HideOnExecute) root->SetActive(false);
        if (OrphanSplineRootOnExecute) root->GetTransform()->SetParent(nullptr, true);
    }
    std::vector<Transform*> nodes;
    for (const Ref<Transform>& t : mTransforms) {
        if (Transform* node = t.Get()) nodes.push_back(node);
    }
    SplineInterpolator* interp = mSplineInterp.Get();
    if (nodes.empty() || interp == nullptr) return false;

    // Also drops the callback of a flight still under way, without calling it.
    interp->Reset();
    const size_t n = nodes.size();
    // Closing adds a segment back to the first node: with Duration 10 and 5 nodes a step is 10 / 5
    // = 2, otherwise 10 / 4 = 2.5. A single open node gets 0 instead of a division by zero.
    const float step = AutoClose ? Duration / static_cast<float>(n)
                                 : (n > 1 ? Duration / static_cast<float>(n - 1) : 0.0f);
    for (size_t c = 0; c < n; ++c) {
        Quaternion rotation = nodes[c]->Rotation();
        // A node faces its successor; the last faces the first on a closed path and keeps its own
        // rotation on an open one.
        if (OrientationMode == eOrientationMode::TANGENT) {
            if (c + 1 < n) {
                rotation = Quaternion::LookRotation(nodes[c + 1]->Position() - nodes[c]->Position(), nodes[c]->Up());
            } else if (AutoClose) {
                rotation = Quaternion::LookRotation(nodes[0]->Position() - nodes[c]->Position(), nodes[c]->Up());
            }
        }
        interp->AddPoint(nodes[c]->Position(), rotation, step * static_cast<float>(c), Vector2(0.0f, 1.0f));
    }
    if (AutoClose) interp->SetAutoCloseMode(step * static_cast<float>(n));

    Transform* target = TargetTransform ? TargetTransform.Get() : GetTransform();
    if (!interp->StartInterpolation(target, std::move(callback), true, WrapMode, StartRatio)) {
        interp->Reset();
        return false;
    }
    return true;
}

}  // namespace qv
