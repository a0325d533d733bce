/*
 * Exercises several small pieces of the world code that don't depend on each other: grid points,
 * side steps, merging of islands, prop effects and water settings. Each test builds what it needs
 * from plain values or fresh game objects and compares the outcome with numbers worked out by
 * hand. The water test depends on order, since its object stays inactive until the settings are
 * filled in.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/world/WorldTest.h"
#include "world/IntPoint.h"
#include "world/IntPoint3.h"
#include "world/Terrain.h"
#include "world/TerrainIsland.h"
#include "world/TerrainProp.h"
#include "world/WaterBlockReplacement.h"

namespace qv {
namespace {

class SmallPartsTest : public worldtest::WorldTest {};

TEST_F(SmallPartsTest, IntPointsCompareAndHashByTheirParts) {
    EXPECT_EQ(IntPoint(2, 3), IntPoint(2, 3));
    EXPECT_NE(IntPoint(2, 3), IntPoint(3, 2));
    // The expected hashes fit an XOR of the parts: 2 ^ 3 = 1 and 1 ^ 2 ^ 4 = 7.
    EXPECT_EQ(IntPoint(2, 3).GetHashCode(), 1);
    EXPECT_EQ(IntPoint3(1, 2, 4).GetHashCode(), 7);
    EXPECT_EQ(IntPoint3(1, 2, 4), IntPoint3(1, 2, 4));
    EXPECT_NE(IntPoint3(1, 2, 4), IntPoint3(1, 2, 5));
    // Under an XOR hash (2, 3) and (3, 2) collide, so the map has to tell these two keys apart by
    // equality.
    std::unordered_map<IntPoint, int> cells{{IntPoint(2, 3), 5}, {IntPoint(3, 2), 6}};
    EXPECT_EQ(cells.at(IntPoint(2, 3)), 5);
    EXPECT_EQ(cells.at(IntPoint(3, 2)), 6);
}

TEST_F(SmallPartsTest, SideStepsOfTheGrid) {
    struct Case {
        int Side;
        IntPoint Step;
    };
    // Sides 0 to 3 each give a step of one cell along one axis. Side 7 lies outside that range and
    // must give the same step as side 3.
    for (const Case& c : {Case{0, {0, -1}}, Case{1, {1, 0}}, Case{2, {0, 1}}, Case{3, {-1, 0}}, Case{7, {-1, 0}}})
        EXPECT_EQ(Terrain::GetDirFromSide(c.Side), c.Step) << c.Side;
}

TEST_F(SmallPartsTest, IslandsMergeIntoTrees) {
    // The islands link to each other by plain pointers, so all three must outlive every call
    // below.
    TerrainIsland a, b, c;
    a.ReparentIslands(&b);
    EXPECT_EQ(a.ParentIsland, &b);
    // Both already share the root b. Linking that root again would make b its own parent and leave
    // no root to find, which is why b's parent is checked for null.
    a.ReparentIslands(&b);
    EXPECT_EQ(a.ParentIsland, &b) << "the same pair again changes nothing";
    EXPECT_EQ(b.ParentIsland, nullptr);
    c.ReparentIslands(&a);
    EXPECT_EQ(c.ParentIsland, &b) << "c's root goes under a's root";
    a.ReparentIslands(&a);
    EXPECT_EQ(a.ParentIsland, &b);

    TerrainConfig* config = MakeConfig({{TerrainTile::Edge, 0}, {TerrainTile::Water, 1}});
    a.InnerBlocks.push_back(MakeBlock(config, 0, 0, 1));
    c.BoundaryBlocks.push_back(MakeBlock(config, 1, 0, 1));
    std::vector<TerrainIsland*> final;
    // Blocks of a and c end up in their root b, and only b enters the list. c joins after b has
    // been added, which works because the list holds a pointer and b's later blocks still show
    // through it.
    for (TerrainIsland* island : {&a, &b, &c}) island->JoinIsland(final);
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final[0], &b) << "a root adds itself";
    EXPECT_EQ(b.InnerBlocks.size(), 1u);
    EXPECT_EQ(b.BoundaryBlocks.size(), 1u);
}

TEST_F(SmallPartsTest, PropEffectsMoveOnlyWhenAsked) {
    TerrainProp* prop = GameObject::Create("Tree")->AddComponent<TerrainProp>();
    prop->PlayImpact({1, 1, 1}, {0, 0, 5});
    prop->PlayBounce({1, 1, 1}, {0, 0, 5});  // no effects: nothing plays

    ParticleSystem* impact = GameObject::Create("Impact")->AddComponent<ParticleSystem>();
    ParticleSystem* bounce = GameObject::Create("Bounce")->AddComponent<ParticleSystem>();
    impact->SetPlayOnAwake(false);
    bounce->SetPlayOnAwake(false);
    // Both effects are stopped explicitly, so IsPlaying can only become true through the prop's
    // own calls.
    impact->Stop();
    bounce->Stop();
    prop->ImpactFx = impact;
    prop->BounceFx = bounce;

    prop->PlayImpact({1, 2, 3}, {4, 0, 0});
    EXPECT_EQ(impact->GetTransform()->Position(), Vector3(1, 2, 3));
    // The direction passed in was (4, 0, 0); the effect faces along it at unit length.
    EXPECT_EQ(impact->GetTransform()->Forward(), Vector3(1, 0, 0));
    EXPECT_TRUE(impact->IsPlaying());

    prop->PlayBounce({5, 5, 5}, {0, 0, 2});
    EXPECT_EQ(bounce->GetTransform()->Position(), Vector3::Zero()) << "not repositioned by default";
    EXPECT_TRUE(bounce->IsPlaying());
    prop->RepositionBounceFx = true;
    prop->PlayBounce({5, 5, 5}, {0, 0, -2});
    EXPECT_EQ(bounce->GetTransform()->Position(), Vector3(5, 5, 5));
    EXPECT_EQ(bounce->GetTransform()->Forward(), Vector3(0, 0, -1));

    prop->PassTroughEnergyLossScalar = 0.5f;
    EXPECT_FLOAT_EQ(prop->PassThroughSpeedFactor(0.4f), 0.8f);
}

TEST_F(SmallPartsTest, WaterSettingsReachTheShaders) {
    GameObject* water = GameObject::Create("Water");
    // While the object is inactive its components don't wake, so the filters and settings assigned
    // below are complete when SetActive(true) applies them.
    water->SetActive(false);
    auto filterOn = [water](const char* name) {
        GameObject* part = GameObject::Create(name, water->GetTransform());
        MeshRenderer* renderer = part->AddComponent<MeshRenderer>();
        // Every part gets its own material without a shader, so a property found on it later was
        // put there by the replacement.
        renderer->SetSharedMaterial(std::make_shared<Material>(nullptr, name));
        return part->AddComponent<MeshFilter>();
    };
    MeshFilter* surface = filterOn("Surface");
    MeshFilter* fringes = filterOn("Fringes");
    WaterBlockReplacement* replacement = water->AddComponent<WaterBlockReplacement>();
    replacement->Filter = surface;
    replacement->FringesFilter = fringes;
    replacement->UseWaves = false;
    replacement->FadeFoam = true;
    replacement->WaveHeight = 0.25f;
    // The keyword is switched on beforehand to prove that UseWaves = false turns it off, rather
    // than merely leaving it off.
    Shader::EnableKeyword("WATER_WAVES");
    water->SetActive(true);

    EXPECT_FALSE(Shader::IsKeywordEnabled("WATER_WAVES"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("SCROLL_WATER"));
    ASSERT_NE(replacement->MeshMaterial(), nullptr);
    // No filter for the edge was assigned, so there is no edge material, and that must not stop
    // the other two from being set up.
    EXPECT_EQ(replacement->EdgeMaterial(), nullptr);
    EXPECT_FLOAT_EQ(replacement->MeshMaterial()->GetFloat("_WaveHeight"), 0.25f);
    // The wave speed, like the foam speed below, was not assigned in this test, so these are the
    // component's default values.
    EXPECT_FLOAT_EQ(replacement->MeshMaterial()->GetFloat("_WaveSpeed"), 0.28f);
    EXPECT_FLOAT_EQ(replacement->FringeMaterial()->GetFloat("_FadeFoam"), 1.0f);
    EXPECT_FLOAT_EQ(replacement->FringeMaterial()->GetFloat("_FoamSpeed"), 0.3f);
    EXPECT_FALSE(replacement->MeshMaterial()->HasProperty("_FoamSpeed"));
    // The settings go to the object's own copies of its materials.
    EXPECT_TRUE(surface->GetComponent<MeshRenderer>()->HasOwnMaterials());
}

}  // namespace
}  // namespace qv
