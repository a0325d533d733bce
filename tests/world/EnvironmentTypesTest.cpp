/*
 * Checks that the environment components can be made by name and that a data file using them loads
 * into a working scene. The first test goes through TypeRegistry for each type. The second
 * instantiates a whole hole environment, compares fields and object references with the values
 * expected from the file, and then lets everything run together for a few seconds. Its checks
 * before the frames depend on no frame having run yet, so their place in the test matters.
 */
#include "world/EnvironmentTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "tests/world/EnvironmentTest.h"
#include "world/BuildingPieceCompressor.h"
#include "world/EffectController.h"
#include "world/GenericObjectCompressor.h"
#include "world/KeyframeMover.h"
#include "world/MovingBlock.h"
#include "world/OneShotParticles.h"
#include "world/ParticleGroup.h"
#include "world/RainObject.h"
#include "world/SceneBuildConverter.h"
#include "world/SetAlwaysVisibleRenderQueue.h"
#include "world/SetDepthMaskRenderQueue.h"
#include "world/TerrainFXSpawner.h"
#include "world/WindObject.h"
#include "world/Windmill.h"

namespace qv {
namespace {

// The base SetUp has already called RegisterEnvironmentTypes, so these tests can use the registry
// straight away.
class EnvironmentTypesTest : public worldtest::EnvironmentTest {};

// Follows the registration both ways: the name must create a T, and T must give back the same
// name. A type registered under another's name would fail one of the two.
template <class T>
void ExpectRegistered(const char* name) {
    // ASSERT leaves this helper, not the calling test, so one unknown name skips the creation
    // below and the remaining types are still checked.
    ASSERT_TRUE(TypeRegistry::IsComponent(name)) << name;
    std::unique_ptr<Component> made = TypeRegistry::CreateComponent(name);
    EXPECT_NE(dynamic_cast<T*>(made.get()), nullptr) << name;
    // Compares the text, not the pointers, so the registry may hold its own copy of the name.
    EXPECT_STREQ(TypeRegistry::NameOf<T>(), name);
}

TEST_F(EnvironmentTypesTest, EveryComponentIsKnownByItsName) {
    RegisterEnvironmentTypes();  // again: nothing changes
    ExpectRegistered<RainObject>("RainObject");
    ExpectRegistered<WindObject>("WindObject");
    ExpectRegistered<Windmill>("Windmill");
    ExpectRegistered<MovingBlock>("MovingBlock");
    ExpectRegistered<KeyframeMover>("KeyframeMover");
    ExpectRegistered<TerrainFXSpawner>("TerrainFXSpawner");
    ExpectRegistered<ParticleGroup>("ParticleGroup");
    ExpectRegistered<EffectController>("EffectController");
    ExpectRegistered<OneShotParticles>("OneShotParticles");
    ExpectRegistered<SceneBuildConverter>("SceneBuildConverter");
    ExpectRegistered<BuildingPieceCompressor>("BuildingPieceCompressor");
    ExpectRegistered<GenericObjectCompressor>("GenericObjectCompressor");
    ExpectRegistered<SetAlwaysVisibleRenderQueue>("SetAlwaysVisibleRenderQueue");
    ExpectRegistered<SetDepthMaskRenderQueue>("SetDepthMaskRenderQueue");
}

TEST_F(EnvironmentTypesTest, AHoleEnvironmentFromItsDataFile) {
    // This one terrain, a single cell at (0, 0), is what the rain's TerrainPositions count of 1
    // refers to further down.
    MakeTerrain({{0, 0}});
    // Opened after the terrain is made and read before any frame runs, so the loop below sees the
    // lines logged while the hole was being loaded. Info and lower levels pass; a warning or worse
    // fails and prints its text.
    LogCapture log;
    GameObject* hole = Instantiate("environment/Hole");
    ASSERT_NE(hole, nullptr);
    for (const LogCapture::Line& line : log.Lines()) {
        EXPECT_LT(line.Level, LogLevel::Warning) << line.Text;
    }
    Transform* root = hole->GetTransform();

    // The hole was never asked for its wind object: loading alone must have set the static
    // instance. The rain below works the same way.
    WindObject* wind = WindObject::WindInstance();
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->Strength, 5.0f);
    EXPECT_EQ(wind->TurbulenceScalar, 0.5f);
    // References in the data file must resolve to the objects of this very hierarchy, so the
    // pointer is compared with the component found by path.
    EXPECT_EQ(wind->WindParticles.Get(), root->Find("Wind/Streaks")->GetComponent<ParticleSystem>());
    EXPECT_EQ(wind->GetResolvedWind(Vector3(0, 0, 5), 1.0f, 1.0f), Vector3(0, 0, 5)) << "equal heights: a step";

    RainObject* rain = RainObject::RainInstance();
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->SplashDelay, 0.5f);
    EXPECT_EQ(rain->BounceScalar, 0.25f);
    EXPECT_EQ(rain->SplashParticles.Get(), root->Find("Rain/Splashes")->GetComponent<ParticleSystem>());
    EXPECT_FALSE(rain->LoopSound());

    Windmill* windmill = root->Find("Windmill")->GetComponent<Windmill>();
    EXPECT_EQ(windmill->SpinTarget.Get(), root->Find("Windmill/Sails"));
    EXPECT_EQ(windmill->SpinAxis, Vector3(0, 0, 1));
    EXPECT_EQ(windmill->DegreesTurnedForCreak, 90.0f);

    ParticleGroup* group = root->Find("Fireworks")->GetComponent<ParticleGroup>();
    // Stops the test here if the count is wrong, because the next line indexes element 1.
    ASSERT_EQ(group->Particles.size(), 2u);
    EXPECT_EQ(group->Particles[1].Get(), root->Find("Fireworks/Blue")->GetComponent<ParticleSystem>());
    EXPECT_TRUE(group->AutoPlay);
    EXPECT_TRUE(group->Loop);
    // AutoPlay is on, but no frame has run, so the group's start is still waiting. The glow below
    // differs: an active effect plays as soon as it wakes.
    EXPECT_TRUE(group->StartPending());

    EffectController* glow = root->Find("Glow")->GetComponent<EffectController>();
    EXPECT_TRUE(glow->Active);
    EXPECT_TRUE(glow->UseStageFXColour);
    // Checked with ASSERT because the next line dereferences the reference.
    ASSERT_TRUE(glow->particles);
    EXPECT_TRUE(glow->particles->IsPlaying());

    KeyframeMover* lift = root->Find("Lift")->GetComponent<KeyframeMover>();
    ASSERT_EQ(lift->Keys.size(), 2u);
    EXPECT_EQ(lift->LegDuration, 3.0f);
    EXPECT_EQ(root->Find("Lift")->GetComponent<SetDepthMaskRenderQueue>()->m_queues, (std::vector<int>{3100, 3200}));
    EXPECT_TRUE(lift->Body->IsKinematic());

    TerrainFXSpawner* ambience = root->Find("Ambience")->GetComponent<TerrainFXSpawner>();
    EXPECT_EQ(ambience->Strength, 2.0f);
    EXPECT_EQ(ambience->Particles.Get(), root->Find("Ambience")->GetComponent<ParticleSystem>());

    EXPECT_EQ(rain->TerrainPositions().size(), 1u);

    // The whole environment runs together.
    Frames(200, 0.02);
    EXPECT_GE(CountCalls("play Whoosh"), 1);
    EXPECT_GT(root->Find("Rain/Drops")->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    EXPECT_GT(root->Find("Wind/Streaks")->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    // Running must not move the lift to another parent: it is still a direct child of the hole
    // after those 4 s.
    EXPECT_EQ(root->Find("Lift")->GetTransform()->Parent(), root) << "no terrain named: it stays";
}

}  // namespace
}  // namespace qv
