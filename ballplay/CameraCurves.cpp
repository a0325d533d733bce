/*
 * Builds the set of camera curves from defaults and lays the values of a JSON object over them.
 * Load takes the JSON from an asset file and FromText from a string, and both pass the parsed root
 * to Read, which handles each entry on its own. A bad entry therefore costs only itself, while an
 * unreadable document or a root that is not an object leaves the defaults as a whole. Problems end
 * in a warning rather than an error for the caller.
 */
#include "ballplay/CameraCurves.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonFile.h"

namespace qv {

namespace {

// Warns about a missing curve and a malformed one in different words; both warnings name the
// source and the curve.
void ReadCurve(const nlohmann::json& root, const char* name, KeyCurve& curve, const std::string& source) {
    auto it = root.find(name);
    if (it == root.end()) {
        Log::Warning(source + ": no curve \"" + name + "\"; the built-in one is used");
        return;
    }
    std::string error;
    if (!KeyCurve::FromJson(*it, curve, error)) {
        Log::Warning(source + ": curve \"" + name + "\" " + error + "; the built-in one is used");
    }
}

void Read(const nlohmann::json& root, CameraCurves& curves, const std::string& source) {
    if (!root.is_object()) {
        Log::Warning(source + ": not an object; the built-in camera curves are used");
        return;
    }
    ReadCurve(root, "AimAmountCurve", curves.AimAmountCurve, source);
    ReadCurve(root, "AimAmountCurvePortrait", curves.AimAmountCurvePortrait, source);
    ReadCurve(root, "PullBackCurve", curves.PullBackCurve, source);
    ReadCurve(root, "ControllerAxisCurve", curves.ControllerAxisCurve, source);
    ReadCurve(root, "RiskyShotCurve", curves.RiskyShotCurve, source);
    ReadCurve(root, "RiskyShotCircleCurve", curves.RiskyShotCircleCurve, source);
    ReadCurve(root, "PowerShotFadeCurve", curves.PowerShotFadeCurve, source);
    // Unlike a curve, this number may be absent without a warning.
    auto it = root.find("BallEndInaccuracy");
    if (it != root.end()) {
        // The type test must come first, since get<float> throws on a value that is not a number.
        // Zero is allowed, negative values are not.
        if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= 0.0f) {
            curves.BallEndInaccuracy = it->get<float>();
        } else {
            // Nothing has been assigned at this point, so the value printed is the one that stays
            // in force.
            Log::Warning(source + ": \"BallEndInaccuracy\" is not a number of 0 or more; " +
                         std::to_string(curves.BallEndInaccuracy) + " is used");
        }
    }
}

}  // namespace

// Fills every member, so the loaders can return early or skip entries and still hand out a
// complete set.
CameraCurves CameraCurves::Defaults() {
    CameraCurves c;
    // Small drags turn finely, the far edges swing round quickly.
    c.AimAmountCurve = KeyCurve({{0.0f, 0.0f}, {0.25f, 0.06f}, {0.5f, 0.2f}, {0.75f, 0.5f}, {1.0f, 1.0f}});
    // Portrait turns more for the same drag: 0.3 instead of 0.2 at half way, with the same end
    // points.
    c.AimAmountCurvePortrait = KeyCurve({{0.0f, 0.0f}, {0.25f, 0.1f}, {0.5f, 0.3f}, {0.75f, 0.6f}, {1.0f, 1.0f}});
    c.PullBackCurve = KeyCurve::Linear(0.0f, 1.0f);
    // A dead feel near the stick's centre, then full speed at the rim.
    c.ControllerAxisCurve = KeyCurve({{0.0f, 0.0f}, {0.2f, 0.04f}, {0.6f, 0.35f}, {1.0f, 1.0f}});
    // Steady at the start of each cycle, a short calm window in the middle of it.
    c.RiskyShotCurve = KeyCurve({{0.0f, 1.0f}, {0.3f, 0.8f}, {0.45f, 0.0f}, {0.6f, 0.0f}, {0.8f, 0.8f}, {1.0f, 1.0f}});
    c.RiskyShotCircleCurve = KeyCurve({{0.0f, 1.0f}, {0.45f, 0.3f}, {0.6f, 0.3f}, {1.0f, 1.0f}});
    // The input of this curve runs to 3 rather than 1: the keys stay at 1 up to 1.5 and drop to 0
    // at 3.
    c.PowerShotFadeCurve = KeyCurve({{0.0f, 1.0f}, {1.5f, 1.0f}, {3.0f, 0.0f}});
    c.BallEndInaccuracy = 1.0f;
    return c;
}

CameraCurves CameraCurves::Load(const std::string& assetPath) {
    CameraCurves curves = Defaults();
    nlohmann::json root;
    std::string error;
    if (!ReadJsonFile(AssetFilePath(assetPath), root, error)) {
        Log::Warning("camera curves: " + error + "; the built-in curves are used");
        return curves;
    }
    Read(root, curves, assetPath);
    return curves;
}

CameraCurves CameraCurves::FromText(const std::string& text, const std::string& source) {
    CameraCurves curves = Defaults();
    // The last argument turns exceptions off, so bad text comes back as a discarded value. Testing
    // for that first gives it a warning of its own instead of the one for a root that is not an
    // object.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Warning(source + ": not JSON; the built-in camera curves are used");
        return curves;
    }
    Read(root, curves, source);
    return curves;
}

}  // namespace qv
