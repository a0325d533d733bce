/*
 * Checks the matrix that takes world points into a projector's box, where each axis runs from 0 to
 * 1, and the world-space boxes derived from it and from TransformBounds.
 */
#include "platform/render/ProjectorVolume.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(ProjectorVolume, MapsItsBoxOntoTextureSpace) {
    ProjectorVolume p;
    p.Position = Vector3(2, 10, 3);
    p.Rotation = Quaternion::LookRotation(Vector3::Down(), Vector3::Forward());  // looking down, v along +z
    // The size is half the height, and the aspect ratio widens it: the box reaches 2 up and down
    // and 2 * 1.5 = 3 to each side.
    p.OrthographicSize = 2.0f;
    p.AspectRatio = 1.5f;
    p.NearClip = 1.0f;
    p.FarClip = 11.0f;
    const Matrix4x4 m = p.WorldToProjector();
    struct Case {
        const char* Name;
        Vector3 World;
        Vector3 Box;
    };
    const Case cases[] = {
        {"middle of the near plane", {2, 9, 3}, {0.5f, 0.5f, 0}},
        {"middle of the far plane", {2, -1, 3}, {0.5f, 0.5f, 1}},
        // The projector's right is +x (Cross(up, forward) with up +z and forward down).
        {"right edge", {2 + 3, 4, 3}, {1.0f, 0.5f, 0.5f}},
        {"top edge is up the projector's up axis", {2, 4, 3 + 2}, {0.5f, 1.0f, 0.5f}},
        {"bottom-left corner", {2 - 3, 4, 3 - 2}, {0, 0, 0.5f}},
    };
    // Depth runs from 0 at the near plane to 1 at the far one. From a height of 10 looking down, y
    // = 4 is 6 away, which gives (6 - 1) / (11 - 1) = 0.5.
    for (const Case& c : cases) ExpectNear(m.MultiplyPoint3x4(c.World), c.Box, c.Name);

    const Bounds bounds = p.WorldBounds();
    // The box starts at the near plane, not at the projector: y spans 10 - 11 = -1 to 10 - 1 = 9.
    ExpectNear(bounds.Min(), Vector3(-1, -1, 1), "bounds min");
    ExpectNear(bounds.Max(), Vector3(5, 9, 5), "bounds max");
}

TEST(ProjectorVolume, TransformBoundsCoversTurnedAndScaledBoxes) {
    Bounds local;
    local.SetMinMax(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 45, 0), Vector3(2, 1, 1));
    const Bounds world = TransformBounds(local, m);
    ExpectNear(world.center, Vector3(10, 0, 0), "centre");
    // Scaling comes first and gives half sizes 2, 1, 1. Turned by 45 degrees, both reach along x,
    // 2 * 0.7071 + 0.7071 = 2.1213, and the same holds along z.
    const float e = 2.0f * std::sqrt(0.5f) + std::sqrt(0.5f);
    ExpectNear(world.extents, Vector3(e, 1, e), "extents");
}

}  // namespace
}  // namespace qv
