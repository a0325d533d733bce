#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

// Where a stroke will go, stepped the way the physics flies the ball: gravity, then the body's drag
// as v *= clamp01(1 - drag * step), with the wind added before each move. The casts and the wind
// come in as functions so that the rule can be checked without a scene.
class TrajectoryPrediction {
public:
    static constexpr int STEPS = 40;
    static constexpr int ARC_POINTS = 24;
    static constexpr int PUTT_POINTS = 20;

    // A ray from `origin` along the unit `direction` for `distance`; true with the hit point.
    using RayCast = std::function<bool(Vector3 origin, Vector3 direction, float distance, Vector3& hitPoint)>;
    // The velocity change of the wind over one step at a height above the start.
    using WindStep = std::function<Vector3(Vector3 velocity, float heightAboveStart, float step)>;

    struct Shot {
        Vector3 Impact;
        Vector3 Focus;
        bool Hit = false;
        // The drawn points; filled only when the arc is shown.
        std::array<Vector3, ARC_POINTS> Arc{};
    };
    static float StepTime(Vector3 velocity, float strengthRatio);
    static Shot PredictShot(Vector3 initialPosition, Vector3 velocity, float strengthRatio, Vector3 gravity, float drag,
                            bool showArc, const RayCast& cast, const WindStep& wind);

    struct Putt {
        bool Drawn = false;
        Vector3 Impact;
        Vector3 Focus;
        std::array<Vector3, PUTT_POINTS> Line{};
    };
    // `downCast` is cast straight down from 10 units above a point, 20 units long.
    static Putt PredictPutt(Vector3 initialPosition, Vector3 velocity, float strengthRatio, float friction,
                            const RayCast& downCast);
};

}  // namespace qv
