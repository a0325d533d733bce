/*
 * Builds ribbon meshes with LineRibbon::Build and checks the geometry that comes out: two vertices
 * per point, two triangles per segment, width and colour blended along the line. The second test
 * feeds lines that lack a direction or a side to face, and asks for finite vertices.
 */
#include "platform/render/LineRibbon.h"

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

namespace qv {
namespace {

TEST(LineRibbon, FacesTheCameraAndBlendsWidthAndColourAlongItsLength) {
    // Segments of length 1 and 3 put the middle point at 1 / 4 = 0.25 of the line, where its index
    // would give 0.5. The width there is 0.2 + 0.8 * 0.25 = 0.4.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    const Vector3 camera(2, 0, -10);
    Mesh mesh;
    LineRibbon::Build(points, Color::Red(), Color::Blue(), 0.2f, 1.0f, camera, mesh);
    ASSERT_EQ(mesh.VertexCount(), 6u);
    ASSERT_EQ(mesh.TriangleCount(), 4u);
    const float fractions[] = {0.0f, 0.25f, 1.0f};  // by length, not by point index
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 a = mesh.Vertices()[i * 2], b = mesh.Vertices()[i * 2 + 1];
        const float width = 0.2f + 0.8f * fractions[i];
        EXPECT_NEAR(Vector3::Distance(a, b), width, 1e-5f) << "point " << i;
        const Vector3 across = (b - a).Normalized();
        const Vector3 toCamera = (camera - points[i]).Normalized();
        EXPECT_NEAR(Vector3::Dot(across, toCamera), 0.0f, 1e-5f) << "the strip turns to the camera at " << i;
        EXPECT_NEAR(Vector3::Dot(across, Vector3::Right()), 0.0f, 1e-5f) << "and lies across the line at " << i;
        const Color expected = Color::LerpUnclamped(Color::Red(), Color::Blue(), fractions[i]);
        EXPECT_NEAR(mesh.Colors()[i * 2].r, expected.r, 1e-5f);
        EXPECT_NEAR(mesh.Colors()[i * 2 + 1].b, expected.b, 1e-5f);
        EXPECT_NEAR(mesh.Uv()[i * 2].x, fractions[i], 1e-5f);
    }
    EXPECT_NEAR(mesh.GetBounds().Max().x, 4.0f, 1e-5f);
}

TEST(LineRibbon, DegenerateLinesGiveNoNaN) {
    struct Case {
        const char* Name;
        std::vector<Vector3> Points;
        Vector3 Camera;
        size_t Vertices;
    };
    // Coincident points leave no line direction, the end-on line runs parallel to the view, and a
    // camera at the first point leaves no view direction there.
    const Case cases[] = {
        {"no points", {}, {0, 0, -5}, 0},
        {"one point", {{1, 1, 1}}, {0, 0, -5}, 0},
        {"the same point twice", {{1, 1, 1}, {1, 1, 1}}, {0, 0, -5}, 4},
        {"seen end on", {{0, 0, 0}, {0, 0, 5}}, {0, 0, -5}, 4},
        {"camera on the line", {{0, 0, 0}, {2, 0, 0}}, {0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        LineRibbon::Build(c.Points, Color::White(), Color::White(), 0.5f, 0.5f, c.Camera, mesh);
        ASSERT_EQ(mesh.VertexCount(), c.Vertices) << c.Name;
        for (const Vector3& v : mesh.Vertices()) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.Name;
        }
        // Coincident points are exempt from the width check; they only have to stay finite.
        if (c.Vertices == 4 && c.Points[0] != c.Points[1]) {
            EXPECT_NEAR(Vector3::Distance(mesh.Vertices()[0], mesh.Vertices()[1]), 0.5f, 1e-5f) << c.Name;
        }
    }
}

}  // namespace
}  // namespace qv
