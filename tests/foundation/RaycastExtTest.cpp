#include "foundation/RaycastExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace qv {
namespace {

// A row of unit boxes along +x, each on its own object; queries go from the origin along +x.
class RaycastExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
    }

    GameObject* Box(const std::string& name, float x, bool trigger = false, Transform* parent = nullptr, int layer = 0) {
        GameObject* object = GameObject::Create(name, parent);
        object->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        object->SetLayer(layer);
        object->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
        return object;
    }

    static std::string NameOf(const RaycastHit& hit) {
        return hit.GetCollider() != nullptr ? hit.GetCollider()->GetGameObject()->Name() : "none";
    }

    // What the ray and the sphere cast return, which must agree.
    std::string Cast(std::optional<std::uint32_t> mask, const Transform* ignore,
                     const std::vector<const Transform*>* ignoreList, bool ignoreTriggers) {
        RaycastHit ray;
        const bool rayHit = RaycastExt::SafeRaycast(Vector3::Zero(), Vector3::Right(), ray, 20.0f, mask, ignore,
                                                    ignoreList, ignoreTriggers);
        RaycastHit sphere;
        const bool sphereHit = RaycastExt::SafeSphereCast(Vector3::Zero(), 0.2f, Vector3::Right(), sphere, 20.0f, mask,
                                                          ignore, ignoreList, ignoreTriggers);
        EXPECT_EQ(rayHit, ray.GetCollider() != nullptr);
        EXPECT_EQ(NameOf(ray), NameOf(sphere)) << "ray and sphere disagree";
        EXPECT_EQ(sphereHit, rayHit);
        EXPECT_EQ(RaycastExt::SafeRaycast(Vector3::Zero(), Vector3::Right(), 20.0f, mask, ignore, ignoreList,
                                          ignoreTriggers),
                  rayHit);
        return NameOf(ray);
    }
};

// A trigger at 2 in front of a solid at 5.
TEST_F(RaycastExtTest, TriggerInFrontOfSolid) {
    Box("Trigger", 2.0f, true);
    Box("Solid", 5.0f);
    struct Case {
        std::optional<std::uint32_t> Mask;
        bool IgnoreTriggers;
        bool GlobalHitsTriggers;
        const char* Expected;
    };
    const Case cases[] = {
        {std::nullopt, true, true, "Solid"},   // no mask: global setting for the cast, then triggers rejected
        {std::nullopt, false, true, "Trigger"},
        {std::nullopt, false, false, "Solid"},  // the global setting leaves triggers out of the cast
        {0xFFFFFFFFu, true, true, "Solid"},     // the plain cast with triggers ignored
        {0xFFFFFFFFu, false, false, "Trigger"}, // the plain cast with triggers hit, whatever the global
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.GlobalHitsTriggers);
        EXPECT_EQ(Cast(c.Mask, nullptr, nullptr, c.IgnoreTriggers), c.Expected)
            << "mask " << c.Mask.has_value() << ", ignore triggers " << c.IgnoreTriggers << ", global "
            << c.GlobalHitsTriggers;
    }
}

// The ignored object and everything below it are skipped; its parent is not.
TEST_F(RaycastExtTest, IgnoredObjectsChildrenAreSkippedButNotItsParent) {
    GameObject* parent = Box("Parent", 8.0f);
    GameObject* ignored = Box("Ignored", 6.0f, false, parent->GetTransform());
    GameObject* child = Box("Child", 2.0f, false, ignored->GetTransform());
    Box("GrandChild", 4.0f, false, child->GetTransform());
    struct Case {
        const Transform* Ignore;
        std::vector<const Transform*> List;
        bool UseList;
        const char* Expected;
    };
    const Case cases[] = {
        {nullptr, {}, false, "Child"},
        {ignored->GetTransform(), {}, false, "Parent"},  // child, grandchild and itself skipped
        {child->GetTransform(), {}, false, "Ignored"},
        {nullptr, {child->GetTransform()}, true, "Ignored"},
        {nullptr, {child->GetTransform(), ignored->GetTransform()}, true, "Parent"},
        {parent->GetTransform(), {}, false, "none"},
        {nullptr, {}, true, "Child"},  // an empty list skips nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cast(0xFFFFFFFFu, c.Ignore, c.UseList ? &c.List : nullptr, true), c.Expected);
    }
}

// Several accepted hits: the nearest wins, whichever was made first.
TEST_F(RaycastExtTest, NearestOfSeveralHits) {
    Box("Three", 3.5f);
    Box("Two", 2.5f);
    Box("Six", 6.5f);
    GameObject* skip = Box("Skip", 1.0f);
    EXPECT_EQ(Cast(0xFFFFFFFFu, skip->GetTransform(), nullptr, true), "Two");
    RaycastHit hit;
    ASSERT_TRUE(RaycastExt::SafeRaycast(Vector3::Zero(), Vector3::Right(), hit, 20.0f, std::nullopt, skip->GetTransform(),
                                        nullptr, true));
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-4f);
}

// A mask with the top bit set is a mask like any other (layer 31), not "no mask".
TEST_F(RaycastExtTest, TopBitMaskIsAnOrdinaryMask) {
    Box("Low", 2.0f, false, nullptr, 0);
    Box("Top", 5.0f, false, nullptr, 31);
    EXPECT_EQ(Cast(0x80000000u, nullptr, nullptr, true), "Top");
    EXPECT_EQ(Cast(0x80000001u, nullptr, nullptr, true), "Low");
    EXPECT_EQ(Cast(0u, nullptr, nullptr, true), "none");
}

// The all-hits forms keep buffer order (nearest first) and move the accepted hits to the front.
TEST_F(RaycastExtTest, AllHitsAreCompactedInTheSharedBuffer) {
    Box("A", 2.0f);
    Box("B", 4.0f, true);
    GameObject* c = Box("C", 6.0f);
    Box("D", 8.0f);
    const RaycastExt::HitBuffer* hits = nullptr;
    const int count = RaycastExt::SafeRaycastAll(Vector3::Zero(), Vector3::Right(), hits, 20.0f, 0xFFFFFFFFu,
                                                 c->GetTransform(), nullptr, true);
    ASSERT_EQ(hits, &RaycastExt::SharedHitArray());
    ASSERT_EQ(count, 2);
    EXPECT_EQ(NameOf((*hits)[0]), "A");
    EXPECT_EQ(NameOf((*hits)[1]), "D");
    EXPECT_EQ((*hits)[2].GetCollider(), nullptr) << "the rest is empty";

    const int sphereCount = RaycastExt::SafeSphereCastAll(Vector3::Zero(), 0.2f, Vector3::Right(), hits, 20.0f,
                                                          0xFFFFFFFFu, nullptr, nullptr, false);
    ASSERT_EQ(sphereCount, 4);
    EXPECT_EQ(NameOf((*hits)[1]), "B");

    const RaycastExt::ColliderBuffer* colliders = nullptr;
    const int overlapping = RaycastExt::SafeOverlapSphere({5.0f, 0.0f, 0.0f}, 1.2f, colliders, 0xFFFFFFFFu,
                                                          c->GetTransform(), nullptr, true);
    ASSERT_EQ(overlapping, 0) << "B is a trigger and C is ignored";
    const int withTriggers = RaycastExt::SafeOverlapSphere({5.0f, 0.0f, 0.0f}, 1.2f, colliders, 0xFFFFFFFFu, nullptr,
                                                           nullptr, false);
    ASSERT_EQ(withTriggers, 2);
    EXPECT_EQ((*colliders)[0]->GetGameObject()->Name(), "B");
    EXPECT_EQ((*colliders)[1]->GetGameObject()->Name(), "C");
}

// At most 20 hits are seen: the nearest 20.
TEST_F(RaycastExtTest, TwentyHitsAtMost) {
    for (int i = 0; i < 25; ++i) Box("Box" + std::to_string(i), 2.0f + 2.0f * static_cast<float>(i));
    const RaycastExt::HitBuffer* hits = nullptr;
    EXPECT_EQ(RaycastExt::SafeRaycastAll(Vector3::Zero(), Vector3::Right(), hits, 100.0f, std::nullopt, nullptr,
                                         nullptr, true),
              20);
    EXPECT_EQ(NameOf((*hits)[19]), "Box19");
}

// Stable insertion sort of the first count entries by distance.
TEST_F(RaycastExtTest, SortIsStableAndLimitedToCount) {
    RaycastExt::HitBuffer buffer{};
    const float distances[] = {3.0f, 1.0f, 3.0f, 2.0f, 0.5f};
    for (size_t i = 0; i < buffer.size(); ++i) {
        buffer[i].Distance = i < 5 ? distances[i] : 10.0f;
        buffer[i].TriangleIndex = static_cast<int>(i);  // marks the original place
    }
    RaycastExt::Sort(buffer, 4);
    const int order[] = {1, 3, 0, 2, 4};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(buffer[i].TriangleIndex, order[i]) << i;
    RaycastExt::Sort(buffer, 1);
    EXPECT_EQ(buffer[0].TriangleIndex, 1);
    RaycastExt::Sort(buffer, 100);
    EXPECT_EQ(buffer[0].TriangleIndex, 4);
}

TEST_F(RaycastExtTest, MissGivesTheEmptyHit) {
    RaycastHit hit;
    hit.Distance = 7.0f;
    EXPECT_FALSE(RaycastExt::SafeRaycast(Vector3::Zero(), Vector3::Up(), hit, 20.0f, 0xFFFFFFFFu, nullptr, nullptr, true));
    EXPECT_EQ(hit.Distance, 0.0f);
    EXPECT_EQ(hit.GetCollider(), nullptr);
    hit.Distance = 7.0f;
    std::vector<const Transform*> none;
    EXPECT_FALSE(RaycastExt::SafeRaycast(Vector3::Zero(), Vector3::Up(), hit, 20.0f, std::nullopt, nullptr, &none, true));
    EXPECT_EQ(hit.Distance, 0.0f);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The X forms: a trigger at 2 and an ignored box at 4 lie before the solid at 6. Each rejected hit
// restarts the ray 0.05 beyond it: the first cast hits the trigger face at 1.5; the second starts at
// 1.55 but inside the trigger does not hit it again and finds the ignored box face at 3.5 (2.0 from
// 1.55); the third starts at 3.55, inside that box, and finds the solid at 5.5. Its distance counts
// everything travelled: 1.95 + 1.95 + (5.5 - 3.55) = 5.5, the true distance.
TEST_F(RaycastExtTest, RepeatedCastsStepPastRejectedHits) {
    Box("Trigger", 2.0f, true);
    GameObject* ignored = Box("Ignored", 4.0f);
    Box("Solid", 6.0f);
    RaycastHit hit;
    ASSERT_TRUE(RaycastExt::SafeRaycastX(Vector3::Zero(), Vector3::Right(), hit, 20.0f, std::nullopt,
                                         ignored->GetTransform()));
    EXPECT_EQ(NameOf(hit), "Solid");
    EXPECT_NEAR(hit.Distance, 5.5f, 1e-4f);
    ASSERT_TRUE(RaycastExt::SafeSphereCastX(Vector3::Zero(), 0.2f, Vector3::Right(), hit, 20.0f, std::nullopt,
                                            ignored->GetTransform()));
    EXPECT_EQ(NameOf(hit), "Solid");
    // Too short to get there once the steps are paid for.
    EXPECT_FALSE(RaycastExt::SafeRaycastX(Vector3::Zero(), Vector3::Right(), hit, 5.4f, std::nullopt,
                                          ignored->GetTransform()));
    EXPECT_EQ(hit.GetCollider(), nullptr);
}

// Five casts at most: six rejected boxes in a row leave the solid behind them unseen.
TEST_F(RaycastExtTest, RepeatedCastsGiveUpAfterFive) {
    GameObject* parent = GameObject::Create("Ignored");
    for (int i = 0; i < 6; ++i) Box("Skip" + std::to_string(i), 2.0f + 2.0f * static_cast<float>(i), false, parent->GetTransform());
    Box("Solid", 16.0f);
    RaycastHit hit;
    EXPECT_FALSE(RaycastExt::SafeRaycastX(Vector3::Zero(), Vector3::Right(), hit, 50.0f, std::nullopt, parent->GetTransform()));
    const std::vector<const Transform*> list{parent->GetTransform()};
    const std::vector<RaycastHit> all = RaycastExt::SafeRaycastAllX(Vector3::Zero(), Vector3::Right(), 50.0f,
                                                                    std::nullopt, nullptr, &list);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(NameOf(all.front()), "Solid");
}

// Within 1.2 of x = 3 lie the trigger and the box named Ignored (0.5 away each, and nothing is
// ignored in that query); the others are 1.5 and more away.
TEST_F(RaycastExtTest, NewArrayFormsRejectTriggersAndIgnoredObjects) {
    Box("Far", 6.0f);
    Box("Trigger", 2.0f, true);
    GameObject* ignored = Box("Ignored", 4.0f);
    Box("Near", 1.0f);
    const std::vector<RaycastHit> rays = RaycastExt::SafeRaycastAllX(Vector3::Zero(), Vector3::Right(), 20.0f, 0xFFFFFFFFu,
                                                                     ignored->GetTransform());
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_EQ(NameOf(rays[0]), "Near");
    EXPECT_EQ(NameOf(rays[1]), "Far");
    const std::vector<RaycastHit> spheres = RaycastExt::SafeSphereCastAllX({-1.0f, 0.0f, 0.0f}, 0.2f, Vector3::Right(),
                                                                           20.0f, std::nullopt, ignored->GetTransform());
    ASSERT_EQ(spheres.size(), 2u);
    EXPECT_EQ(NameOf(spheres[0]), "Near");
    const std::vector<Collider*> around = RaycastExt::SafeOverlapSphereX({3.0f, 0.0f, 0.0f}, 1.2f, std::nullopt, nullptr);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around.front()->GetGameObject()->Name(), "Ignored");
}

}  // namespace
}  // namespace qv
