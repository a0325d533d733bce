#include "world/RainObject.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <vector>

#include "platform/core/AwakeBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Particle.h"
#include "tests/world/EnvironmentTest.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"

namespace qv {
namespace {

constexpr double FRAME = 1.0 / 64.0;  // exact in binary, so emission and splash times compare exactly

class RainObjectTest : public worldtest::EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        Drops = MakeParticles("Drops");
        Drops->SetStartSpeed(0.0f);
        Drops->SetStartLifetime(1000.0f);
        Splashes = MakeParticles("Splashes");
        Splashes->SetStartSpeed(0.0f);
        Splashes->SetStartLifetime(1000.0f);
    }

    // A rain set up before it wakes, as a scene load does: four drops a second, splashing 0.75 s later.
    RainObject* MakeRain(const std::string& sound = "AMB_England_Rain", Terrain* target = nullptr) {
        AwakeBatch batch;
        RainObject* rain = GameObject::Create("Rain")->AddComponent<RainObject>();
        rain->RainParticles = Drops;
        rain->SplashParticles = Splashes;
        rain->ParticleEmitFrequency = 4.0f;
        rain->SplashDelay = 0.75f;
        rain->RainSound = sound;
        rain->TargetTerrain = target;
        return rain;
    }

    std::vector<Particle> Read(ParticleSystem* system) {
        std::vector<Particle> particles;
        system->GetParticles(particles);
        return particles;
    }

    ParticleSystem* Drops = nullptr;
    ParticleSystem* Splashes = nullptr;
};

RainObject::SpawnData Point(float splashTime) {
    RainObject::SpawnData point;
    point.SplashTime = splashTime;
    return point;
}

TEST_F(RainObjectTest, PickDropPointSearchesForwardWithoutWrapping) {
    const std::vector<RainObject::SpawnData> points = {Point(0.0f), Point(5.0f), Point(2.0f), Point(9.0f)};
    struct Case {
        int Start;
        float Now;
        int Picked;
    };
    const Case cases[] = {
        {0, 1.0f, 0},   // the first point is free
        {1, 1.0f, -1},  // busy from the start to the end: nothing, even though point 0 is free
        {1, 3.0f, 2},   // point 1 still busy, point 2's splash is past
        {2, 2.0f, -1},  // a splash exactly now still counts as busy
        {3, 9.5f, 3},
        {4, 100.0f, -1},  // past the end
        {-1, 100.0f, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RainObject::PickDropPoint(points, c.Start, c.Now), c.Picked) << c.Start << " at " << c.Now;
    }
    EXPECT_EQ(RainObject::PickDropPoint({}, 0, 1.0f), -1);
}

TEST_F(RainObjectTest, DueSplashesLeaveTheQueueOldestFirst) {
    std::deque<RainObject::SpawnData> queue;
    for (int i = 0; i < 4; ++i) {
        RainObject::SpawnData point = Point(1.0f + 0.5f * static_cast<float>(i));
        point.pos = Vector3(static_cast<float>(i), 0.0f, 0.0f);
        queue.push_back(point);
    }
    EXPECT_TRUE(RainObject::TakeDueSplashes(queue, 0.5f).empty());
    const std::vector<Vector3> due = RainObject::TakeDueSplashes(queue, 2.0f);  // 1.0, 1.5 and exactly 2.0
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].x, 0.0f);
    EXPECT_EQ(due[1].x, 1.0f);
    EXPECT_EQ(due[2].x, 2.0f);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().pos.x, 3.0f);
}

// Three cells, the last split in two halves (the second hangs below the first and repeats its cell).
std::vector<worldtest::EnvironmentTest::Cell> ThreeCells() {
    return {{0, 0, 1.0f, -1}, {2, 1, 1.0f, -1}, {3, 3, 1.0f, 0}, {3, 3, 1.0f, 2}};
}

void ExpectThreePointsAt(const RainObject& rain, Vector3 origin) {
    const std::vector<RainObject::SpawnData>& points = rain.TerrainPositions();
    ASSERT_EQ(points.size(), 3u);
    const Vector3 expected[] = {{0.5f, 0, 0.5f}, {2.5f, 0, 1.5f}, {3.5f, 0, 3.5f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].pos, origin + expected[i]) << i;
        EXPECT_FALSE(points[i].hasGround);
        EXPECT_EQ(points[i].SplashTime, 0.0f);
    }
    EXPECT_TRUE(rain.PendingSplashes().empty());
}

TEST_F(RainObjectTest, OneDropPointPerCellOfTheTerrain) {
    MakeTerrain(ThreeCells(), Vector3(10.0f, 0.0f, 5.0f));
    RainObject* rain = MakeRain();
    ExpectThreePointsAt(*rain, Vector3(10.0f, 0.0f, 5.0f));
}

TEST_F(RainObjectTest, ARainWokenBeforeItsTerrainTakesTheCellsWhenTheTerrainStarts) {
    RainObject* rain = nullptr;
    Terrain* terrain = nullptr;
    {
        // As a scene load wakes them: the rain first, then the terrain that makes its block objects.
        AwakeBatch batch;
        rain = MakeRain("");
        terrain = MakeTerrain(ThreeCells(), Vector3(10.0f, 0.0f, 5.0f));
    }
    EXPECT_TRUE(rain->TerrainPositions().empty());
    Frame(FRAME);
    ASSERT_EQ(rain->TerrainPositions().size(), 3u);
    EXPECT_EQ(rain->TerrainPositions()[2].pos.x, 13.5f);
    EXPECT_EQ(rain->TerrainPositions()[2].pos.z, 8.5f);
    EXPECT_FALSE(Terrain::OnTerrainEnabled.HasSubscribers()) << "it listens only until it has its cells";

    // Drops that fall before the ground meshes exist look for their ground again later; once the
    // terrain is built every point finds the combined ground under its cell.
    Frames(600, FRAME);
    ASSERT_TRUE(terrain->IsBuilt());
    EXPECT_TRUE(FindObjectsOfType<TerrainBlock>().size() < 4u) << "the block objects are gone";
    for (const RainObject::SpawnData& point : rain->TerrainPositions()) {
        EXPECT_TRUE(point.hasGround) << point.pos.x;
        EXPECT_NEAR(point.pos.y, 1.0f, 1e-4f) << point.pos.x;
    }
}

TEST_F(RainObjectTest, TargetTerrainIsPreferredToTheFirstOne) {
    MakeTerrain({{0, 0}});
    Terrain* second = MakeTerrain({{0, 0}, {1, 0}}, Vector3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(MakeRain()->TerrainPositions().size(), 1u);
    RainObject* targeted = MakeRain("", second);
    ASSERT_EQ(targeted->TerrainPositions().size(), 2u);
    EXPECT_EQ(targeted->TerrainPositions()[0].pos.x, 50.5f);
}

TEST_F(RainObjectTest, DropsAndSplashesFrameByFrame) {
    MakeStillTerrain({{0, 0, 1.0f}});
    RainObject* rain = MakeRain();

    // The only point: a drop in frame 1 (splash due at 49/64 s); the next drop time (17/64) comes while
    // the point is busy, so frames 18 to 49 try and leave the time as it is; the splash lands in frame
    // 49, the point is free again in frame 50 (a splash exactly now still counts), and so on.
    struct Event {
        int Frame;
        int Drops;
        int Splashes;
    };
    std::vector<Event> events;
    int drops = 0, splashes = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        Frame(FRAME);
        const int nowDrops = Drops->ParticleCount();
        const int nowSplashes = Splashes->ParticleCount();
        if (nowDrops != drops || nowSplashes != splashes) {
            events.push_back({frame, nowDrops - drops, nowSplashes - splashes});
        }
        drops = nowDrops;
        splashes = nowSplashes;
        if (frame == 30) {
            EXPECT_FLOAT_EQ(rain->NextEmitTime(), 17.0f / 64.0f) << "a busy frame keeps the time";
        }
    }
    const Event expected[] = {{1, 1, 0}, {49, 0, 1}, {50, 1, 0}, {98, 0, 1}, {99, 1, 0}};
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].Frame, expected[i].Frame) << i;
        EXPECT_EQ(events[i].Drops, expected[i].Drops) << i;
        EXPECT_EQ(events[i].Splashes, expected[i].Splashes) << i;
    }

    // Drops start 30 above the ground found under the cell's centre; splashes land on it.
    const std::vector<Particle> dropped = Read(Drops);
    EXPECT_EQ(dropped[0].Position, Vector3(0.5f, 31.0f, 0.5f));
    const std::vector<Particle> splashed = Read(Splashes);
    EXPECT_EQ(splashed[0].Position, Vector3(0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(rain->TerrainPositions()[0].hasGround);
    EXPECT_FLOAT_EQ(rain->TerrainPositions()[0].SplashTime, 99.0f / 64.0f + 0.75f);
    EXPECT_FLOAT_EQ(rain->NextEmitTime(), 99.0f / 64.0f + 0.25f);
}

TEST_F(RainObjectTest, SeveralDueSplashesLandInOneFrame) {
    std::vector<Cell> cells;
    for (int x = 0; x < 8; ++x) cells.push_back({x, 0, 0.5f});
    MakeStillTerrain(cells);
    RainObject* rain = MakeRain();
    rain->ParticleEmitFrequency = 64.0f;  // a drop every frame while points are free
    Frames(6, FRAME);
    const int dropped = Drops->ParticleCount();
    ASSERT_GE(dropped, 2);
    EXPECT_EQ(Splashes->ParticleCount(), 0);
    EXPECT_EQ(static_cast<int>(rain->PendingSplashes().size()), dropped);
    // Long frames: the splashes of the first drops all come due in the third one, together.
    Frame(0.3);
    Frame(0.3);
    EXPECT_EQ(Splashes->ParticleCount(), 0);
    Frame(0.3);
    ASSERT_EQ(Splashes->ParticleCount(), dropped);
    const std::vector<Particle> first = Read(Drops);
    const std::vector<Particle> splashed = Read(Splashes);
    for (int i = 0; i < dropped; ++i) {
        EXPECT_FLOAT_EQ(splashed[i].Position.y, 0.5f);
        EXPECT_FLOAT_EQ(splashed[i].Position.x, first[i].Position.x) << "oldest first";
    }
}

TEST_F(RainObjectTest, NoDropPointsMeansNoRainAtAll) {
    Terrain* terrain = MakeTerrain({});  // a terrain without blocks
    RainObject* rain = MakeRain();
    EXPECT_TRUE(rain->TerrainPositions().empty());
    Frames(5, FRAME);
    EXPECT_TRUE(terrain->IsBuilt());
    EXPECT_TRUE(rain->TerrainPositions().empty());
    Frames(120, FRAME);
    EXPECT_EQ(Drops->ParticleCount(), 0);
    EXPECT_EQ(Splashes->ParticleCount(), 0);
    EXPECT_EQ(rain->NextEmitTime(), 0.0f);
    EXPECT_TRUE(rain->PendingSplashes().empty());
}

TEST_F(RainObjectTest, NoTerrainIsReportedAndRainsNothing) {
    LogCapture log;
    RainObject* rain = MakeRain();
    EXPECT_TRUE(log.Contains("no terrain", LogLevel::Warning));
    Frames(30, FRAME);
    EXPECT_EQ(Drops->ParticleCount(), 0);
    EXPECT_TRUE(rain->TerrainPositions().empty());
}

TEST_F(RainObjectTest, OnABuiltTerrainGroundIsLookedForOnceAndAMissKeepsZero) {
    RainObject* rain = nullptr;
    Terrain* terrain = nullptr;
    {
        AwakeBatch batch;
        terrain = MakeTerrain({{0, 0, 2.0f}});
        rain = MakeRain();
    }
    // The first drop falls while the terrain is still combining: no ground yet, looked for again.
    Frame(FRAME);
    ASSERT_EQ(Drops->ParticleCount(), 1);
    EXPECT_FALSE(rain->TerrainPositions()[0].hasGround);
    Frames(10, FRAME);
    ASSERT_TRUE(terrain->IsBuilt());

    // Its ground put on a layer drops do not land on: the next drop (frame 50) misses, for good.
    for (MeshCollider* collider : terrain->GetComponentsInChildren<MeshCollider>()) {
        collider->GetGameObject()->SetLayer(20);
    }
    Frames(39, FRAME);
    ASSERT_EQ(Drops->ParticleCount(), 2);
    EXPECT_TRUE(rain->TerrainPositions()[0].hasGround);
    EXPECT_EQ(rain->TerrainPositions()[0].pos.y, 0.0f);

    for (MeshCollider* collider : terrain->GetComponentsInChildren<MeshCollider>()) {
        collider->GetGameObject()->SetLayer(GameLayers::EDITOR_ONLY);
    }
    Frames(49, FRAME);
    ASSERT_EQ(Drops->ParticleCount(), 3);
    EXPECT_EQ(rain->TerrainPositions()[0].pos.y, 0.0f) << "not searched again";
    EXPECT_EQ(Read(Drops)[2].Position.y, 30.0f);
}

TEST_F(RainObjectTest, OnAStillTerrainAMissIsLookedForAgain) {
    MakeStillTerrain({{0, 0, 2.0f}}, Vector3::Zero(), 20);  // a layer drops do not land on
    TerrainBlock* block = FindObjectOfType<TerrainBlock>();
    RainObject* rain = MakeRain();
    Frame(FRAME);
    ASSERT_EQ(Drops->ParticleCount(), 1);
    EXPECT_FALSE(rain->TerrainPositions()[0].hasGround);
    EXPECT_EQ(rain->TerrainPositions()[0].pos.y, 0.0f);
    block->GetGameObject()->SetLayer(GameLayers::EDITOR_ONLY);
    Frames(49, FRAME);
    ASSERT_EQ(Drops->ParticleCount(), 2);
    EXPECT_TRUE(rain->TerrainPositions()[0].hasGround);
    EXPECT_NEAR(rain->TerrainPositions()[0].pos.y, 2.0f, 1e-4f);
}

TEST_F(RainObjectTest, DropsLandOnEveryGroundLayerByName) {
    const char* layers[] = {"Floor", "Default", "Water", "OOB", "EditorOnly"};
    std::vector<RainObject*> rains;
    for (int i = 0; i < 5; ++i) {
        Terrain* terrain = MakeStillTerrain({{0, 0, 1.0f + 0.5f * static_cast<float>(i)}},
                                            Vector3(10.0f * static_cast<float>(i), 0.0f, 0.0f),
                                            LayerMask::NameToLayer(layers[i]));
        rains.push_back(MakeRain("", terrain));
    }
    Frame(FRAME);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(rains[i]->TerrainPositions().size(), 1u);
        EXPECT_NEAR(rains[i]->TerrainPositions()[0].pos.y, 1.0f + 0.5f * static_cast<float>(i), 1e-4f) << layers[i];
    }
}

TEST_F(RainObjectTest, ALayerMissingFromTheTableIsReportedByName) {
    LayerMask::SetLayerName(OOB_LAYER, "");
    LogCapture log;
    const std::uint32_t mask = RainObject::GroundMask("Rain");
    EXPECT_TRUE(log.Contains("\"OOB\"", LogLevel::Warning));
    EXPECT_EQ(mask, (1u << FLOOR_LAYER) | 1u | (1u << 4) | (1u << EDITOR_ONLY_LAYER));
    EXPECT_FALSE(log.Contains("not a layer name", LogLevel::Error));
}

TEST_F(RainObjectTest, RainLoopsItsSoundWhileItLives) {
    RainObject* rain = MakeRain();
    EXPECT_EQ(Sounds().Calls(), (std::vector<std::string>{"loop AMB_England_Rain"}));
    const SoundHandle loop = rain->LoopSound();
    EXPECT_TRUE(Sounds().IsPlaying(loop));
    // Far past the clip's length it is still the same loop.
    Frames(300, FRAME);
    EXPECT_TRUE(Sounds().IsPlaying(loop));
    EXPECT_EQ(CountCalls("loop AMB_England_Rain"), 1);
    Object::DestroyImmediate(rain->GetGameObject());
    EXPECT_EQ(CountCalls("stop one AMB_England_Rain"), 1);
    EXPECT_FALSE(Sounds().IsPlaying(loop));

    Sounds().ClearCalls();
    RainObject* silent = MakeRain("");
    EXPECT_FALSE(silent->LoopSound());
    Object::DestroyImmediate(silent->GetGameObject());
    EXPECT_TRUE(Sounds().Calls().empty());
}

TEST_F(RainObjectTest, InstanceIsTheLastCreatedAndClearsOnlyForItself) {
    EXPECT_EQ(RainObject::RainInstance(), nullptr);
    RainObject* first = MakeRain("");
    RainObject* second = MakeRain("");
    EXPECT_EQ(RainObject::RainInstance(), second);
    Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(RainObject::RainInstance(), second);
    Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(RainObject::RainInstance(), nullptr);
}

TEST_F(RainObjectTest, PlayFactorsKeepTheirDefaults) {
    RainObject* rain = MakeRain("");
    EXPECT_FLOAT_EQ(rain->FrictionScalar, 1.5f);
    EXPECT_FLOAT_EQ(rain->PuttingFrictionScalar, 1.4f);
    EXPECT_FLOAT_EQ(rain->BounceScalar, 0.4f);
    EXPECT_FLOAT_EQ(rain->InaccuracyScalar, 1.2f);
    EXPECT_FLOAT_EQ(rain->MaxInaccuracy, 3.0f);
    EXPECT_FLOAT_EQ(rain->PuttingStrengthScalar, 1.5f);
    EXPECT_NEAR(rain->Force().z, 7.0f, 1e-5f);
    EXPECT_EQ(GameObject::Create("Fresh")->AddComponent<RainObject>()->RainSound, "AMB_England_Rain");
}

TEST_F(RainObjectTest, UnusableTimingIsReportedAndRepaired) {
    MakeTerrain({{0, 0}});
    LogCapture log;
    RainObject* rain = nullptr;
    {
        AwakeBatch batch;
        rain = GameObject::Create("Rain")->AddComponent<RainObject>();
        rain->RainParticles = Drops;
        rain->ParticleEmitFrequency = 0.0f;
        rain->SplashDelay = -2.0f;
        rain->RainSound = "";
    }
    EXPECT_TRUE(log.Contains("ParticleEmitFrequency", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("SplashDelay", LogLevel::Warning));
    EXPECT_EQ(rain->SplashDelay, 0.0f);
    Frames(30, FRAME);
    EXPECT_EQ(Drops->ParticleCount(), 0);
}

}  // namespace
}  // namespace qv
