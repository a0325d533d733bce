/*
 * Checks the camera's zoom, spring-back, field of view and look height as plain functions of
 * numbers, with no engine or scene set up. State that runs over several frames, such as the height
 * and ratio of the spring-back, is kept by the caller and passed in again at the next step.
 */
#include <gtest/gtest.h>

#include "ballplay/CameraFraming.h"

namespace qv {
namespace {

// The limits are 15 and 60 with a stretch of 5, so zooming may reach 10 to 65 before the
// spring-back returns it to 15 to 60.
const CameraFraming::ZoomLimits LIMITS{15.0f, 60.0f, 5.0f};

TEST(CameraFramingTest, TheWheelChangesTheIdleDistanceByThreePerUnitWithinTheStretchedLimits) {
    struct Row {
        float Height;
        float Scroll;
        float Result;
    };
    // A unit of scroll takes off 3, so 45 becomes 42. Twenty units would give 45 - 60 = -15, which
    // is held at the stretched limit of 10.
    const Row rows[] = {
        {45.0f, 1.0f, 42.0f}, {45.0f, -1.0f, 48.0f}, {45.0f, 2.5f, 37.5f},
        {45.0f, 20.0f, 10.0f}, {45.0f, -20.0f, 65.0f},
    };
    for (const Row& row : rows) EXPECT_FLOAT_EQ(CameraFraming::WheelZoom(row.Height, row.Scroll, LIMITS), row.Result);
}

TEST(CameraFramingTest, APinchToHalfTheFingerDistanceDoublesTheIdleDistanceUpToTheStretch) {
    // The result is the starting height times the old finger distance over the new one: 20 * 200 /
    // 100 = 40. The next row would give 90 and is held at 65, while 11.25 lies below 15 but within
    // the stretch. With a new distance of 0 there is nothing to divide by, and the last height
    // passed in comes back.
    EXPECT_FLOAT_EQ(CameraFraming::PinchZoom(20.0f, 200.0f, 100.0f, 20.0f, LIMITS), 40.0f);
    EXPECT_FLOAT_EQ(CameraFraming::PinchZoom(45.0f, 200.0f, 100.0f, 45.0f, LIMITS), 65.0f);
    EXPECT_FLOAT_EQ(CameraFraming::PinchZoom(45.0f, 100.0f, 400.0f, 45.0f, LIMITS), 11.25f);
    EXPECT_FLOAT_EQ(CameraFraming::PinchZoom(45.0f, 100.0f, 0.0f, 33.0f, LIMITS), 33.0f) << "no distance, no change";
}

TEST(CameraFramingTest, AnOvershootSpringsBackToTheLimitOverOneSecond) {
    struct Row {
        float Start;
        float Goal;
    };
    for (const Row row : {Row{65.0f, 60.0f}, Row{10.0f, 15.0f}}) {
        float height = row.Start;
        float ratio = 0.0f;
        // Twenty steps of 0.05 s make up the second. Height and ratio are fed back in at each step
        // while the start stays fixed, so from 65 the height is 62.5 at frame 10.
        for (int frame = 1; frame <= 20; ++frame) {
            const CameraFraming::SpringBack back = CameraFraming::SpringBackStep(height, ratio, row.Start, 0.05f, LIMITS);
            height = back.Height;
            ratio = back.Ratio;
            if (frame == 10) {
                EXPECT_NEAR(height, (row.Start + row.Goal) / 2.0f, 1e-4f) << "half way at 0.5 s";
            }
            if (frame < 20) {
                EXPECT_NE(height, row.Goal) << "still moving at frame " << frame;
            }
        }
        EXPECT_FLOAT_EQ(height, row.Goal) << "there after one second";
        const CameraFraming::SpringBack after = CameraFraming::SpringBackStep(height, ratio, row.Start, 0.05f, LIMITS);
        EXPECT_FLOAT_EQ(after.Height, row.Goal) << "and stays";
    }
}

TEST(CameraFramingTest, ADistanceInsideTheLimitsDoesNotSpringBack) {
    // The height of 30 is returned untouched although the start of 50 differs from it, yet the
    // ratio still advances from 0.2 to 0.3.
    const CameraFraming::SpringBack back = CameraFraming::SpringBackStep(30.0f, 0.2f, 50.0f, 0.1f, LIMITS);
    EXPECT_FLOAT_EQ(back.Height, 30.0f);
    EXPECT_FLOAT_EQ(back.Ratio, 0.3f);
}

TEST(CameraFramingTest, FieldOfViewBlendsFromTheReadyViewToTheFocusedOneWithInOutCubicEasing) {
    struct Row {
        float Focus;
        float Fov;
    };
    // In the first half the easing is 4 t^3, so a focus of 0.25 gives 0.0625 of the 30 degrees, or
    // 68.125. The second half mirrors it, and a focus outside 0 to 1 is held at the nearer end.
    const Row rows[] = {
        {0.0f, 70.0f}, {0.25f, 70.0f - 30.0f * 0.0625f}, {0.5f, 55.0f}, {0.75f, 40.0f + 30.0f * 0.0625f},
        {1.0f, 40.0f}, {-1.0f, 70.0f}, {2.0f, 40.0f},
    };
    for (const Row& row : rows) EXPECT_NEAR(CameraFraming::FieldOfView(row.Focus, 70.0f, 40.0f), row.Fov, 1e-4f) << row.Focus;
}

TEST(CameraFramingTest, ALookTargetBelowTheSurfaceSinksTowardMinusThree) {
    struct Row {
        float Y;
        float Result;
    };
    // Heights from 0 upward pass unchanged, and slightly negative ones are lowered by a half here.
    // The value -3 is a floor, so a target at -4 or -10 is raised to it.
    const Row rows[] = {{2.0f, 2.0f}, {0.0f, 0.0f}, {-1.0f, -1.5f}, {-2.0f, -2.5f}, {-4.0f, -3.0f}, {-10.0f, -3.0f}};
    for (const Row& row : rows) EXPECT_FLOAT_EQ(CameraFraming::LookTargetHeight(row.Y), row.Result) << row.Y;
}

}  // namespace
}  // namespace qv
