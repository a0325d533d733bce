/*
 * Checks the six planes worked out from a world-to-clip matrix: their normals and distances, which
 * points they let through, and how boxes are tested against them. The answers are also compared
 * with the camera's own viewport conversion and with IsVisible, so that the separate ways of
 * deciding visibility cannot drift apart. The last test reads the planes from a Camera component
 * and so needs the engine's global state, which its fixture resets before and after.
 */
#include "platform/render/FrustumPlanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"

namespace qv {
namespace {

// The default rectangle is square, so the horizontal field of view equals the vertical one and the
// side planes can be worked out by hand.
CameraView MakeView(Vector3 position, Quaternion rotation, float fov, float nearClip, float farClip,
                    Rect rect = Rect(0, 0, 600, 600)) {
    CameraView view;
    view.Position = position;
    view.Rotation = rotation;
    view.FieldOfView = fov;
    view.NearClip = nearClip;
    view.FarClip = farClip;
    view.PixelRect = rect;
    return view;
}

// Relies on normals that face into the view: a negative signed distance to one plane is enough to
// put the point outside, while a point exactly on a plane counts as inside.
bool InsideAll(const FrustumPlaneSet& planes, Vector3 p) {
    for (const Plane& plane : planes) {
        if (plane.GetDistanceToPoint(p) < 0.0f) return false;
    }
    return true;
}

TEST(FrustumPlanes, SixUnitPlanesInOrderFacingIntoTheView) {
    // Looking along +z with a 90 degree field of view on a square view: the side planes are at 45 degrees.
    const CameraView view = MakeView(Vector3::Zero(), Quaternion::Identity(), 90.0f, 1.0f, 10.0f);
    const FrustumPlaneSet planes = CalculateFrustumPlanes(view.WorldToClip());
    const float h = std::sqrt(0.5f);
    struct Case {
        FrustumPlane Which;
        const char* Name;
        Vector3 Normal;
        float Distance;
    };
    // A point's signed distance is the dot product with the normal plus the plane's distance. The
    // left plane gives h * (x + z), which is zero on the edge x = -z; the near plane gives z - 1
    // and the far plane 10 - z, hence the distances -1 and 10.
    const Case cases[] = {
        {FrustumPlane::Left, "left", {h, 0, h}, 0.0f},      {FrustumPlane::Right, "right", {-h, 0, h}, 0.0f},
        {FrustumPlane::Bottom, "bottom", {0, h, h}, 0.0f},  {FrustumPlane::Top, "top", {0, -h, h}, 0.0f},
        {FrustumPlane::Near, "near", {0, 0, 1}, -1.0f},     {FrustumPlane::Far, "far", {0, 0, -1}, 10.0f},
    };
    for (const Case& c : cases) {
        // The enum's value is the index into the set, so this also fixes the order of the planes.
        const Plane& plane = planes[static_cast<size_t>(c.Which)];
        EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-5f) << c.Name;
        EXPECT_NEAR(plane.normal.x, c.Normal.x, 1e-4f) << c.Name;
        EXPECT_NEAR(plane.normal.y, c.Normal.y, 1e-4f) << c.Name;
        EXPECT_NEAR(plane.normal.z, c.Normal.z, 1e-4f) << c.Name;
        EXPECT_NEAR(plane.distance, c.Distance, 1e-3f) << c.Name;
    }
}

TEST(FrustumPlanes, PointsInsideAllPlanesAreExactlyThoseTheCameraSees) {
    const CameraView views[] = {
        MakeView(Vector3::Zero(), Quaternion::Identity(), 60.0f, 0.3f, 100.0f, Rect(0, 0, 800, 600)),
        MakeView(Vector3(3, 5, -8), Quaternion::Euler(30, -40, 0), 45.0f, 0.5f, 50.0f, Rect(0, 0, 1280, 720)),
        MakeView(Vector3(-2, 1, 4), Quaternion::Euler(10, 170, 15), 75.0f, 1.0f, 30.0f, Rect(100, 50, 320, 480)),
    };
    // Viewport points (x, y over the view, z the distance ahead) just inside and just outside each plane.
    struct Case {
        const char* Name;
        Vector3 Viewport;
        bool Inside;
    };
    // The depths have to suit all three views, whose near distances are 0.3, 0.5 and 1 and whose
    // far distances are 100, 50 and 30. So 1.05 is past the largest near distance, 0.2 is before
    // the smallest, 25 is within the shortest view and 101 is beyond the longest.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f, 10}, true},
        {"near the bottom-left corner", {0.02f, 0.03f, 5}, true},
        {"near the top-right corner, far away", {0.97f, 0.98f, 25}, true},
        {"beyond the left edge", {-0.03f, 0.5f, 10}, false},
        {"beyond the right edge", {1.03f, 0.5f, 10}, false},
        {"below the bottom edge", {0.5f, -0.03f, 10}, false},
        {"above the top edge", {0.5f, 1.03f, 10}, false},
        {"just past the near plane", {0.5f, 0.5f, 1.05f}, true},
        {"before the near plane", {0.5f, 0.5f, 0.2f}, false},
        {"beyond the far plane", {0.5f, 0.5f, 101}, false},
    };
    for (const CameraView& view : views) {
        const FrustumPlaneSet planes = CalculateFrustumPlanes(view.WorldToClip());
        for (const Case& c : cases) {
            // The point is placed through the viewport conversion and judged by planes taken from
            // the clip matrix, so an error in either one shows up here.
            const Vector3 world = view.ViewportToWorldPoint(c.Viewport);
            EXPECT_EQ(InsideAll(planes, world), c.Inside) << c.Name << " at far " << view.FarClip;
        }
        EXPECT_FALSE(InsideAll(planes, view.Position - view.Forward() * 5.0f)) << "behind the camera";
    }
}

TEST(FrustumPlanes, BoxesPassWhenInsideOrCrossingAndFailWhenWhollyBehindOnePlane) {
    const CameraView view = MakeView(Vector3::Zero(), Quaternion::Identity(), 90.0f, 1.0f, 10.0f);
    const FrustumPlaneSet planes = CalculateFrustumPlanes(view.WorldToClip());
    struct Case {
        const char* Name;
        Bounds Box;
        bool Passes;
    };
    // With a 90 degree view the right plane is x = z. The box reaching round it has its centre
    // outside, but its corner at x = 5, z = 5.5 is inside. Moved to 6.6, its nearest corner is x =
    // 5.6, z = 5.5, just outside. The box around the camera reaches z = 1.1 and so crosses the
    // near plane at 1.
    const Case cases[] = {
        {"wholly inside", Bounds({0, 0, 5}, {1, 1, 1}), true},
        {"crossing the left plane", Bounds({-5, 0, 5}, {1, 1, 1}), true},
        {"crossing the far plane", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"around the whole view", Bounds({0, 0, 5}, {100, 100, 100}), true},
        {"around the camera", Bounds({0, 0, 0}, {2.2f, 2.2f, 2.2f}), true},
        {"a point inside", Bounds({1, 1, 3}, {0, 0, 0}), true},
        {"reaching round the right plane at a corner", Bounds({6, 0, 5}, {2, 1, 1}), true},
        {"beside the right plane", Bounds({6.6f, 0, 5}, {2, 1, 1}), false},
        {"above the top plane", Bounds({0, 8, 5}, {1, 1, 1}), false},
        {"between the camera and the near plane", Bounds({0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}), false},
        {"behind the camera", Bounds({0, 0, -5}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 0, 11}, {1, 1, 1}), false},
        {"a point outside", Bounds({0, -4, 3}, {0, 0, 0}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(TestPlanesAABB(planes, c.Box), c.Passes) << c.Name;
    EXPECT_TRUE(TestPlanesAABB({}, Bounds({0, 0, -50}, {1, 1, 1}))) << "no planes keep nothing out";
}

TEST(FrustumPlanes, AgreesWithTheViewVolumeCulling) {
    // A fixed seed gives the same 500 boxes on each run, so a reported box number can be
    // reproduced.
    Random::InitState(12345);
    const CameraView view = MakeView(Vector3(1, 2, -3), Quaternion::Euler(15, 30, 5), 60.0f, 0.3f, 40.0f,
                                     Rect(0, 0, 1280, 720));
    const FrustumPlaneSet planes = CalculateFrustumPlanes(view.WorldToClip());
    int inside = 0;
    int outside = 0;
    for (int i = 0; i < 500; ++i) {
        const Vector3 center(Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f));
        const Vector3 size(Random::Range(0.0f, 10.0f), Random::Range(0.0f, 10.0f), Random::Range(0.0f, 10.0f));
        const Bounds box(center, size);
        const bool passes = TestPlanesAABB(planes, box);
        EXPECT_EQ(passes, view.IsVisible(box)) << "box " << i;
        (passes ? inside : outside)++;
    }
    // Without a minimum for both outcomes, a sample lying wholly on one side would agree without
    // testing much.
    EXPECT_GT(inside, 20) << "the sample reaches into the view";
    EXPECT_GT(outside, 20);
}

// Engine and screen state are global, so they are set up before the test and put back afterwards;
// otherwise its camera object or its 800 by 600 screen could reach later tests.
class CameraFrustumTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetSize(800, 600);
    }
    void TearDown() override {
        Engine::Reset();
        Screen::SetSize(1280, 720);
    }
};

TEST_F(CameraFrustumTest, TheCamerasPlanesFollowItsTransformAndSettings) {
    GameObject* object = GameObject::Create("Camera");
    Camera* camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(80.0f);
    object->GetTransform()->SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));

    const FrustumPlaneSet planes = camera->CalculateFrustumPlanes();
    // The expected planes come from the component's own view, so this part checks that the
    // component passes its settings on. The fixed points below check the result independently.
    const FrustumPlaneSet expected = CalculateFrustumPlanes(camera->View().WorldToClip());
    for (size_t i = 0; i < planes.size(); ++i) {
        EXPECT_NEAR(planes[i].distance, expected[i].distance, 1e-4f) << i;
        EXPECT_TRUE(planes[i].normal == expected[i].normal) << i;
    }
    // Turned to look along +x from x = 10.
    EXPECT_TRUE(InsideAll(planes, Vector3(30, 0, 0)));
    EXPECT_FALSE(InsideAll(planes, Vector3(0, 0, 0))) << "behind";
    // The camera stands at x = 10 and sees 80 ahead, so its far plane is at x = 90 and 95 is
    // outside.
    EXPECT_FALSE(InsideAll(planes, Vector3(95, 0, 0))) << "past the far plane";
    const Plane& nearPlane = planes[static_cast<size_t>(FrustumPlane::Near)];
    EXPECT_NEAR(nearPlane.GetDistanceToPoint(Vector3(10.5f, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(nearPlane.normal.x, 1.0f, 1e-5f);

    object->GetTransform()->SetRotation(Quaternion::Euler(0, -90, 0));
    // The earlier set is a copy from before the turn, so the planes have to be calculated again.
    // The view now runs from x = 9.5 down to x = -70, which takes in the origin and leaves out x =
    // 30.
    const FrustumPlaneSet turned = camera->CalculateFrustumPlanes();
    EXPECT_TRUE(InsideAll(turned, Vector3(0, 0, 0))) << "now looking back along -x";
    EXPECT_FALSE(InsideAll(turned, Vector3(30, 0, 0)));
}

}  // namespace
}  // namespace qv
