/*
 * Builds a ball from a JSON template and checks that the field values reach its Rigidbody, its
 * SphereCollider with the material, and the BoxCollider of its child. Further tests check that a
 * deep copy of the ball keeps those values and falls, and that saving the ball writes them back
 * out. Each test starts from a reset engine and physics with the physics types registered, because
 * the template names its components by type string.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonScene.h"
#include "platform/data/TemplateAsset.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qv {
namespace {

class PhysicsFieldsTest : public ::testing::Test {
protected:
    // Both resets come first, so that the physics is installed and its types registered on a fresh
    // engine and not on what an earlier test left.
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
        InstallPhysics();
        RegisterPhysicsTypes();
    }
    void TearDown() override { Engine::Reset(); }
};

// SavedFieldsReadBackTheSame finds the components by index, so the Rigidbody must stay first and
// the SphereCollider second.
const nlohmann::json BALL = nlohmann::json::parse(R"({
  "name": "Ball",
  "position": [0, 1, 0],
  "components": [
    {"type": "Rigidbody", "fields": {"Mass": 0.05, "Drag": 0.3, "AngularDrag": 2.0, "MaxAngularVelocity": 12.0}},
    {"type": "SphereCollider", "fields": {"Radius": 0.1, "Center": [0, 0.05, 0],
      "Material": {"Name": "Ball", "DynamicFriction": 0.4, "Bounciness": 0.7, "BounceCombine": "Maximum"}}}
  ],
  "children": [{"name": "Sensor", "components": [{"type": "BoxCollider", "fields": {"IsTrigger": true, "Size": [1, 2, 3]}}]}]
})");

TEST_F(PhysicsFieldsTest, ATemplateSetsBodyShapeAndMaterialThroughTheSetters) {
    TemplateAsset asset("ball", "ball.json", BALL);
    GameObject* ball = Instantiate(asset);
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Rigidbody>();
    auto* sphere = ball->GetComponent<SphereCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 0.05f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.3f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 2.0f);
    EXPECT_FLOAT_EQ(body->MaxAngularVelocity(), 12.0f);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.1f);
    EXPECT_FLOAT_EQ(sphere->Center().y, 0.05f);
    ASSERT_TRUE(sphere->SharedMaterial());
    EXPECT_EQ(sphere->SharedMaterial()->Name, "Ball");
    EXPECT_FLOAT_EQ(sphere->SharedMaterial()->DynamicFriction, 0.4f);
    EXPECT_FLOAT_EQ(sphere->SharedMaterial()->Bounciness, 0.7f);
    EXPECT_EQ(sphere->SharedMaterial()->BounceCombine, PhysicMaterialCombine::Maximum);
    // Child 0 is "Sensor", the only child in the template.
    auto* box = ball->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), Vector3(1, 2, 3));
}

TEST_F(PhysicsFieldsTest, ADeepCopyKeepsTheValuesAndAFallingBodyStillFalls) {
    TemplateAsset asset("ball", "ball.json", BALL);
    GameObject* ball = Instantiate(asset);
    GameObject* copy = Instantiate(ball, Vector3(5, 3, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->Mass(), 0.05f);
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->SharedMaterial()->Bounciness, 0.7f);
    // The second argument is the running time at the end of the frame: 0.02, 0.04 and so on up to
    // 0.2 s, long enough for the fall from y = 3 to show.
    for (int i = 0; i < 10; ++i) Engine::RunFrame(0.02, 0.02 * (i + 1));
    EXPECT_LT(copy->GetTransform()->Position().y, 3.0f);
}

TEST_F(PhysicsFieldsTest, SavedFieldsReadBackTheSame) {
    TemplateAsset asset("ball", "ball.json", BALL);
    GameObject* ball = Instantiate(asset);
    nlohmann::json saved = SaveSceneJson(std::vector<GameObject*>{ball});
    const nlohmann::json& fields = saved["objects"][0]["components"][0]["fields"];
    EXPECT_FLOAT_EQ(fields["Mass"].get<float>(), 0.05f);
    const nlohmann::json& material = saved["objects"][0]["components"][1]["fields"]["Material"];
    // The enum is saved by its name, in the same spelling the template uses.
    EXPECT_EQ(material["BounceCombine"], "Maximum");
}

}  // namespace
}  // namespace qv
