#include "foundation/TangentSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace qv {
namespace {

Mesh MakeMesh(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uv,
              std::vector<uint32_t> triangles) {
    Mesh mesh("tangents");
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    return mesh;
}

void ExpectTangent(const Vector4& actual, const Vector4& expected, const std::string& label) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << label;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << label;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << label;
    EXPECT_EQ(actual.w, expected.w) << label;
}

// A unit quad lying flat (normal up), its vertices in the order (0,0), (1,0), (1,1), (0,1) of x and z,
// triangles (3, 2, 0) and (2, 1, 0). The tangent follows the direction in which u grows; w is -1 when
// cross(normal, tangent) points against the direction in which v grows (with +y up and this left-handed
// cross product, cross(up, +x) is -z).
TEST(TangentSolverTest, FlatQuadTable) {
    const std::vector<Vector3> quad = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const std::vector<Vector3> up(4, Vector3(0, 1, 0));
    struct Case {
        const char* Name;
        std::vector<Vector2> Uv;
        Vector4 Expected;
    };
    const std::vector<Case> cases = {
        {"u along x, v along z", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 0, 0, -1}},
        {"u mirrored", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {-1, 0, 0, 1}},
        {"v mirrored", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {1, 0, 0, 1}},
        {"u along z, v along x", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 0, 1, 1}},
        {"scaled coordinates", {{0, 0}, {4, 0}, {4, 0.5f}, {0, 0.5f}}, {1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        Mesh mesh = MakeMesh(quad, up, c.Uv, {3, 2, 0, 2, 1, 0});
        TangentSolver::calculateMeshTangents(mesh);
        ASSERT_EQ(mesh.Tangents().size(), 4u) << c.Name;
        for (size_t i = 0; i < 4; ++i) ExpectTangent(mesh.Tangents()[i], c.Expected, std::string(c.Name) + " #" + std::to_string(i));
    }
}

// One sloped triangle with a tilted, unnormalised normal, step by step in Python with float rounding:
// sdir (2.2857144, 0.5714286, -1.7142859), tdir (-0.5714286, 0.8571429, 3.4285717); the engine's
// orthonormalisation of sdir against normalise(0.1, 1, -0.2) gives (0.808699906, -0.192066222,
// -0.555981219) and dot(cross(n, t), tdir) < 0, so w = -1.
TEST(TangentSolverTest, SlopedTriangleGolden) {
    Mesh mesh = MakeMesh({{0, 0, 0}, {2, 1, 0}, {0, 1, 3}}, std::vector<Vector3>(3, Vector3(0.1f, 1, -0.2f)),
                         {{0, 0}, {1, 0.5f}, {0.25f, 1}}, {0, 1, 2});
    TangentSolver::calculateMeshTangents(mesh);
    ASSERT_EQ(mesh.Tangents().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ExpectTangent(mesh.Tangents()[i], {0.808699906f, -0.192066222f, -0.555981219f, -1}, "vertex " + std::to_string(i));
    }
}

void ExpectUsableTangent(const Vector4& tangent, Vector3 normal, const std::string& label) {
    ASSERT_TRUE(std::isfinite(tangent.x) && std::isfinite(tangent.y) && std::isfinite(tangent.z)) << label;
    EXPECT_NEAR(tangent.XYZ().Magnitude(), 1.0f, 1e-5f) << label;
    EXPECT_NEAR(Vector3::Dot(tangent.XYZ(), normal.Normalized()), 0.0f, 1e-5f) << label;
    EXPECT_TRUE(tangent.w == 1.0f || tangent.w == -1.0f) << label;
}

// Split terrain blocks leave triangles whose texture coordinates coincide or lie on a line. They are
// left out: the vertices they share with proper triangles keep the proper tangent, and a vertex only
// they touch still gets a finite tangent perpendicular to its normal.
TEST(TangentSolverTest, TrianglesWithoutTextureAreaAreLeftOut) {
    struct Case {
        const char* Name;
        Vector2 Uv4, Uv5;
    };
    const std::vector<Case> cases = {
        {"coinciding coordinates", {0, 0}, {0, 0}},
        {"coordinates on a line", {0.5f, 0}, {2, 0}},
    };
    for (const Case& c : cases) {
        // The quad of the previous test plus two slivers (0, 4, 1) and (4, 5, 1) below its front edge,
        // whose coordinates all lie on the line v = 0.
        Mesh mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0.5f, 0, -1}, {0.7f, 0, -2}},
                             std::vector<Vector3>(6, Vector3(0, 1, 0)),
                             {{0, 0}, {1, 0}, {1, 1}, {0, 1}, c.Uv4, c.Uv5}, {3, 2, 0, 2, 1, 0, 0, 4, 1, 4, 5, 1});
        TangentSolver::calculateMeshTangents(mesh);
        ASSERT_EQ(mesh.Tangents().size(), 6u) << c.Name;
        for (size_t i = 0; i < 4; ++i) {
            ExpectTangent(mesh.Tangents()[i], {1, 0, 0, -1}, std::string(c.Name) + " #" + std::to_string(i));
        }
        for (size_t i = 4; i < 6; ++i) {
            ExpectUsableTangent(mesh.Tangents()[i], Vector3(0, 1, 0), std::string(c.Name) + " #" + std::to_string(i));
        }
    }
}

TEST(TangentSolverTest, EveryVertexGetsAUsableTangent) {
    // Vertices no triangle uses, and a mesh whose coordinates are missing altogether.
    Mesh unused = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}}, std::vector<Vector3>(4, Vector3(0, 0, -1)),
                           {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, {0, 2, 1});
    TangentSolver::calculateMeshTangents(unused);
    ASSERT_EQ(unused.Tangents().size(), 4u);
    for (size_t i = 0; i < 4; ++i) ExpectUsableTangent(unused.Tangents()[i], Vector3(0, 0, -1), "unused #" + std::to_string(i));

    Mesh bare("bare");
    bare.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    bare.SetTriangles({0, 1, 2});
    TangentSolver::calculateMeshTangents(bare);
    ASSERT_EQ(bare.Tangents().size(), 3u);
    for (const Vector4& t : bare.Tangents()) {
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
        EXPECT_NEAR(t.XYZ().Magnitude(), 1.0f, 1e-5f);
    }

    Mesh empty("empty");
    TangentSolver::calculateMeshTangents(empty);
    EXPECT_TRUE(empty.Tangents().empty());
}

}  // namespace
}  // namespace qv
