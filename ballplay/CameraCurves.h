#pragma once

#include <string>

#include "ballplay/KeyCurve.h"

namespace qv {

// The player camera's designer curves and the shot tuning that goes with them, read from
// assets/data/camera/PlayerCamera.json. Anything missing or unreadable keeps the built-in shape
// (the same as the shipped file) with a log line naming it.
struct CameraCurves {
    static constexpr const char* DEFAULT_PATH = "data/camera/PlayerCamera.json";

    KeyCurve AimAmountCurve;
    KeyCurve AimAmountCurvePortrait;
    KeyCurve PullBackCurve;
    KeyCurve ControllerAxisCurve;
    KeyCurve RiskyShotCurve;
    KeyCurve RiskyShotCircleCurve;
    KeyCurve PowerShotFadeCurve;
    // Scale of the inaccuracy of a stroke; the shipped value keeps risky scatter playable.
    float BallEndInaccuracy = 1.0f;

    static CameraCurves Defaults();
    // The file at an asset path; the defaults for what it lacks.
    static CameraCurves Load(const std::string& assetPath = DEFAULT_PATH);
    // The same from already parsed text (tests); `source` names it in log lines.
    static CameraCurves FromText(const std::string& text, const std::string& source);
};

}  // namespace qv
