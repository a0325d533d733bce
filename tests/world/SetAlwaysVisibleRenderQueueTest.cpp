/*
 * Checks the component that writes a list of render queues onto the materials of the renderer
 * beside it. ApplyQueues is first called directly on loose materials, and further tests then build
 * a whole object. There the materials and the queue list are set while an AwakeBatch holds the
 * components back, and the result is read once the batch has closed. The writes go to the shared
 * materials themselves, so another holder of the same materials sees them too.
 */
#include "world/SetAlwaysVisibleRenderQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "tests/world/EnvironmentTest.h"

namespace qv {
namespace {

std::vector<std::shared_ptr<Material>> MakeMaterials(int count) {
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < count; ++i) {
        materials.push_back(std::make_shared<Material>(Shader::ErrorShader(), "m" + std::to_string(i)));
    }
    return materials;
}

class SetAlwaysVisibleRenderQueueTest : public worldtest::EnvironmentTest {
protected:
    // A renderer with these shared materials and the fixer on its object, woken together.
    template <class R>
    SetAlwaysVisibleRenderQueue* MakeFixed(const std::vector<std::shared_ptr<Material>>& materials,
                                           std::vector<int> queues) {
        // The batch lives until the function returns, so the component wakes after m_queues is
        // filled below. Without it the component could wake inside AddComponent and apply its
        // default list instead.
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Glow");
        object->AddComponent<R>()->SetSharedMaterials(materials);
        SetAlwaysVisibleRenderQueue* fixer = object->AddComponent<SetAlwaysVisibleRenderQueue>();
        fixer->m_queues = std::move(queues);
        return fixer;
    }
};

TEST_F(SetAlwaysVisibleRenderQueueTest, ApplyQueuesPairsMaterialsWithQueues) {
    struct Case {
        int Materials;
        std::vector<int> Queues;
        std::vector<int> Expected;  // -1: left at the shader's queue
    };
    const int shaderQueue = Shader::ErrorShader()->Queue();
    const Case cases[] = {
        {2, {2500, 2600, 2700}, {2500, 2600}},  // more queues than materials
        {3, {1000}, {1000, -1, -1}},            // fewer queues: only its entries
        {2, {}, {-1, -1}},
        {0, {3000}, {}},
    };
    for (const Case& c : cases) {
        auto materials = MakeMaterials(c.Materials);
        std::vector<Material*> raw;
        // The raw pointers own nothing; the materials vector keeps the objects alive while the
        // queues are applied and read back.
        for (auto& m : materials) raw.push_back(m.get());
        const int set = SetAlwaysVisibleRenderQueue::ApplyQueues(raw, c.Queues);
        // The return value counts the pairs written, which is the shorter length: three queues on
        // two materials give 2, and one queue on three materials gives 1.
        EXPECT_EQ(set, static_cast<int>(std::min(c.Queues.size(), materials.size())));
        for (size_t i = 0; i < materials.size(); ++i) {
            EXPECT_EQ(materials[i]->RenderQueue(), c.Expected[i] < 0 ? shaderQueue : c.Expected[i]) << i;
        }
    }
}

TEST_F(SetAlwaysVisibleRenderQueueTest, TheSharedMaterialsChangeForEveryoneUsingThem) {
    auto materials = MakeMaterials(2);
    GameObject* other = GameObject::Create("Other");
    MeshRenderer* otherRenderer = other->AddComponent<MeshRenderer>();
    // The second renderer gets the same material objects before the fixer wakes, so it can only
    // show the new queues if those objects themselves were changed.
    otherRenderer->SetSharedMaterials(materials);

    SetAlwaysVisibleRenderQueue* fixer = MakeFixed<MeshRenderer>(materials, {3100, 3200, 3300});
    Renderer* renderer = fixer->GetComponent<Renderer>();
    // Had the fixer made copies for its own renderer, this would be true and the other renderer
    // would still show the shader's queue. The third queue, 3300, has no material and is dropped.
    EXPECT_FALSE(renderer->HasOwnMaterials());
    EXPECT_EQ(renderer->SharedMaterials()[0]->RenderQueue(), 3100);
    EXPECT_EQ(renderer->SharedMaterials()[1]->RenderQueue(), 3200);
    EXPECT_EQ(otherRenderer->SharedMaterials()[0]->RenderQueue(), 3100);
    EXPECT_EQ(otherRenderer->SharedMaterials()[1]->RenderQueue(), 3200);
}

TEST_F(SetAlwaysVisibleRenderQueueTest, AParticleSystemCountsAsARenderer) {
    auto materials = MakeMaterials(1);
    MakeFixed<ParticleSystem>(materials, {3500});
    EXPECT_EQ(materials[0]->RenderQueue(), 3500);
}

TEST_F(SetAlwaysVisibleRenderQueueTest, TheDefaultPutsTheFirstMaterialFirst) {
    auto materials = MakeMaterials(2);
    {
        AwakeBatch batch;
        GameObject* object = GameObject::Create("Glow");
        object->AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
        object->AddComponent<SetAlwaysVisibleRenderQueue>();
    }
    // The default list is {0}, so the first material gets queue 0 and the second, having no entry,
    // stays at the shader's queue.
    EXPECT_EQ(materials[0]->RenderQueue(), 0);
    EXPECT_EQ(materials[1]->RenderQueue(), Shader::ErrorShader()->Queue());
}

TEST_F(SetAlwaysVisibleRenderQueueTest, WithoutARendererNothingHappens) {
    GameObject* object = GameObject::Create("Empty");
    SetAlwaysVisibleRenderQueue* fixer = object->AddComponent<SetAlwaysVisibleRenderQueue>();
    EXPECT_EQ(fixer->m_queues, std::vector<int>{0});
}

}  // namespace
}  // namespace qv
