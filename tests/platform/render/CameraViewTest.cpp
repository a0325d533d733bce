/*
 * Checks that the camera's conversions between world, screen, viewport and clip space agree with
 * hand-worked numbers and with one another, and that box culling follows the same view volume.
 * Expected positions come from the tangent of half the field of view, or from feeding one
 * conversion's result into its opposite. The tests share one lens from MakeCamera, so their
 * numbers rest on a 60 degree field of view, a near distance of 0.5 and a far distance of 500.
 */
#include "platform/render/CameraView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

CameraView MakeCamera(Vector3 position, Quaternion rotation, Rect rect = Rect(0, 0, 800, 600)) {
    CameraView camera;
    camera.Position = position;
    camera.Rotation = rotation;
    camera.FieldOfView = 60.0f;
    camera.NearClip = 0.5f;
    camera.FarClip = 500.0f;
    camera.PixelRect = rect;
    return camera;
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CameraView, WorldToScreenHasYUpFromTheBottomLeftAndZAsDistanceAhead) {
    const CameraView camera = MakeCamera(Vector3(0, 0, 0), Quaternion::Identity());
    const float top = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;  // half the view's height at distance 10
    // The field of view is vertical, so the half width follows from the aspect ratio: 5.77 * 800 /
    // 600 = 7.70.
    const float side = top * 800.0f / 600.0f;
    struct Case {
        const char* Name;
        Vector3 World;
        Vector3 Screen;
    };
    // In the last case the point stays 5.77 up while the half height at distance 20 has grown to
    // 11.55, so it lands halfway up the upper half: 300 + 150 = 450.
    const Case cases[] = {
        {"straight ahead is the middle", {0, 0, 10}, {400, 300, 10}},
        {"the top edge of the field of view", {0, top, 10}, {400, 600, 10}},
        {"the bottom-left corner", {-side, -top, 10}, {0, 0, 10}},
        {"right and up", {side * 0.5f, top * 0.5f, 10}, {600, 450, 10}},
        {"farther away, same direction", {0, top, 20}, {400, 450, 20}},
    };
    for (const Case& c : cases) ExpectNear(camera.WorldToScreenPoint(c.World), c.Screen, 1e-2f, c.Name);
    EXPECT_LT(camera.WorldToScreenPoint(Vector3(0, 0, -5)).z, 0.0f) << "behind the camera";
}

TEST(CameraView, ScreenAndWorldPointsRoundTripForTurnedCamerasAndOffsetRects) {
    const CameraView cameras[] = {
        MakeCamera(Vector3(0, 0, 0), Quaternion::Identity()),
        MakeCamera(Vector3(3, 5, -8), Quaternion::Euler(30, -40, 0)),
        MakeCamera(Vector3(-2, 1, 4), Quaternion::Euler(10, 170, 15), Rect(100, 50, 320, 480)),
    };
    const Vector3 points[] = {{0, 0, 10}, {1, 2, 3}, {-4, 0.5f, 12}, {6, -3, 20}};
    for (const CameraView& camera : cameras) {
        for (const Vector3& p : points) {
            const Vector3 screen = camera.WorldToScreenPoint(p);
            // Points behind the camera or before the near plane are left out, because the ray
            // check below needs the point to lie ahead of the ray's origin. For the third camera,
            // turned by 170 degrees, (0, 0, 10) is such a point.
            if (screen.z <= camera.NearClip) continue;
            ExpectNear(camera.ScreenToWorldPoint(screen), p, 2e-3f, "screen round trip");
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p)), p, 2e-3f, "viewport round trip");
            const Ray ray = camera.ScreenPointToRay(screen);
            const Vector3 toPoint = (p - ray.origin).Normalized();
            // Both vectors have unit length, so 0.99999 allows an angle of about a quarter of a
            // degree.
            EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.99999f) << "the ray passes through the point";
        }
        ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(Vector3(123, 45, 6))),
                   Vector3(123, 45, 6), 1e-3f, "viewport and screen");
    }
}

TEST(CameraView, RaysStartOnTheNearPlane) {
    const CameraView camera = MakeCamera(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    // A yaw of 90 degrees turns forward from +z to +x, so the near plane's middle is at x = 1 +
    // 0.5 = 1.5.
    const Ray ray = camera.ScreenPointToRay(Vector3(400, 300, 0));
    ExpectNear(ray.direction, Vector3(1, 0, 0), 1e-5f, "through the middle along forward");
    ExpectNear(ray.origin, Vector3(1.5f, 2, 3), 1e-5f, "on the near plane");
    const Vector3 viewport = camera.ScreenToViewportPoint(Vector3(600, 150, 0));
    EXPECT_NEAR(viewport.x, 0.75f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.25f, 1e-6f);
}

TEST(CameraView, ClipSpaceMatchesTheScreenAndTheDepthRange) {
    const CameraView camera = MakeCamera(Vector3(2, 1, -3), Quaternion::Euler(15, 25, 0));
    const Vector3 p(4, 2, 9);
    const Vector4 clip = camera.WorldToClip() * Vector4(p, 1.0f);
    const Vector3 viewport = camera.WorldToViewportPoint(p);
    // After division by w the visible range is -1 to 1, and adding 1 and halving brings it to the
    // viewport's 0 to 1. w itself carries the distance ahead.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
    EXPECT_NEAR(clip.w, viewport.z, 1e-4f);
    const Vector4 nearPoint = camera.WorldToClip() * Vector4(camera.Position + camera.Forward() * camera.NearClip, 1);
    const Vector4 farPoint = camera.WorldToClip() * Vector4(camera.Position + camera.Forward() * camera.FarClip, 1);
    // Depth follows the OpenGL range, -1 on the near plane and 1 on the far plane.
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
}

TEST(CameraView, CullsBoxesOutsideTheViewVolume) {
    const CameraView camera = MakeCamera(Vector3(0, 0, 0), Quaternion::Identity());
    struct Case {
        const char* Name;
        Vector3 Center;
        Vector3 Size;
        bool Visible;
    };
    // Sizes are full extents: the box poking in spans x from -17 to -7, and the view's left edge
    // at distance 10 is at -7.70, so a strip of it is visible.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far to the left", {-100, 0, 10}, {1, 1, 1}, false},
        {"poking in from the left", {-12, 0, 10}, {10, 1, 1}, true},
        {"beyond the far plane", {0, 0, 600}, {1, 1, 1}, false},
        {"around the camera", {0, 0, 0}, {4, 4, 4}, true},
        {"above", {0, 50, 10}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(camera.IsVisible(Bounds(c.Center, c.Size)), c.Visible) << c.Name;
}

}  // namespace
}  // namespace qv
