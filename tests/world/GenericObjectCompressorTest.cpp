/*
 * Checks how a compressor turns its list of items into child objects made from one template. Both
 * tests fill in the component inside an AwakeBatch, and the children are expected as soon as that
 * scope closes, with no frame run. One covers the placement of the children, the other a template
 * that can't be found.
 */
#include "world/GenericObjectCompressor.h"

#include <gtest/gtest.h>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Compares where the forward and up vectors end up, since q and -q are the same rotation with
// different components. Two axes are enough to fix a rotation.
void ExpectTurned(const Quaternion& actual, const Quaternion& expected, const char* what) {
    ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward(), what);
    ExpectNear(actual * Vector3::Up(), expected * Vector3::Up(), what);
}

class GenericObjectCompressorTest : public worldtest::EnvironmentTest {};

TEST_F(GenericObjectCompressorTest, ItemsTakeTheirPositionEulerAnglesAndScale) {
    GenericObjectCompressor* compressor = nullptr;
    {
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Rocks");
        // The offset and the scale of 2 tell world positions from local ones. Read as local, item
        // b at (3, 4, 5) would land at (1, 9, 10); the test expects it at (3, 4, 5) in the world.
        object->GetTransform()->SetPosition(Vector3(-5, 1, 0));
        object->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
        compressor = object->AddComponent<GenericObjectCompressor>();
        compressor->Prefab.SetPath("environment/Piece");
        GenericObjectCompressor::Item a;
        a.Pos = Vector3(0, 0, 0);
        a.Rot = Vector3(0, 0, 0);
        a.Scale = 1.0f;
        GenericObjectCompressor::Item b;
        b.Pos = Vector3(3, 4, 5);
        b.Rot = Vector3(10, 20, 30);
        b.Scale = 0.5f;
        compressor->Items = {a, b};
    }
    Transform* root = compressor->GetTransform();
    ASSERT_EQ(root->ChildCount(), 2);
    ExpectNear(root->GetChild(0)->Position(), Vector3(0, 0, 0), "a");
    ExpectNear(root->GetChild(1)->Position(), Vector3(3, 4, 5), "b");
    ExpectTurned(root->GetChild(1)->Rotation(), Quaternion::Euler(10, 20, 30), "b");
    // The scale is set as the local scale, under the compressor's own.
    ExpectNear(root->GetChild(0)->LocalScale(), Vector3(1, 1, 1), "a");
    // Under the parent's scale of 2, b's local 0.5 makes it full size in the world.
    ExpectNear(root->GetChild(1)->LocalScale(), Vector3(0.5f, 0.5f, 0.5f), "b");
}

TEST_F(GenericObjectCompressorTest, AMissingTemplateIsReportedAndMakesNothing) {
    // Opened before the batch, because the warning is logged when the batch closes and the
    // compressor wakes.
    LogCapture log;
    GenericObjectCompressor* compressor = nullptr;
    {
        AwakeBatch batch;
        compressor = GameObject::Create("Rocks")->AddComponent<GenericObjectCompressor>();
        compressor->Prefab.SetPath("environment/NoSuchRock");
        // Three default items; the warning must give this count.
        compressor->Items.resize(3);
    }
    EXPECT_EQ(compressor->GetTransform()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("3 objects are missing", LogLevel::Warning));
}

}  // namespace
}  // namespace qv
