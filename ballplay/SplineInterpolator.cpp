/*
 * Moves a target along a smooth curve through timed points, optionally turning it as well. A path
 * is built by Reset, then AddPoint, then an end mode if wanted, then StartInterpolation; the state
 * string rejects calls out of turn. A segment's shape depends on a neighbour at either side, so a
 * started path carries an extra control point at each end that is not flown to. Step advances the
 * clock, places the target and, at the end of a path that does not loop, stops and calls back.
 */
#include "ballplay/SplineInterpolator.h"

#include "ballplay/MathUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace qv {

void SplineInterpolator::Awake() {
    // A controller on the same object may already have built and started a path in its own wake-up.
    if (mState.empty()) Reset();
}

void SplineInterpolator::Update() { Step(Time::DeltaTime()); }

void SplineInterpolator::Reset() {
    mNodes.clear();
    mState = "Reset";
    mCurrentTime = 0.0f;
    // Index 0 is a control point, so the first flown segment starts at 1.
    mCurrentIdx = 1;
    mRotations = false;
    mEndPointsMode = eEndPointsMode::AUTO;
    mOnEndCallback = nullptr;
}

bool SplineInterpolator::AddPoint(Vector3 pos, Quaternion quat, float timeInSeconds, Vector2 easeInOut) {
    if (mState != "Reset") {
        Log::Error("SplineInterpolator " + Name() + ": Cannot add points after start");
        return false;
    }
    mNodes.emplace_back(pos, quat, timeInSeconds, easeInOut);
    return true;
}

bool SplineInterpolator::SetAutoCloseMode(float joiningPointTime) {
    if (mState != "Reset") {
        Log::Error("SplineInterpolator " + Name() + ": Cannot change mode after start");
        return false;
    }
    if (mNodes.empty()) {
        Log::Error("SplineInterpolator " + Name() + ": Invalid number of points");
        return false;
    }
    mEndPointsMode = eEndPointsMode::AUTOCLOSED;
    SplineNode closing = mNodes.front();
    closing.Time = joiningPointTime;
    mNodes.push_back(closing);

    // The two control points make the curve leave and re-enter the join in one direction. With p0
    // = (0, 0), p1 = (4, 0) and pe1 = (0, 3), first lands at (0, 4) and last at (3, 0); the
    // tangents become (2, -2) and (1.5, -1.5), which are parallel, so there is no kink.
    const Vector3 p0 = mNodes[0].Point;
    const Vector3 p1 = mNodes[1].Point;
    const Vector3 pe = mNodes[mNodes.size() - 1].Point;
    const Vector3 pe1 = mNodes[mNodes.size() - 2].Point;
    SplineNode first = mNodes.front();
    first.Point = p0 + (pe1 - pe).Normalized() * (p1 - p0).Magnitude();
    SplineNode last = mNodes.back();
    last.Point = p0 + (p1 - p0).Normalized() * (pe1 - pe).Magnitude();
    mNodes.insert(mNodes.begin(), first);
    mNodes.push_back(last);
    return true;
}

bool SplineInterpolator::SetExplicitMode() {
    if (mState != "Reset") {
        Log::Error("SplineInterpolator " + Name() + ": Cannot change mode after start");
        return false;
    }
    // The caller's own first and last points serve as control points, so four points make one
    // flown segment.
    mEndPointsMode = eEndPointsMode::EXPLICIT;
    return true;
}

bool SplineInterpolator::StartInterpolation(Transform* target, OnEndCallback callback, bool rotations,
                                            eWrapMode mode, float startRatio) {
    if (mState != "Reset") {
        Log::Error("SplineInterpolator " + Name() + ": First reset, add points and then call here");
        return false;
    }
    mRotations = rotations;
    if (!PrepareInput()) return false;
    targetTransform = target;
    mOnEndCallback = std::move(callback);
    mState = mode == eWrapMode::LOOP ? "Loop" : "Once";

    // Finds the segment that holds the start time. With node times 0, 0, 2.5, 5, 7.5, 10, 10 and a
    // ratio of 0.5 the clock is 5 and the index moves from 1 to 3, the segment from 5 to 7.5.
    mCurrentTime = mNodes.back().Time * startRatio;
    const int last = static_cast<int>(mNodes.size()) - 3;
    while (mCurrentIdx < last && mCurrentTime >= mNodes[static_cast<size_t>(mCurrentIdx) + 1].Time) ++mCurrentIdx;
    return true;
}

bool SplineInterpolator::PrepareInput() {
    if (mNodes.size() < 2) {
        Log::Error("SplineInterpolator " + Name() + ": Invalid number of points");
        return false;
    }
    if (mEndPointsMode == eEndPointsMode::EXPLICIT && mNodes.size() < 4) {
        Log::Error("SplineInterpolator " + Name() + ": Invalid number of points");
        return false;
    }
    // q and -q are the same rotation, but blending across opposite signs turns the long way round.
    // Each node is compared with its already aligned predecessor, and this runs before the end
    // copies are made so that they inherit the sign.
    if (mRotations) {
        for (size_t c = 1; c < mNodes.size(); ++c) {
            if (Quaternion::Dot(mNodes[c].Rot, mNodes[c - 1].Rot) < 0.0f) {
                const Quaternion q = mNodes[c].Rot;
                mNodes[c].Rot = Quaternion(-q.x, -q.y, -q.z, -q.w);
            }
        }
    }
    // Doubling the end points gives a two-point path the four nodes one segment needs. A closed
    // path already has its control points.
    if (mEndPointsMode == eEndPointsMode::AUTO) {
        mNodes.insert(mNodes.begin(), mNodes.front());
        mNodes.push_back(mNodes.back());
    }
    return true;
}

void SplineInterpolator::Step(float deltaTime) {
    if (mState == "Reset" || mState == "Stopped" || mState.empty() || mNodes.size() < 4) return;
    const int count = static_cast<int>(mNodes.size());
    mCurrentTime += deltaTime;

    if (mCurrentTime >= mNodes[static_cast<size_t>(mCurrentIdx) + 1].Time) {
        if (mCurrentIdx < count - 3) {
            ++mCurrentIdx;
        } else if (mState != "Loop") {
            // Set before the callback runs, so it cannot overwrite the state of a path started
            // there. The return below keeps this step away from nodes the callback may have
            // replaced.
            mState = "Stopped";
            const SplineNode& end = mNodes[static_cast<size_t>(count) - 2];
            Place(end.Point, mRotations ? &end.Rot : nullptr);
            // The callback may start a new path on this interpolator: take it out first.
            OnEndCallback callback = std::move(mOnEndCallback);
            mOnEndCallback = nullptr;
            if (callback) callback();
            return;
        } else {
            mCurrentIdx = 1;
            mCurrentTime = 0.0f;
        }
    }

    const SplineNode& from = mNodes[static_cast<size_t>(mCurrentIdx)];
    const float segment = mNodes[static_cast<size_t>(mCurrentIdx) + 1].Time - from.Time;
    // Nodes with equal times would divide by zero; the target stays where it is for this frame.
    if (segment == 0.0f) return;
    float u = (mCurrentTime - from.Time) / segment;
    u = MathUtils::Ease(u, from.EaseIO.x, from.EaseIO.y);
    const Vector3 position = GetHermiteInternal(mCurrentIdx, u);
    if (mRotations) {
        const Quaternion rotation = GetSquad(mCurrentIdx, u);
        Place(position, &rotation);
    } else {
        Place(position, nullptr);
    }
}

void SplineInterpolator::Place(Vector3 position, const Quaternion* rotation) {
    _position = position;
    if (rotation != nullptr) _rotation = *rotation;
    if (Transform* target = targetTransform.Get()) {
        target->SetPosition(position);
        if (rotation != nullptr) target->SetRotation(*rotation);
    }
}

// The index must lie between 1 and the node count minus 3. A node's tangent is half the chord
// between its neighbours, so adjoining segments agree on it. For points 0, 0, 4, 4 both tangents
// are 2, and t = 0.25 gives 0.8125.
Vector3 SplineInterpolator::GetHermiteInternal(int index, float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const Vector3 p0 = mNodes[static_cast<size_t>(index) - 1].Point;
    const Vector3 p1 = mNodes[static_cast<size_t>(index)].Point;
    const Vector3 p2 = mNodes[static_cast<size_t>(index) + 1].Point;
    const Vector3 p3 = mNodes[static_cast<size_t>(index) + 2].Point;
    const Vector3 t1 = 0.5f * (p2 - p0);
    const Vector3 t2v = 0.5f * (p3 - p1);
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * p1 + (3.0f * t2 - 2.0f * t3) * p2 + (t3 - 2.0f * t2 + t) * t1 +
           (t3 - t2) * t2v;
}

// The intermediate at q2 is the same one the next segment uses at its start, which keeps the turn
// smooth through the node. It relies on the signs aligned in PrepareInput.
Quaternion SplineInterpolator::GetSquad(int index, float t) const {
    const Quaternion q0 = mNodes[static_cast<size_t>(index) - 1].Rot;
    const Quaternion q1 = mNodes[static_cast<size_t>(index)].Rot;
    const Quaternion q2 = mNodes[static_cast<size_t>(index) + 1].Rot;
    const Quaternion q3 = mNodes[static_cast<size_t>(index) + 2].Rot;
    return MathUtils::GetQuatSquad(t, q1, q2, MathUtils::GetSquadIntermediate(q0, q1, q2),
                                   MathUtils::GetSquadIntermediate(q1, q2, q3));
}

// Reads the path without moving the clock or the target, holding the end point for later times.
// The search stops at the first node beyond the time and steps back one: with node times 0, 0,
// 2.5, 5, 7.5, 10, 10 and time 6 it stops at 4, so the index is 3 and u is 1 / 2.5 = 0.4 before
// easing.
Vector3 SplineInterpolator::GetHermiteAtTime(float time) const {
    const int count = static_cast<int>(mNodes.size());
    if (count < 4) return count > 0 ? mNodes.front().Point : Vector3::Zero();
    if (time >= mNodes[static_cast<size_t>(count) - 2].Time) return mNodes[static_cast<size_t>(count) - 2].Point;
    int c = 1;
    for (; c < count - 2; ++c) {
        if (mNodes[static_cast<size_t>(c)].Time > time) break;
    }
    const int index = c - 1 < 1 ? 1 : c - 1;
    const SplineNode& from = mNodes[static_cast<size_t>(index)];
    const float segment = mNodes[static_cast<size_t>(index) + 1].Time - from.Time;
    if (segment == 0.0f) return from.Point;
    float u = (time - from.Time) / segment;
    u = MathUtils::Ease(u, from.EaseIO.x, from.EaseIO.y);
    return GetHermiteInternal(index, u);
}

}  // namespace qv
