/*
 * Checks how Mesh derives normals and bounds, which input it refuses, and how its version and
 * resource ID behave. Where a test builds geometry it sets the vertices first, because indices and
 * channel lengths are judged against the vertex count of that moment, and calls the Recalculate
 * methods last. Refusals are watched through a LogCapture opened after the valid setup, and
 * releases through a listener registered with RenderResource. The normal and refusal cases are
 * tables whose case name goes into the failure text.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "tests/platform/render/RenderTestMeshes.h"

namespace qv {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

struct NormalCase {
    const char* Name;
    std::vector<Vector3> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Vector3> Expected;
};

// The expected normals follow Cross(b - a, c - a) for a triangle a-b-c. In the first case that is
// (0,1,0) x (1,0,0) = (0,0,-1), towards a viewer at -z. Swapping b and c flips the sign, which
// gives the second case its +z.
TEST(Mesh, RecalculateNormalsFollowsClockwiseWindingAndSkipsZeroAreaTriangles) {
    // Each part of a normalised (-1, 1, 0) has this size. In the shared-edge case the faces give
    // (0,1,0) and (-1,0,0) with equal areas, so vertices 0 and 1 get (-s, s, 0) whether or not
    // area weights the sum, while 2 and 3 keep the normal of their single face.
    const float s = std::sqrt(0.5f);
    const NormalCase cases[] = {
        // Seen from -z (a camera looking forward), a-b-c runs clockwise: the front faces the camera.
        {"clockwise from the front faces back", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2},
         {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        {"the other winding faces forward", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2},
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"a ground quad faces up", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3},
         {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
        // Vertex 3 lies on the line 0-1: the sliver 0-3-1 has no area and must not tilt vertex 0 or 1.
        {"a zero-area sliver adds nothing", {{0, 0, 0}, {0, 0, 2}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 3, 1},
         {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
        {"a vertex only on degenerate triangles gets up", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 1, 2},
         {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
        {"repeated indices give no NaN", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 1}, {{0, 1, 0}, {0, 1, 0}}},
        // Two faces meeting at a shared edge average there.
        {"a shared edge is smoothed", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}}, {0, 1, 2, 0, 3, 1},
         {{-s, s, 0}, {-s, s, 0}, {0, 1, 0}, {-1, 0, 0}}},
        {"a millimetre triangle still gets a unit normal", {{0, 0, 0}, {0, 0, 0.001f}, {0.001f, 0, 0}}, {0, 1, 2},
         {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
    };
    for (const NormalCase& c : cases) {
        Mesh mesh(c.Name);
        mesh.SetVertices(c.Vertices);
        ASSERT_TRUE(mesh.SetTriangles(c.Indices)) << c.Name;
        mesh.RecalculateNormals();
        // Asserted before the loop, which indexes Normals() up to the expected count.
        ASSERT_EQ(mesh.Normals().size(), c.Expected.size()) << c.Name;
        for (size_t i = 0; i < c.Expected.size(); ++i) {
            const Vector3 n = mesh.Normals()[i];
            // Stops at the first NaN or infinity, the usual result of normalising a zero-length
            // sum.
            ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) << c.Name;
            ExpectNear(n, c.Expected[i], std::string(c.Name) + ", vertex " + std::to_string(i));
        }
    }
}

TEST(Mesh, NormalsOfEverySubMeshCount) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 0, 0}, {5, 1, 0}, {6, 0, 0}});
    // Sub-mesh 1 must exist before triangles are given to it, or SetTriangles refuses them.
    mesh.SetSubMeshCount(2);
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    ASSERT_TRUE(mesh.SetTriangles({3, 4, 5}, 1));
    mesh.RecalculateNormals();
    ExpectNear(mesh.Normals()[0], Vector3(0, 1, 0), "sub-mesh 0");
    // Vertices 3-4-5 give (0,1,0) x (1,0,0) = (0,0,-1), so normals are built from both sub-meshes
    // and not just the first.
    ExpectNear(mesh.Normals()[3], Vector3(0, 0, -1), "sub-mesh 1");
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_EQ(mesh.SubMeshTriangleCount(1), 1u);
    // Triangles() joins the sub-meshes in order, and the indices stay relative to the one shared
    // vertex list.
    EXPECT_EQ(mesh.Triangles(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(Mesh, BoundsEncloseTheVertices) {
    Mesh mesh;
    mesh.SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}});
    mesh.RecalculateBounds();
    // Each axis is taken on its own, so the corners need not be vertices: the minimum takes x from
    // the first vertex, y from the second and z from the third.
    ExpectNear(mesh.GetBounds().Min(), Vector3(-1, -5, -7), "min");
    ExpectNear(mesh.GetBounds().Max(), Vector3(4, 2, 6), "max");
    mesh.Clear();
    // With no vertices left the box must fall back to zero size, not keep the old one or start
    // from extreme values.
    mesh.RecalculateBounds();
    ExpectNear(mesh.GetBounds().extents, Vector3(0, 0, 0), "empty");
}

TEST(Mesh, RefusesBadTrianglesAndChannelsWithALoggedReason) {
    struct Case {
        const char* Name;
        std::vector<uint32_t> Indices;
        int SubMesh;
        const char* Logged;
    };
    const Case cases[] = {
        {"index past the vertices", {0, 1, 3}, 0, "index 3 is past the 3 vertices"},
        {"not whole triangles", {0, 1}, 0, "not a whole number of triangles"},
        {"missing sub-mesh", {0, 1, 2}, 1, "sub-mesh 1 does not exist"},
        {"negative sub-mesh", {0, 1, 2}, -1, "sub-mesh -1 does not exist"},
    };
    for (const Case& c : cases) {
        Mesh mesh("bad");
        mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
        // Opened after the valid SetTriangles call, so the capture covers the refused one.
        LogCapture log;
        EXPECT_FALSE(mesh.SetTriangles(c.Indices, c.SubMesh)) << c.Name;
        EXPECT_TRUE(log.Contains(c.Logged, LogLevel::Error)) << c.Name;
        EXPECT_TRUE(log.Contains("mesh 'bad'", LogLevel::Error)) << c.Name;
        // A refusal must leave the mesh as it was, which means the indices have to be checked
        // before the stored ones are replaced.
        EXPECT_EQ(mesh.SubMeshIndices(0), (std::vector<uint32_t>{0, 1, 2})) << c.Name << ": kept the old triangles";
    }

    Mesh mesh("channels");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    LogCapture log;
    // Each of these four lists has a length other than 3, so each setter refuses and logs once,
    // which adds up to the count of 4 below.
    EXPECT_FALSE(mesh.SetNormals({{0, 1, 0}}));
    EXPECT_FALSE(mesh.SetUv({{0, 0}, {1, 1}}));
    EXPECT_FALSE(mesh.SetTangents({{1, 0, 0, 1}}));
    EXPECT_FALSE(mesh.SetColors({Color::Red()}));
    EXPECT_EQ(log.Count("entries for 3 vertices"), 4u);
    EXPECT_TRUE(mesh.SetColors({Color::Red(), Color::Red(), Color::Red()}));
    // An empty list is the one other accepted length: it removes the channel.
    EXPECT_TRUE(mesh.SetColors({}));
    EXPECT_TRUE(mesh.Colors().empty());
}

TEST(Mesh, NewVerticesDropChannelsAndTrianglesThatNoLongerFit) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.SetUv({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({1, 3, 2}, 1);
    // Going from 4 to 3 vertices leaves the 4 uv entries without a match, so they go. Sub-mesh 0
    // uses indices 0 to 2 and survives; sub-mesh 1 uses index 3 and is emptied, yet still exists.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh.Uv().empty());
    EXPECT_EQ(mesh.SubMeshTriangleCount(0), 1u);
    EXPECT_EQ(mesh.SubMeshTriangleCount(1), 0u);
}

TEST(Mesh, EveryChangeRaisesTheVersionAndCopiesAreNewResources) {
    Mesh mesh;
    uint64_t version = mesh.Version();
    // Compares with the version seen at the previous call and then stores the new one, so each
    // check covers only the change made just before it. The version has to grow, not merely
    // differ.
    auto changed = [&] {
        const bool grew = mesh.Version() > version;
        version = mesh.Version();
        return grew;
    };
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(changed());
    mesh.SetTriangles({0, 1, 2});
    EXPECT_TRUE(changed());
    mesh.RecalculateNormals();
    EXPECT_TRUE(changed());
    mesh.SetColors({Color::Red(), Color::Red(), Color::Red()});
    EXPECT_TRUE(changed());
    mesh.SetSubMeshCount(2);
    EXPECT_TRUE(changed());
    mesh.Clear();
    EXPECT_TRUE(changed());

    Mesh copy = mesh;
    // A copy needs its own ID, or the release of one mesh would look like the release of the
    // other.
    EXPECT_NE(copy.ResourceId(), mesh.ResourceId());
}

struct ReleaseRecorder : ResourceReleaseListener {
    std::vector<uint64_t> Ids;
    void OnResourceReleased(uint64_t id) override { Ids.push_back(id); }
};

TEST(Mesh, DeviceListenersHearOfDeadResources) {
    ReleaseRecorder recorder;
    RenderResource::AddReleaseListener(&recorder);
    uint64_t id = 0;
    {
        Mesh mesh;
        id = mesh.ResourceId();
    }
    // The listener is held by address and the recorder lives on this stack frame, so it has to be
    // taken out before the test returns.
    RenderResource::RemoveReleaseListener(&recorder);
    { Mesh ignored; }
    // Comparing the whole list proves that the ID came exactly once and that the mesh destroyed
    // after the removal was not reported.
    EXPECT_EQ(recorder.Ids, std::vector<uint64_t>{id});
}

}  // namespace
}  // namespace qv
