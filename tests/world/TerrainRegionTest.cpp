/*
 * Checks how a region turns its corner points into an inside test, a wall mesh and a hidden scene
 * object. The Region helper gives most tests an object with its points set and edge values
 * computed; the tests then query PointInPolygon, edit the points or read the edge values back.
 * Edge values have to match the point list whenever a query runs, so several tests change the list
 * and look at the sizes of Constants and Multiples. The last two tests build their objects without
 * the helper, since set-up and creation are what they check.
 */
#include "world/TerrainRegion.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "tests/world/WorldTest.h"

namespace qv {
namespace {

class TerrainRegionTest : public worldtest::WorldTest {
protected:
    // The points arrive after AddComponent on an active object, so the tests read them as world
    // positions. Assigning Points, a plain list, computes nothing by itself, hence the explicit
    // PrecalcValues.
    TerrainRegion* Region(std::vector<Vector3> points) {
        TerrainRegion* region = GameObject::Create("Region")->AddComponent<TerrainRegion>();
        region->Points = std::move(points);
        region->PrecalcValues();
        return region;
    }
    static std::vector<Vector3> Square() { return {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}; }
};

TEST_F(TerrainRegionTest, SquareContainsByTheEvenOddRule) {
    TerrainRegion* region = Region(Square());
    struct Case {
        Vector3 Point;
        bool Inside;
        const char* What;
    };
    // The results fit a count of edge crossings at the point's z that lie strictly below its x,
    // odd meaning inside. At z = 5 the square has crossings at x = 0 and x = 10: x = 5 passes one
    // (inside), x = 15 passes two (outside), x = 0 passes none and x = 10 passes one. The
    // half-open z range keeps a corner shared by two edges from counting twice.
    const Case cases[] = {
        {{5, 0, 5}, true, "centre"},
        {{5, 40, 5}, true, "height plays no part"},
        {{15, 0, 5}, false, "beyond x = 10"},
        {{-1, 0, 5}, false, "before x = 0"},
        {{5, 0, 10}, true, "upper z bound included"},
        {{5, 0, 0}, false, "lower z bound excluded"},
        {{0, 0, 5}, false, "on the side x = 0"},
        {{10, 0, 5}, true, "on the side x = 10"},
        {{5, 0, 11}, false, "beyond z = 10"},
    };
    for (const Case& c : cases) EXPECT_EQ(region->PointInPolygon(c.Point), c.Inside) << c.What;
}

TEST_F(TerrainRegionTest, ConcavePolygonAndDegenerateRegions) {
    // An L shape: the notch at the top right is outside.
    TerrainRegion* l = Region({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {5, 0, 5}, {5, 0, 10}, {0, 0, 10}});
    EXPECT_TRUE(l->PointInPolygon({2, 0, 8}));
    EXPECT_TRUE(l->PointInPolygon({8, 0, 2}));
    // At z = 8 the edges at x = 5 and x = 0 both lie below x = 8, an even count. For x = 2 above,
    // the edge at x = 0 alone counts.
    EXPECT_FALSE(l->PointInPolygon({8, 0, 8}));

    EXPECT_FALSE(Region({})->PointInPolygon({0, 0, 0}));
    // Two points give the same segment once in each direction, so its crossings come in pairs and
    // the count stays even.
    EXPECT_FALSE(Region({{0, 0, 0}, {10, 0, 10}})->PointInPolygon({5, 0, 5})) << "two points never contain";
    EXPECT_FALSE(Region({{0, 0, 3}, {10, 0, 3}, {5, 0, 3}})->PointInPolygon({5, 0, 3})) << "all edges level in z";
}

TEST_F(TerrainRegionTest, EdgeValuesFollowThePointCount) {
    TerrainRegion* region = Region({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // The slanted edge is x = z, so at z = 8 it crosses at x = 8, beyond x = 2. Once the corner
    // (0, 10) is added, an edge at x = 0 takes its place and the same point is inside.
    EXPECT_FALSE(region->PointInPolygon({2, 0, 8})) << "outside the triangle";
    // A corner added straight to the list (as a designer tool would) turns the triangle into the
    // square; the stale edge values must not be used.
    region->Points.push_back({0, 0, 10});
    EXPECT_TRUE(region->PointInPolygon({2, 0, 8}));
    // Read after the query on purpose: the push_back leaves the edge values alone, and the query
    // brings them up to date.
    EXPECT_EQ(region->Constants().size(), 4u);
    region->Points.pop_back();
    EXPECT_FALSE(region->PointInPolygon({2, 0, 8}));
    EXPECT_EQ(region->Multiples().size(), 3u);
}

TEST_F(TerrainRegionTest, EdgeCoefficients) {
    TerrainRegion* region = Region({{0, 0, 0}, {4, 0, 0}, {2, 0, 4}});
    // Corner 0 with corner 2 before it: x = 0 + z * (2 - 0) / (4 - 0).
    EXPECT_FLOAT_EQ(region->Multiples()[0], 0.5f);
    EXPECT_FLOAT_EQ(region->Constants()[0], 0.0f);
    // Corner 1 with corner 0 before it: a level edge.
    EXPECT_FLOAT_EQ(region->Multiples()[1], 0.0f);
    // A level edge has no z difference to divide by, so it gets slope 0 and the corner's own x as
    // constant.
    EXPECT_FLOAT_EQ(region->Constants()[1], 4.0f);
    // Corner 2 with corner 1 before it: slope (4 - 2) / (0 - 4) = -0.5, constant 2 - 4 * -0.5 = 4,
    // so x = 4 at z = 0 and x = 2 at z = 4.
    EXPECT_FLOAT_EQ(region->Multiples()[2], -0.5f);
    EXPECT_FLOAT_EQ(region->Constants()[2], 4.0f);
}

TEST_F(TerrainRegionTest, InsertPointClampsItsPlace) {
    TerrainRegion* region = Region({{1, 0, 0}, {2, 0, 0}});
    region->InsertPoint({0, 0, 0}, -3);
    region->InsertPoint({9, 0, 0}, 99);
    region->InsertPoint({5, 0, 0}, 2);
    // By x, the list goes 1 2, then 0 1 2 (place -3 becomes the front), then 0 1 2 9 (place 99
    // becomes the end), then 0 1 5 2 9.
    ASSERT_EQ(region->Points.size(), 5u);
    const float xs[] = {0, 1, 5, 2, 9};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(region->Points[i].x, xs[i]) << i;
    region->AddPoint({7, 0, 7});
    EXPECT_EQ(region->Points.back().x, 7.0f);
    // No query has run here, so AddPoint itself must have refreshed the edge values.
    EXPECT_EQ(region->Constants().size(), 6u);
}

// Each corner gives a bottom and a top vertex, at indices 2i and 2i + 1, so four corners make 8
// vertices and four sides of two triangles make 24 indices. The last side must wrap from vertices
// 6 and 7 back to 0 and 1, or the wall stays open between the last corner and the first.
TEST_F(TerrainRegionTest, WallMeshClosesOnItself) {
    TerrainRegion* region = Region(Square());
    region->UpdateMesh();
    ASSERT_TRUE(region->MeshData);
    const Mesh& mesh = *region->MeshData;
    ASSERT_EQ(mesh.VertexCount(), 8u);
    EXPECT_FLOAT_EQ(mesh.Vertices()[1].y, TerrainRegion::RegionHeight);
    const std::vector<uint32_t> tris = mesh.Triangles();
    ASSERT_EQ(tris.size(), 24u);
    EXPECT_EQ(std::vector<uint32_t>(tris.begin(), tris.begin() + 6), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(std::vector<uint32_t>(tris.end() - 6, tris.end()), (std::vector<uint32_t>{6, 7, 0, 7, 1, 0}));
}

TEST_F(TerrainRegionTest, WakingTurnsLocalPointsIntoWorldPositionsAndHidesTheRegion) {
    // Built inactive, as a scene would build it, and woken once placed.
    GameObject* parent = GameObject::Create("Hole");
    parent->GetTransform()->SetPosition({100, 0, -50});
    GameObject* object = GameObject::Create("Region", parent->GetTransform());
    object->SetActive(false);
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    TerrainRegion* region = object->AddComponent<TerrainRegion>();
    region->Points = Square();
    object->SetActive(true);

    EXPECT_FALSE(renderer->Enabled());
    // Corner 2 is (10, 0, 10) locally; the parent's offset of (100, 0, -50) makes it (110, 0,
    // -40).
    EXPECT_EQ(region->Points[2].x, 110.0f);
    EXPECT_EQ(region->Points[2].z, -40.0f);
    EXPECT_TRUE(region->PointInPolygon({105, 0, -45}));
    EXPECT_FALSE(region->PointInPolygon({5, 0, 5}));
}

TEST_F(TerrainRegionTest, CreatedRegionLivesOnTheEditorLayer) {
    TerrainRegion* region = TerrainRegion::CreateRegion();
    EXPECT_EQ(region->GetGameObject()->Name(), "Region");
    EXPECT_EQ(region->GetGameObject()->Layer(), EDITOR_ONLY_LAYER);
    ASSERT_TRUE(region->MeshData);
    EXPECT_EQ(region->MeshData->Name(), "Terrain Region Mesh");
    ASSERT_NE(region->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(region->GetComponent<MeshFilter>()->SharedMesh(), region->MeshData);
    EXPECT_NE(region->GetComponent<MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace qv
