/*
 * Checks the component that gives a renderer's materials their render queues on copies belonging
 * to that one object, leaving the shared materials as they were. The object is put together inside
 * an AwakeBatch, so the queue list is in place before the component wakes. Queues and materials
 * are matched by position, and materials beyond the end of the list keep the shader's queue. An
 * object without a renderer gets a warning in the log instead.
 */
#include "world/SetDepthMaskRenderQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

class SetDepthMaskRenderQueueTest : public worldtest::EnvironmentTest {
protected:
    // A null queues pointer keeps the component's default list, while a pointer to an empty list
    // replaces it and so sets no queue.
    Renderer* MakeMasked(const std::vector<std::shared_ptr<Material>>& materials, const std::vector<int>* queues) {
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Mask");
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(materials);
        SetDepthMaskRenderQueue* fixer = object->AddComponent<SetDepthMaskRenderQueue>();
        if (queues != nullptr) fixer->m_queues = *queues;
        return renderer;
    }

    static std::vector<std::shared_ptr<Material>> Materials(int count) {
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < count; ++i) materials.push_back(std::make_shared<Material>(Shader::ErrorShader()));
        return materials;
    }
};

TEST_F(SetDepthMaskRenderQueueTest, TheDefaultSetsTheFirstOwnMaterialTo3000) {
    auto shared = Materials(2);
    const int shaderQueue = Shader::ErrorShader()->Queue();
    Renderer* renderer = MakeMasked(shared, nullptr);
    // This is asked before GetMaterials is called, so the answer reflects what the fixer did and
    // not what the test's own reading might cause.
    ASSERT_TRUE(renderer->HasOwnMaterials());
    const std::vector<Material*> own = renderer->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->RenderQueue(), 3000);
    EXPECT_EQ(own[1]->RenderQueue(), shaderQueue);
    // Only this object's copies change.
    EXPECT_EQ(shared[0]->RenderQueue(), shaderQueue);
}

TEST_F(SetDepthMaskRenderQueueTest, QueuesAndMaterialsPairUpToTheShorterList) {
    struct Case {
        int Materials;
        std::vector<int> Queues;
        std::vector<int> Expected;  // -1: the shader's queue
    };
    const Case cases[] = {
        {1, {2450, 2460}, {2450}},
        {3, {2450, 2460}, {2450, 2460, -1}},
        {2, {}, {-1, -1}},
    };
    const int shaderQueue = Shader::ErrorShader()->Queue();
    for (const Case& c : cases) {
        Renderer* renderer = MakeMasked(Materials(c.Materials), &c.Queues);
        const std::vector<Material*> own = renderer->GetMaterials();
        // The size is asserted first because the loop indexes Expected by material, and both must
        // have the same length.
        ASSERT_EQ(own.size(), static_cast<size_t>(c.Materials));
        for (size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(own[i]->RenderQueue(), c.Expected[i] < 0 ? shaderQueue : c.Expected[i]) << i;
        }
    }
}

TEST_F(SetDepthMaskRenderQueueTest, WithoutARendererItIsReported) {
    // The capture has to be open before the component is added, or a warning logged on waking
    // would be missed.
    LogCapture log;
    GameObject::Create("Bare")->AddComponent<SetDepthMaskRenderQueue>();
    EXPECT_TRUE(log.Contains("no renderer", LogLevel::Warning));
}

}  // namespace
}  // namespace qv
