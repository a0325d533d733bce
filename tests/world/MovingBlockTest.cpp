/*
 * A block moves under its terrain in the first frame after it wakes, not while waking, and the
 * change of parent must leave its world position as it was. A block with no terrain set keeps the
 * parent it already has, however many frames run.
 */
#include "world/MovingBlock.h"

#include <gtest/gtest.h>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "tests/world/EnvironmentTest.h"
#include "world/Terrain.h"

namespace qv {
namespace {

class MovingBlockTest : public worldtest::EnvironmentTest {};

TEST_F(MovingBlockTest, JoinsItsTerrainWhenItFirstRunsKeepingItsPlacement) {
    Terrain* terrain = MakeTerrain({{0, 0}}, Vector3(3, 0, 3));
    // The terrain is both shifted and turned, so a block that kept its local instead of its world
    // position would land elsewhere and fail the checks below.
    terrain->GetTransform()->SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    MovingBlock* block = nullptr;
    {
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Raft");
        object->GetTransform()->SetPosition(Vector3(10, 1, 4));
        block = object->AddComponent<MovingBlock>();
        block->TerrainParent = terrain;
    }
    EXPECT_EQ(block->GetTransform()->Parent(), nullptr) << "not before it runs";
    Frame(0.02);
    EXPECT_EQ(block->GetTransform()->Parent(), terrain->GetTransform());
    const Vector3 p = block->GetTransform()->Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 4.0f, 1e-4f);
}

TEST_F(MovingBlockTest, WithoutATerrainItStaysWhereItIs) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* object = GameObject::Create("Raft", holder->GetTransform());
    object->AddComponent<MovingBlock>();
    Frames(3, 0.02);
    EXPECT_EQ(object->GetTransform()->Parent(), holder->GetTransform());
}

}  // namespace
}  // namespace qv
