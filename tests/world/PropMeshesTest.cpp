/*
 * Checks generated prop meshes as plain data: array sizes, flat normals, winding, colours, extents
 * and repeatability by seed. The last test goes through the PropMesh component instead, which
 * builds its mesh when its object wakes, so Kind has to be set while the object is inactive. An
 * unknown kind gives empty data from ByKind, and from the component a warning and no mesh filter.
 */
#include "WorldTest.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/ContentTypes.h"
#include "world/PropMeshes.h"

namespace qv::worldtest {
namespace {

class PropMeshesTest : public WorldTest {};

// The footprint and height each prop must keep: the layouts place them by cell and the colliders of
// the templates are sized to these shapes.
struct Extent {
    std::string Kind;
    // The top must lie between MaxYLow and MaxYHigh, the bottom within 0.1 of MinY, and no vertex
    // may be further than MaxHalfWidth from the vertical axis along x or z.
    float MinY, MaxYLow, MaxYHigh, MaxHalfWidth;
};

// Heights count from the prop's own origin: the flag and cup reach down by the cup's depth, the
// ball is centred on it and the slab has its top there.
const std::vector<Extent> EXTENTS = {
    {"Tree", 0.0f, 1.3f, 2.0f, 0.8f},
    {"Pine", 0.0f, 1.6f, 2.2f, 0.65f},
    {"Bush", 0.0f, 0.3f, 0.7f, 0.5f},
    {"Rock", -0.1f, 0.15f, 0.45f, 0.45f},
    {"WindmillTower", 0.0f, 2.2f, 2.6f, 0.55f},
    {"Flag", -PropMeshes::CUP_DEPTH, PropMeshes::FLAG_HEIGHT - 0.01f, PropMeshes::FLAG_HEIGHT + 0.01f, 0.6f},
    {"Cup", -PropMeshes::CUP_DEPTH, 0.0f, 0.01f, PropMeshes::CUP_RADIUS + 0.001f},
    {"Ball", -PropMeshes::BALL_RADIUS, PropMeshes::BALL_RADIUS - 0.001f, PropMeshes::BALL_RADIUS + 0.001f,
     PropMeshes::BALL_RADIUS + 0.001f},
    {"Slab", -0.45f, -0.001f, 0.001f, 0.5f},
};

TEST_F(PropMeshesTest, EveryKindIsWholeFlatShadedAndItsWindingAgreesWithItsNormals) {
    for (const std::string& kind : PropMeshes::Kinds()) {
        for (int seed : {0, 1, 17}) {
            SCOPED_TRACE(kind + " seed " + std::to_string(seed));
            const PropMeshData data = PropMeshes::ByKind(kind, seed);
            ASSERT_GE(data.TriangleCount(), 8u);
            // Asserted rather than expected, because the loop below reads indices in threes and
            // looks up normals by vertex index.
            ASSERT_EQ(data.Triangles.size() % 3, 0u);
            ASSERT_EQ(data.Normals.size(), data.Vertices.size());
            ASSERT_EQ(data.Colors.size(), data.Vertices.size());
            for (size_t t = 0; t < data.Triangles.size(); t += 3) {
                const Vector3 a = data.Vertices[data.Triangles[t]];
                const Vector3 b = data.Vertices[data.Triangles[t + 1]];
                const Vector3 c = data.Vertices[data.Triangles[t + 2]];
                const Vector3 n = data.Normals[data.Triangles[t]];
                EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
                // The front of a triangle is where the stored normal points; the renderer culls the back.
                const Vector3 face = Vector3::Cross(b - a, c - a);
                // Slivers are skipped, as the direction of a nearly zero cross product is mostly
                // rounding.
                if (face.Magnitude() > 1e-7f) {
                    // Allows about 2.6 degrees between the two; reversed winding would give about
                    // -1.
                    EXPECT_GT(Vector3::Dot(face.Normalized(), n), 0.999f) << "triangle " << t / 3;
                }
                // Flat shading needs the same normal at all three corners, so triangles facing
                // different ways cannot share a vertex.
                for (int k = 0; k < 3; ++k) EXPECT_EQ(data.Normals[data.Triangles[t + k]], n);
            }
            for (const Color& colour : data.Colors) {
                EXPECT_GE(std::min({colour.r, colour.g, colour.b}), 0.0f);
                EXPECT_LE(std::max({colour.r, colour.g, colour.b}), 1.0f);
            }
        }
    }
    EXPECT_TRUE(PropMeshes::ByKind("Lamppost", 0).Vertices.empty());
}

TEST_F(PropMeshesTest, PropsKeepTheSizesTheirTemplatesAndLayoutsExpect) {
    for (const Extent& e : EXTENTS) {
        SCOPED_TRACE(e.Kind);
        const PropMeshData data = PropMeshes::ByKind(e.Kind, 5);
        const Vector3 lo = data.Min();
        const Vector3 hi = data.Max();
        EXPECT_NEAR(lo.y, e.MinY, 0.1f);
        EXPECT_GE(hi.y, e.MaxYLow);
        EXPECT_LE(hi.y, e.MaxYHigh);
        // Negating the minimum turns it into a reach: x from -0.4 to 0.3 counts as 0.4.
        EXPECT_LE(std::max({-lo.x, hi.x, -lo.z, hi.z}), e.MaxHalfWidth);
    }
}

TEST_F(PropMeshesTest, ClosedRoundPropsFaceOutwardsAndTheCupFacesItsInside) {
    const PropMeshData ball = PropMeshes::Ball();
    for (size_t t = 0; t < ball.Triangles.size(); t += 3) {
        const Vector3 centroid = (ball.Vertices[ball.Triangles[t]] + ball.Vertices[ball.Triangles[t + 1]] +
                                  ball.Vertices[ball.Triangles[t + 2]]) / 3.0f;
        // The ball is centred on the origin, so a triangle's centroid is also its outward
        // direction and a positive product means the normal points out.
        EXPECT_GT(Vector3::Dot(centroid, ball.Normals[ball.Triangles[t]]), 0.0f);
    }
    // The cup is only ever seen from above and inside: its wall faces the axis and its floor and mouth face up.
    const PropMeshData cup = PropMeshes::Cup();
    for (size_t t = 0; t < cup.Triangles.size(); t += 3) {
        const Vector3 centroid = (cup.Vertices[cup.Triangles[t]] + cup.Vertices[cup.Triangles[t + 1]] +
                                  cup.Vertices[cup.Triangles[t + 2]]) / 3.0f;
        const Vector3 n = cup.Normals[cup.Triangles[t]];
        // A nearly vertical normal marks floor or mouth; the rest is wall.
        if (std::fabs(n.y) > 0.99f) {
            EXPECT_GT(n.y, 0.0f);
        } else {
            // Height is left out, so the centroid's x and z point away from the axis. A wall piece
            // at x = 0.05 with normal (-1, 0, 0) gives -0.05, facing inwards.
            EXPECT_LT(centroid.x * n.x + centroid.z * n.z, 0.0f);
        }
    }
}

TEST_F(PropMeshesTest, TheSeedVariesAPropAndTheSameSeedRepeatsIt) {
    for (const std::string kind : {"Tree", "Pine", "Bush", "Rock"}) {
        SCOPED_TRACE(kind);
        const PropMeshData a = PropMeshes::ByKind(kind, 4);
        const PropMeshData again = PropMeshes::ByKind(kind, 4);
        const PropMeshData other = PropMeshes::ByKind(kind, 9);
        // Guards the loop below, which indexes both meshes by the same count.
        ASSERT_EQ(a.Vertices.size(), again.Vertices.size());
        for (size_t i = 0; i < a.Vertices.size(); ++i) EXPECT_EQ(a.Vertices[i], again.Vertices[i]);
        // A different vertex count already settles it, and the loop is then skipped, so it never
        // reads past the shorter mesh.
        bool differs = a.Vertices.size() != other.Vertices.size();
        for (size_t i = 0; !differs && i < a.Vertices.size(); ++i) differs = !(a.Vertices[i] == other.Vertices[i]);
        EXPECT_TRUE(differs);
    }
}

TEST_F(PropMeshesTest, TheComponentShowsItsPropOnTheObjectsFilterAndRenderer) {
    RegisterContentTypes();
    // Fields are filled before the object wakes, as a scene file's are.
    GameObject* tree = GameObject::Create("Tree");
    tree->SetActive(false);
    tree->AddComponent<PropMesh>()->Kind = "Pine";
    // Nothing is built while the object is inactive, which shows that waking does the work.
    EXPECT_EQ(tree->GetComponent<MeshFilter>(), nullptr);
    tree->SetActive(true);
    MeshFilter* filter = tree->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->SharedMesh(), nullptr);
    // Only Kind was set, so the component's seed is still its default and the mesh must match seed
    // 0.
    EXPECT_EQ(filter->SharedMesh()->VertexCount(), PropMeshes::Pine(0).Vertices.size());
    EXPECT_EQ(filter->SharedMesh()->Colors().size(), filter->SharedMesh()->VertexCount());
    ASSERT_NE(tree->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_FALSE(tree->GetComponent<MeshRenderer>()->SharedMaterials().empty());

    LogCapture log;
    GameObject* odd = GameObject::Create("Odd");
    odd->SetActive(false);
    odd->AddComponent<PropMesh>()->Kind = "Lamppost";
    odd->SetActive(true);
    EXPECT_TRUE(log.Contains("\"Lamppost\" is not a prop kind", LogLevel::Warning));
    EXPECT_EQ(odd->GetComponent<MeshFilter>(), nullptr);
}

}  // namespace
}  // namespace qv::worldtest
