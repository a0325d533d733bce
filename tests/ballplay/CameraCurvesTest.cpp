/*
 * Checks how curves are read between their keys and how the camera's set of curves is loaded from
 * text and from the assets. Bad input has to leave a log message and fall back to the defaults, so
 * the tests capture the log around the loading and compare the result with the built-in set.
 */
#include <gtest/gtest.h>

#include <string>

#include "ballplay/CameraCurves.h"
#include "ballplay/KeyCurve.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace qv {
namespace {

TEST(KeyCurveTest, ReadsBetweenKeysAlongStraightLinesAndHoldsOutside) {
    // Worked example: 0.75 lies half way between the keys at 0.5 and 1, so the value is 0.2 + 0.5
    // * (1 - 0.2) = 0.6. Before the first key and after the last one the end values hold, and a
    // curve without keys gives 0.
    const KeyCurve curve({{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}});
    struct Row {
        float T;
        float V;
    };
    for (const Row row : {Row{-1.0f, 0.0f}, Row{0.0f, 0.0f}, Row{0.25f, 0.1f}, Row{0.5f, 0.2f}, Row{0.75f, 0.6f},
                          Row{1.0f, 1.0f}, Row{3.0f, 1.0f}}) {
        EXPECT_NEAR(curve.Evaluate(row.T), row.V, 1e-6f) << row.T;
    }
    EXPECT_EQ(KeyCurve().Evaluate(0.5f), 0.0f);
}

TEST(CameraCurvesTest, BadCurvesAreLoggedAndKeepTheirBuiltInShape) {
    struct Row {
        const char* Text;
        const char* Logged;
    };
    // Each row pairs a bad text with a part of the message it must cause. The number 1e39 is valid
    // JSON but exceeds the largest float, about 3.4e38, so it is caught as not finite.
    const Row rows[] = {
        {R"({"PullBackCurve": 3})", "\"PullBackCurve\" is not a list"},
        {R"({"PullBackCurve": [[0, 0], [0, 1]]})", "does not come after"},
        {R"({"PullBackCurve": [[0, 0], ["a", 1]]})", "is not [time, value]"},
        {R"({"PullBackCurve": [[0, 0], [1e39, 1]]})", "not finite"},
        {"not json", "not JSON"},
        {R"({"BallEndInaccuracy": -2})", "BallEndInaccuracy"},
    };
    const CameraCurves defaults = CameraCurves::Defaults();
    for (const Row& row : rows) {
        LogCapture capture;
        const CameraCurves curves = CameraCurves::FromText(row.Text, "test");
        EXPECT_TRUE(capture.Contains(row.Logged)) << row.Text;
        // Both values are compared in every row, so an error in one entry must not disturb the
        // other. Exact equality is right because the fallback is the same built-in data.
        EXPECT_EQ(curves.PullBackCurve.Evaluate(0.5f), defaults.PullBackCurve.Evaluate(0.5f)) << row.Text;
        EXPECT_EQ(curves.BallEndInaccuracy, defaults.BallEndInaccuracy) << row.Text;
    }
}

TEST(CameraCurvesTest, TheShippedFileMatchesTheBuiltInShapesAndTheirPromises) {
    // The assets directory is global, so it is set just for the load and put back before any check
    // can fail.
    Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
    LogCapture capture;
    const CameraCurves shipped = CameraCurves::Load();
    Application::SetAssetsDir("");
    // Without this check a curve missing from the file would be replaced by its default and then
    // pass the comparison below against itself.
    EXPECT_FALSE(capture.Contains("built-in", LogLevel::Warning)) << "every curve is in the file";
    const CameraCurves defaults = CameraCurves::Defaults();
    // These three curves are sampled every 0.05 from 0 to about 5, which also covers times past
    // their last key if they end earlier.
    for (float t = 0.0f; t <= 5.0f; t += 0.05f) {
        EXPECT_FLOAT_EQ(shipped.RiskyShotCurve.Evaluate(t), defaults.RiskyShotCurve.Evaluate(t));
        EXPECT_FLOAT_EQ(shipped.AimAmountCurve.Evaluate(t), defaults.AimAmountCurve.Evaluate(t));
        EXPECT_FLOAT_EQ(shipped.PowerShotFadeCurve.Evaluate(t), defaults.PowerShotFadeCurve.Evaluate(t));
    }
    // The aim curves map 0..1 onto 0..1, the wobble dips below the perfect threshold in each cycle,
    // and the marker of a risky stroke has faded within five seconds.
    EXPECT_EQ(shipped.AimAmountCurve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(shipped.AimAmountCurve.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(shipped.AimAmountCurvePortrait.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(shipped.PullBackCurve.Evaluate(1.0f), 1.0f);
    // One sample below 0.1 is enough. The phase moves in steps of 0.01, so a dip narrower than
    // that could slip between two samples.
    bool dips = false;
    for (float phase = 0.0f; phase < 1.0f; phase += 0.01f) dips |= shipped.RiskyShotCurve.Evaluate(phase) < 0.1f;
    EXPECT_TRUE(dips);
    EXPECT_EQ(shipped.PowerShotFadeCurve.Evaluate(5.0f), 0.0f);
    EXPECT_LE(shipped.BallEndInaccuracy, 1.0f) << "risky scatter stays playable";
}

}  // namespace
}  // namespace qv
