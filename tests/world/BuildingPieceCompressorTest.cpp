/*
 * Checks that compact columns of building pieces unfold into separate copies of a template.
 * Placements does the arithmetic without a scene, while the other tests let a compressor create
 * real children, either configured in code by MakeCompressor or loaded from a data file. Copies
 * are looked up by child index, so the order of groups and of the entries within them is part of
 * what is tested. The last two tests cover a template that cannot be found and a compressor with
 * nothing to place.
 */
#include "world/BuildingPieceCompressor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

using worldtest::EnvironmentTest;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Rotations are compared by what they do to two axes, not by their components, because a
// quaternion and its negative describe the same turn. Forward and up together fix the whole
// orientation; one axis alone would miss a roll around it.
void ExpectTurned(const Quaternion& actual, const Quaternion& expected, const char* what) {
    ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward(), what);
    ExpectNear(actual * Vector3::Up(), expected * Vector3::Up(), what);
}

class BuildingPieceCompressorTest : public EnvironmentTest {
protected:
    BuildingPieceCompressor* MakeCompressor(std::vector<BuildingPieceCompressor::XZGroup> groups,
                                            Vector3 position = Vector3::Zero(),
                                            Quaternion rotation = Quaternion::Identity(),
                                            const std::string& prefab = "environment/Piece") {
        // The batch is opened before the object exists and closes when the method returns, by
        // which time the transform, the template path and the groups are all set. Callers look at
        // the children straight afterwards without running a frame, so the fields must be filled
        // in while the batch is open.
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Buildings");
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        BuildingPieceCompressor* compressor = object->AddComponent<BuildingPieceCompressor>();
        compressor->Prefab.SetPath(prefab);
        compressor->Groups = std::move(groups);
        // The returned pointer is only borrowed: the component belongs to its game object.
        return compressor;
    }
};

TEST_F(BuildingPieceCompressorTest, PlacementsColumnByColumn) {
    std::vector<BuildingPieceCompressor::XZGroup> groups(2);
    groups[0].XZPos = Vector2(4, 7);
    // Each entry packs height, yaw in degrees and uniform scale into x, y and z. With the column
    // at (4, 7), the entry (0.5, 90, 2) becomes position (4, 0.5, 7), a quarter turn about the
    // vertical and double size.
    groups[0].YYawScale = {Vector3(0.5f, 90, 2), Vector3(1.5f, 180, 1)};
    groups[1].XZPos = Vector2(-1, 0);
    groups[1].YYawScale = {Vector3(3, -30, 0.5f)};
    const std::vector<BuildingPieceCompressor::Placement> placements = BuildingPieceCompressor::Placements(groups);
    ASSERT_EQ(placements.size(), 3u);
    struct Case {
        Vector3 Position;
        float Yaw;
        float Scale;
    };
    const Case expected[] = {{{4, 0.5f, 7}, 90, 2}, {{4, 1.5f, 7}, 180, 1}, {{-1, 3, 0}, -30, 0.5f}};
    // The result lists the first column's entries in order before the second column's. An empty
    // list of groups gives an empty result.
    for (size_t i = 0; i < placements.size(); ++i) {
        ExpectNear(placements[i].Position, expected[i].Position, "position");
        ExpectTurned(placements[i].Rotation, Quaternion::Euler(0, expected[i].Yaw, 0), "yaw");
        EXPECT_EQ(placements[i].Scale, expected[i].Scale);
    }
    EXPECT_TRUE(BuildingPieceCompressor::Placements({}).empty());
}

TEST_F(BuildingPieceCompressorTest, CopiesStandWhereTheirColumnsSayUnderTheCompressor) {
    std::vector<BuildingPieceCompressor::XZGroup> groups(1);
    groups[0].XZPos = Vector2(4, 7);
    groups[0].YYawScale = {Vector3(0.5f, 90, 2), Vector3(1.5f, 180, 1)};
    // The compressor itself stands elsewhere and turned: the copies keep their world placement.
    BuildingPieceCompressor* compressor =
        MakeCompressor(groups, Vector3(1, 2, 3), Quaternion::AngleAxis(30, Vector3::Up()));
    Transform* root = compressor->GetTransform();
    ASSERT_EQ(root->ChildCount(), 2);
    Transform* first = root->GetChild(0);
    Transform* second = root->GetChild(1);
    EXPECT_EQ(first->GetGameObject()->Name(), "Piece");
    // These are world positions. Were they taken as local to the parent, which stands at height 2,
    // the first copy would be at height 2 + 0.5 = 2.5 and would also be turned by a further 30
    // degrees.
    ExpectNear(first->Position(), Vector3(4, 0.5f, 7), "first");
    ExpectNear(second->Position(), Vector3(4, 1.5f, 7), "second");
    ExpectTurned(first->Rotation(), Quaternion::AngleAxis(90, Vector3::Up()), "first");
    ExpectTurned(second->Rotation(), Quaternion::AngleAxis(180, Vector3::Up()), "second");
    // The parent keeps its unit scale, so the local scale is the entry's third value on all three
    // axes.
    ExpectNear(first->LocalScale(), Vector3(2, 2, 2), "first");
    ExpectNear(second->LocalScale(), Vector3(1, 1, 1), "second");
    // The template's own children come along.
    EXPECT_NE(first->Find("Roof"), nullptr);
}

TEST_F(BuildingPieceCompressorTest, AStreetFromItsDataFile) {
    GameObject* street = Instantiate("environment/Street");
    ASSERT_NE(street, nullptr);
    Transform* root = street->GetTransform();
    // Three pieces from two columns, then the props below.
    ASSERT_EQ(root->ChildCount(), 4);
    Transform* props = root->Find("Props");
    ASSERT_NE(props, nullptr);
    std::vector<Transform*> pieces;
    // The props object is skipped by identity, so its place among the children does not matter.
    // The pieces keep their relative order, which the indices below depend on.
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        if (root->GetChild(i) != props) pieces.push_back(root->GetChild(i));
    }
    ASSERT_EQ(pieces.size(), 3u);
    ExpectNear(pieces[0]->Position(), Vector3(4, 0.5f, 7), "piece 0");
    ExpectNear(pieces[1]->Position(), Vector3(4, 1.5f, 7), "piece 1");
    ExpectNear(pieces[2]->Position(), Vector3(-2, 0, 3), "piece 2");
    ExpectTurned(pieces[2]->Rotation(), Quaternion::AngleAxis(45, Vector3::Up()), "piece 2");
    ExpectNear(pieces[2]->LocalScale(), Vector3(0.5f, 0.5f, 0.5f), "piece 2");

    ASSERT_EQ(props->ChildCount(), 2);
    ExpectNear(props->GetChild(0)->Position(), Vector3(1, 2, 3), "prop 0");
    ExpectTurned(props->GetChild(0)->Rotation(), Quaternion::Euler(0, 90, 0), "prop 0");
    ExpectNear(props->GetChild(0)->LocalScale(), Vector3(3, 3, 3), "prop 0");
    ExpectNear(props->GetChild(1)->Position(), Vector3(-4, 0, 8), "prop 1");
    // This prop is tipped about the x axis, a pose that a column entry cannot hold because it
    // carries yaw alone.
    ExpectTurned(props->GetChild(1)->Rotation(), Quaternion::Euler(90, 0, 0), "prop 1");
    ExpectNear(props->GetChild(1)->LocalScale(), Vector3(0.25f, 0.25f, 0.25f), "prop 1");
}

TEST_F(BuildingPieceCompressorTest, AMissingTemplateIsReportedAndMakesNothing) {
    std::vector<BuildingPieceCompressor::XZGroup> groups(1);
    // One entry is enough to make the template necessary; a group without entries would ask for no
    // copy.
    groups[0].YYawScale = {Vector3(0, 0, 1)};
    // The capture must exist before MakeCompressor is called, since the warning is expected to
    // have been logged by the time it returns.
    LogCapture log;
    BuildingPieceCompressor* compressor =
        MakeCompressor(groups, Vector3::Zero(), Quaternion::Identity(), "environment/NoSuchPiece");
    EXPECT_EQ(compressor->GetTransform()->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("environment/NoSuchPiece", LogLevel::Warning));
}

TEST_F(BuildingPieceCompressorTest, NoGroupsNeedNoTemplate) {
    LogCapture log;
    // Without groups there are no placements, so the compressor ends up with no children and has
    // no use for a template.
    BuildingPieceCompressor* compressor = MakeCompressor({}, Vector3::Zero(), Quaternion::Identity(), "");
    EXPECT_EQ(compressor->GetTransform()->ChildCount(), 0);
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

}  // namespace
}  // namespace qv
