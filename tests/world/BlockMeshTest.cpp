/*
 * Pins down the vertex, index and UV layout of a terrain block's mesh, and the operations that
 * rely on it. Build turns 16 heights into a surface grid followed by four side strips; FoldSplit
 * then moves vertices of that result in place, and SplitUpperCornerFromVerts recovers the chosen
 * corner from positions alone. The UV functions depend on the same order, with 16 surface entries
 * first and 32 side entries after them. A change to the order in Build therefore affects all the
 * others.
 */
#include "world/BlockMesh.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/render/Mesh.h"

namespace qv {
namespace {

std::array<float, 16> Flat(float height) {
    std::array<float, 16> heights;
    heights.fill(height);
    return heights;
}

// The mesh's own normal calculation is used, so the winding of the triangles decides which way the
// normals point.
Mesh ToMesh(const BlockMeshData& data) {
    Mesh mesh("block");
    mesh.SetVertices(data.Verts);
    mesh.SetTriangles(std::vector<uint32_t>(data.Tris.begin(), data.Tris.end()));
    mesh.RecalculateNormals();
    return mesh;
}

// The 48 vertices are 4 x 4 for the surface plus 4 sides of 8. The 126 indices are 9 surface quads
// and 12 side quads at 6 each: 54 + 72. The surface indices must come first and stay below 16, so
// that the walkable part can be told from the sides by its range.
TEST(BlockMeshTest, FlatBlockHasTheLayoutsCounts) {
    const BlockMeshData mesh = BlockMesh::Build(Flat(1.0f));
    EXPECT_EQ(mesh.Verts.size(), 48u);
    EXPECT_EQ(mesh.UVs.size(), 48u);
    ASSERT_EQ(mesh.Tris.size(), 126u);
    int surface = 0;
    for (size_t i = 0; i < 54; ++i) surface += mesh.Tris[i] < 16 ? 1 : 0;
    EXPECT_EQ(surface, 54) << "the first 54 indices are the walkable surface";
    for (size_t i = 54; i < 126; ++i) EXPECT_GE(mesh.Tris[i], 16) << "index " << i;
}

TEST(BlockMeshTest, SurfaceVerticesSitOnTheGridWithTheirHeights) {
    std::array<float, 16> heights;
    // A different height for each vertex exposes swapped rows and columns. Index 6 is row 1,
    // column 2, so it must lie at x = 0.9, z = 0.1 with height 1.06.
    for (size_t i = 0; i < 16; ++i) heights[i] = 1.0f + 0.01f * static_cast<float>(i);
    const BlockMeshData mesh = BlockMesh::Build(heights);
    const float grid[4] = {0.0f, 0.1f, 0.9f, 1.0f};
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) {
            const size_t i = 4 * r + c;
            EXPECT_FLOAT_EQ(mesh.Verts[i].x, grid[c]) << i;
            EXPECT_FLOAT_EQ(mesh.Verts[i].z, grid[r]) << i;
            EXPECT_FLOAT_EQ(mesh.Verts[i].y, heights[i]) << i;
            EXPECT_FLOAT_EQ(mesh.UVs[i].x, grid[c]) << i;
            EXPECT_FLOAT_EQ(mesh.UVs[i].y, grid[r]) << i;
        }
    // The outer corners, in corner order.
    const Vector3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (size_t c = 0; c < 4; ++c) {
        const Vector3 v = mesh.Verts[static_cast<size_t>(BlockMesh::CORNERS[c])];
        EXPECT_FLOAT_EQ(v.x, corners[c].x);
        EXPECT_FLOAT_EQ(v.z, corners[c].z);
    }
}

TEST(BlockMeshTest, SideStripsRunAroundTheCellFromFootToTop) {
    std::array<float, 16> heights;
    for (size_t i = 0; i < 16; ++i) heights[i] = 2.0f + static_cast<float>(i);
    const BlockMeshData mesh = BlockMesh::Build(heights);
    const Vector3 starts[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const Vector3 ends[4] = {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}};
    const float fractions[4] = {0.0f, 0.1f, 0.9f, 1.0f};
    // Each side owns 8 vertices from 16 + 8 * s: four at the foot, then four at the top. For s = 2
    // and k = 1 the foot is vertex 33 and the top is 37. The side runs from (1, 1) to (0, 1), so
    // both stand at x = 0.9, z = 1, under surface vertex 14.
    for (size_t s = 0; s < 4; ++s) {
        for (size_t k = 0; k < 4; ++k) {
            const Vector3 foot = mesh.Verts[16 + 8 * s + k];
            const Vector3 top = mesh.Verts[16 + 8 * s + 4 + k];
            const Vector3 expected = Vector3::LerpUnclamped(starts[s], ends[s], fractions[k]);
            EXPECT_NEAR(foot.x, expected.x, 1e-6f) << s << "," << k;
            EXPECT_NEAR(foot.z, expected.z, 1e-6f) << s << "," << k;
            EXPECT_FLOAT_EQ(foot.y, 0.0f);
            const Vector3 surface = mesh.Verts[static_cast<size_t>(BlockMesh::EDGES[s][k])];
            // The top is compared exactly, not within a tolerance, because any difference from the
            // surface vertex would open a gap along the edge.
            EXPECT_EQ(top.x, surface.x);
            EXPECT_EQ(top.y, surface.y);
            EXPECT_EQ(top.z, surface.z);
            EXPECT_FLOAT_EQ(mesh.UVs[16 + 8 * s + k].x, fractions[k]);
            EXPECT_FLOAT_EQ(mesh.UVs[16 + 8 * s + k].y, 0.0f);
            EXPECT_FLOAT_EQ(mesh.UVs[16 + 8 * s + 4 + k].y, 1.0f);
        }
    }
}

// A quad (a, b, c, d) is split into (d, c, a) and (c, b, a). Both the diagonal and the winding
// matter: the diagonal shapes uneven ground and the winding decides the facing.
TEST(BlockMeshTest, QuadsFollowTheTriangleRule) {
    const BlockMeshData mesh = BlockMesh::Build(Flat(1.0f));
    // The first surface quad (0, 1, 5, 4) is (4, 5, 0) and (5, 1, 0).
    const std::vector<int> first(mesh.Tris.begin(), mesh.Tris.begin() + 6);
    EXPECT_EQ(first, (std::vector<int>{4, 5, 0, 5, 1, 0}));
    // The first side quad (16, 17, 21, 20) follows the surface.
    const std::vector<int> side(mesh.Tris.begin() + 54, mesh.Tris.begin() + 60);
    EXPECT_EQ(side, (std::vector<int>{20, 21, 16, 21, 17, 16}));
}

TEST(BlockMeshTest, SurfaceNormalsPointUpAndSidesOutwards) {
    const Mesh mesh = ToMesh(BlockMesh::Build(Flat(1.0f)));
    // The surface normals stay vertical even at the rim because the sides have vertices of their
    // own. Shared vertices would average the two directions and tilt the edge.
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(mesh.Normals()[i].y, 1.0f, 1e-5f) << "surface vertex " << i;
    }
    // Each side's skirt faces away from the cell's centre.
    const Vector3 outwards[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    for (size_t s = 0; s < 4; ++s) {
        const Vector3 n = mesh.Normals()[16 + 8 * s + 1];
        EXPECT_GT(Vector3::Dot(n, outwards[s]), 0.99f) << "side " << s;
    }
}

TEST(BlockMeshTest, SplitHalfFoldsTheOppositeCornerOntoTheDiagonal) {
    // Upper corner 0 keeps the triangle at (0, 0); corner 2 at (1, 1) is folded away.
    std::array<float, 16> heights;
    for (size_t i = 0; i < 16; ++i) heights[i] = 1.0f + 0.05f * static_cast<float>(i);
    BlockMeshData mesh = BlockMesh::Build(heights);
    BlockMesh::FoldSplit(mesh.Verts, 0);

    EXPECT_EQ(mesh.Verts.size(), 48u);
    // Folding moves vertices in the ground plane and leaves heights as they were. Vertex 15, the
    // folded corner, is compared with itself, so its height is left open here.
    for (size_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(mesh.Verts[i].y, i == 15 ? mesh.Verts[15].y : heights[i]) << i;
    // The folded corner lies on the diagonal x + z = 1, halfway between the moved neighbours.
    const Vector3 folded = mesh.Verts[15];
    EXPECT_NEAR(folded.x + folded.z, 1.0f, 1e-5f);
    EXPECT_NEAR(folded.x, 0.5f, 1e-5f);
    // The vertices beside the folded corner take its place in the ground plane.
    for (int i : {11, 14}) {
        EXPECT_FLOAT_EQ(mesh.Verts[static_cast<size_t>(i)].x, folded.x) << i;
        EXPECT_FLOAT_EQ(mesh.Verts[static_cast<size_t>(i)].z, folded.z) << i;
    }
    // The strips of the two sides meeting at the folded corner follow the surface; the others do not move.
    for (size_t s : {1u, 2u})
        for (size_t k = 0; k < 4; ++k) {
            const Vector3 surface = mesh.Verts[static_cast<size_t>(BlockMesh::EDGES[s][k])];
            const Vector3 top = mesh.Verts[16 + 8 * s + 4 + k];
            const Vector3 foot = mesh.Verts[16 + 8 * s + k];
            EXPECT_EQ(top.x, surface.x);
            EXPECT_EQ(top.z, surface.z);
            EXPECT_EQ(top.y, surface.y);
            EXPECT_EQ(foot.x, surface.x);
            EXPECT_EQ(foot.z, surface.z);
            EXPECT_EQ(foot.y, 0.0f);
        }
    // The other three corners, vertices 0, 3 and 12, must keep their places, for they are what
    // identifies the upper corner when it is read back.
    EXPECT_FLOAT_EQ(mesh.Verts[0].x, 0.0f);
    EXPECT_FLOAT_EQ(mesh.Verts[3].x, 1.0f);
    EXPECT_FLOAT_EQ(mesh.Verts[12].z, 1.0f);
    EXPECT_EQ(BlockMesh::SplitUpperCornerFromVerts(mesh.Verts), std::optional<int>(0));
}

TEST(BlockMeshTest, EachUpperCornerIsReadBackFromItsFold) {
    for (int upper = 0; upper < 4; ++upper) {
        BlockMeshData mesh = BlockMesh::Build(Flat(1.0f));
        BlockMesh::FoldSplit(mesh.Verts, upper);
        EXPECT_EQ(BlockMesh::SplitUpperCornerFromVerts(mesh.Verts), std::optional<int>(upper)) << upper;
        // The upper corner itself must not move, so it is compared with the same vertex of an
        // unfolded block.
        const Vector3 kept = mesh.Verts[static_cast<size_t>(BlockMesh::CORNERS[static_cast<size_t>(upper)])];
        const Vector3 own = BlockMesh::Build(Flat(1.0f)).Verts[static_cast<size_t>(BlockMesh::CORNERS[static_cast<size_t>(upper)])];
        EXPECT_EQ(kept.x, own.x);
        EXPECT_EQ(kept.z, own.z);
    }
    // A block that was not folded gives no corner at all, which keeps it distinct from a fold with
    // upper corner 0.
    EXPECT_EQ(BlockMesh::SplitUpperCornerFromVerts(BlockMesh::Build(Flat(1.0f)).Verts), std::nullopt);
}

TEST(BlockMeshTest, CornerArithmeticWrapsAround) {
    struct Case {
        int Corner, Step, Inc, Dec;
    };
    // Corners count modulo 4. Stepping back from 0 must give 3, where a plain C++ remainder of -1
    // would give -1, and a step of 4 returns to the start.
    const Case cases[] = {{3, 1, 0, 2}, {0, 1, 1, 3}, {2, 2, 0, 0}, {1, 0, 1, 1}, {0, 4, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BlockMesh::IncCorner(c.Corner, c.Step), c.Inc) << c.Corner << "+" << c.Step;
        EXPECT_EQ(BlockMesh::DecCorner(c.Corner, c.Step), c.Dec) << c.Corner << "-" << c.Step;
    }
}

TEST(BlockMeshTest, BaseLayoutIsNormalisedInTwoGroups) {
    std::vector<Vector2> uvs = BlockMesh::Build(Flat(1.0f)).UVs;
    // A layout stored at another scale: surface from (2, 4) to (4, 8), sides from (10, 10) to (12, 11).
    for (size_t i = 0; i < 16; ++i) uvs[i] = Vector2(2.0f + 2.0f * uvs[i].x, 4.0f + 4.0f * uvs[i].y);
    for (size_t i = 16; i < 48; ++i) uvs[i] = Vector2(10.0f + 2.0f * uvs[i].x, 10.0f + uvs[i].y);
    const std::vector<Vector2> base = BlockMesh::NormaliseBaseUVs(uvs);
    const std::vector<Vector2> neutral = BlockMesh::Build(Flat(1.0f)).UVs;
    ASSERT_EQ(base.size(), 48u);
    for (size_t i = 0; i < 48; ++i) {
        EXPECT_NEAR(base[i].x, neutral[i].x, 1e-5f) << i;
        EXPECT_NEAR(base[i].y, neutral[i].y, 1e-5f) << i;
    }
    // A list that does not have the block's vertex count yields an empty result instead of a
    // partial one.
    EXPECT_TRUE(BlockMesh::NormaliseBaseUVs(std::vector<Vector2>(10)).empty());
}

TEST(BlockMeshTest, UVsMapSidesByLayoutAndSurfaceByPosition) {
    BlockMeshData mesh = BlockMesh::Build(Flat(1.0f));
    const Rect side(0.25f, 0.5f, 0.25f, 0.125f);
    const Rect surface(0.5f, 1.25f, 0.125f, 0.25f);
    std::vector<Vector2> uvs;
    // Vertices 0 to 15 go into the surface rectangle and the rest into the side rectangle. Vertex
    // 5 lies at 0.1 of the width, so its u is 0.5 + 0.1 * 0.125 = 0.5125.
    BlockMesh::MapUVs(mesh.Verts, mesh.UVs, side, surface, uvs);
    ASSERT_EQ(uvs.size(), 48u);
    EXPECT_FLOAT_EQ(uvs[0].x, 0.5f);
    EXPECT_FLOAT_EQ(uvs[0].y, 1.25f);
    EXPECT_FLOAT_EQ(uvs[15].x, 0.625f);
    EXPECT_FLOAT_EQ(uvs[15].y, 1.5f);
    EXPECT_FLOAT_EQ(uvs[5].x, 0.5f + 0.1f * 0.125f);
    EXPECT_FLOAT_EQ(uvs[16].x, 0.25f);
    EXPECT_FLOAT_EQ(uvs[16].y, 0.5f);
    // Vertex 23 is the last top vertex of side 0, at the far end of both axes: u = 0.25 + 0.25 and
    // v = 0.5 + 0.125.
    EXPECT_FLOAT_EQ(uvs[23].x, 0.5f);
    EXPECT_FLOAT_EQ(uvs[23].y, 0.625f);
}

}  // namespace
}  // namespace qv
