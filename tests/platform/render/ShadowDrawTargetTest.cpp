/*
 * Checks when a shadow draw entry counts as drawing, and where its projector places itself
 * relative to a target. The components are queried directly after each change, without running a
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShadowDrawTarget.h"

namespace qv {
namespace {

class ShadowDrawTargetTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// Drawing needs a renderer, both components enabled and their object active, so each is switched
// off in turn and restored before the next.
TEST_F(ShadowDrawTargetTest, DrawsOnlyWhileTheEntryItsRendererAndTheirObjectsAreOn) {
    GameObject* island = GameObject::Create("Island");
    GameObject* object = GameObject::Create("Shadow");
    ShadowProjector* renderer = object->AddComponent<ShadowProjector>();
    renderer->Target = island->GetTransform();
    ShadowDrawTarget* target = object->AddComponent<ShadowDrawTarget>();
    EXPECT_FALSE(target->IsDrawing()) << "no renderer";
    // The target transform is reached through the renderer, so without one it is null.
    EXPECT_EQ(target->TargetTransform(), nullptr);
    target->Renderer = renderer;
    EXPECT_TRUE(target->IsDrawing());
    EXPECT_EQ(target->TargetTransform(), island->GetTransform());

    renderer->SetEnabled(false);
    EXPECT_FALSE(target->IsDrawing());
    renderer->SetEnabled(true);
    target->SetEnabled(false);
    EXPECT_FALSE(target->IsDrawing());
    target->SetEnabled(true);
    // Both components sit on this object, so deactivating it turns them off together while their
    // own enabled flags stay on.
    object->SetActive(false);
    EXPECT_FALSE(target->IsDrawing());
}

TEST_F(ShadowDrawTargetTest, ProjectorHangsAboveItsTargetLookingDown) {
    GameObject* island = GameObject::Create("Island");
    island->GetTransform()->SetPosition(Vector3(3, 1, -2));
    ShadowProjector* renderer = GameObject::Create("Shadow")->AddComponent<ShadowProjector>();
    renderer->Height = 5.0f;
    renderer->FollowTarget();
    EXPECT_EQ(renderer->GetTransform()->Position(), Vector3::Zero()) << "no target: stays";
    renderer->Target = island->GetTransform();
    renderer->FollowTarget();
    // Height is added to the target's y: 1 + 5 = 6, with x and z taken over unchanged.
    EXPECT_EQ(renderer->GetTransform()->Position(), Vector3(3, 6, -2));
    EXPECT_EQ(renderer->GetTransform()->Forward(), Vector3::Down());
}

}  // namespace
}  // namespace qv
