/*
 * Checks how a spline controller turns a set of named child nodes into a timed flight. Each test
 * builds a controller with automatic start turned off, changes its settings, then starts the
 * flight by hand and reads the interpolator's node list. No engine frames are run: where a flight
 * has to move, the test steps the interpolator itself. The engine is reset before and after each
 * test, so objects do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballplay/SplineController.h"
#include "platform/core/AwakeBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace qv {
namespace {

class SplineControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // A controller that does not start by itself, over nodes named and placed as given.
    SplineController* Make(const std::vector<std::pair<std::string, Vector3>>& nodes, bool autoClose = false,
                           eWrapMode wrap = eWrapMode::ONCE) {
        // The batch lives until the function returns, so the nodes, the root reference and the
        // flags are all in place when it closes. Settings a test changes later, such as Duration,
        // must be set before StartFollow.
        AwakeBatch batch;
        GameObject* root = GameObject::Create("Nodes");
        for (const auto& [name, position] : nodes) {
            GameObject::Create(name, root->GetTransform())->GetTransform()->SetPosition(position);
        }
        GameObject* owner = GameObject::Create("Flight");
        auto* controller = owner->AddComponent<SplineController>();
        controller->SplineRoot = root;
        controller->AutoStart = false;
        controller->AutoClose = autoClose;
        controller->WrapMode = wrap;
        return controller;
    }
};

// Text order compares character by character, so Node10 comes before Node2. Numbered nodes need
// leading zeros to fly in numeric order.
TEST_F(SplineControllerTest, NodesAreReadInTextOrderOfTheirNames) {
    SplineController* controller = Make({{"Node2", Vector3(2, 0, 0)}, {"Node10", Vector3(10, 0, 0)}, {"Node1", Vector3(1, 0, 0)}});
    std::vector<std::string> names;
    for (const Ref<Transform>& node : controller->Nodes()) names.push_back(node->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Node1", "Node10", "Node2"}));
    EXPECT_EQ(controller->GetFinalNode()->Name(), "Node2");
}

// Without closing, three nodes make two legs of 10 / 2 = 5 seconds. The list holds an extra copy
// at each end, so the real nodes sit at indices 1 to 3.
TEST_F(SplineControllerTest, ThreeNodesOverTenSecondsWithoutClosingAreTimedZeroFiveTen) {
    SplineController* controller = Make({{"A", Vector3(0, 0, 0)}, {"B", Vector3(10, 0, 0)}, {"C", Vector3(20, 0, 0)}});
    controller->Duration = 10.0f;
    int ends = 0;
    ASSERT_TRUE(controller->StartFollow([&] { ++ends; }));
    const auto& nodes = controller->Interpolator()->Nodes();
    ASSERT_EQ(nodes.size(), 5u) << "the two ends doubled";
    EXPECT_FLOAT_EQ(nodes[1].Time, 0.0f);
    EXPECT_FLOAT_EQ(nodes[2].Time, 5.0f);
    EXPECT_FLOAT_EQ(nodes[3].Time, 10.0f);
    EXPECT_FALSE(controller->SplineRoot->ActiveSelf()) << "the nodes are hidden while flying";
    // A hundred steps of 0.1 cover the ten seconds; the rest is margin for rounding and a bound if
    // the end never comes.
    for (int i = 0; i < 200 && ends == 0; ++i) controller->Interpolator()->Step(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(controller->GetTransform()->Position() == Vector3(20, 0, 0)) << "its own transform without a target";
}

// Closing adds a leg back to the start, so the ten seconds are split in three and not two. The six
// entries are the three nodes, the closing one at index 4 and the extra at each end.
TEST_F(SplineControllerTest, ClosingThreeNodesTimesThemAtThirdsAndClosesAtTheDuration) {
    SplineController* controller =
        Make({{"A", Vector3(0, 0, 0)}, {"B", Vector3(10, 0, 0)}, {"C", Vector3(10, 0, 10)}}, true);
    controller->Duration = 10.0f;
    ASSERT_TRUE(controller->StartFollow(nullptr));
    const auto& nodes = controller->Interpolator()->Nodes();
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_NEAR(nodes[2].Time, 10.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(nodes[3].Time, 20.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(nodes[4].Time, 10.0f);
}

// The first real node is at index 1: from A to B is +x, which is right, and from B to C is +z,
// which is forward.
TEST_F(SplineControllerTest, TangentOrientationLooksTowardTheNextNode) {
    SplineController* controller = Make({{"A", Vector3(0, 0, 0)}, {"B", Vector3(10, 0, 0)}, {"C", Vector3(10, 0, 10)}});
    controller->OrientationMode = SplineController::eOrientationMode::TANGENT;
    ASSERT_TRUE(controller->StartFollow(nullptr));
    const auto& nodes = controller->Interpolator()->Nodes();
    EXPECT_TRUE(nodes[1].Rot * Vector3::Forward() == Vector3::Right());
    EXPECT_TRUE(nodes[2].Rot * Vector3::Forward() == Vector3::Forward());
}

// A flight needs at least two points and a wrap mode that stops. A single node is enough when
// closing, because the return to itself supplies the second point.
TEST_F(SplineControllerTest, OnlyAFlightThatCanBeBuiltAndEndsCanFinish) {
    struct Row {
        const char* What;
        int Nodes;
        bool AutoClose;
        eWrapMode Wrap;
        bool CanFinish;
    };
    const Row rows[] = {
        {"no nodes", 0, true, eWrapMode::ONCE, false},
        {"one node without closing", 1, false, eWrapMode::ONCE, false},
        {"one node closing on itself", 1, true, eWrapMode::ONCE, true},
        {"two nodes", 2, false, eWrapMode::ONCE, true},
        {"a loop", 3, false, eWrapMode::LOOP, false},
    };
    for (const Row& row : rows) {
        std::vector<std::pair<std::string, Vector3>> nodes;
        for (int i = 0; i < row.Nodes; ++i) nodes.push_back({"N" + std::to_string(i), Vector3(static_cast<float>(i), 0, 0)});
        // Every row adds its own root and controller to the same engine. The equal object names do
        // no harm, as each controller holds a direct reference to its root.
        SplineController* controller = Make(nodes, row.AutoClose, row.Wrap);
        EXPECT_EQ(controller->CanFinishFlight(), row.CanFinish) << row.What;
        if (row.Nodes == 0) {
            EXPECT_FALSE(controller->StartFollow(nullptr)) << row.What;
        }
    }
}

}  // namespace
}  // namespace qv
