#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace {

using qv::Vector3;

// A rolling terrain of 20 x 25 squares of one unit, two triangles each: 1,000 triangles.
constexpr int CELLS_X = 20;
constexpr int CELLS_Z = 25;

float TerrainHeight(float x, float z) { return 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f) - 0.05f * x; }

std::shared_ptr<qv::CollisionMesh> Terrain() {
    auto mesh = std::make_shared<qv::CollisionMesh>();
    for (int j = 0; j <= CELLS_Z; ++j) {
        for (int i = 0; i <= CELLS_X; ++i) {
            const float x = static_cast<float>(i);
            const float z = static_cast<float>(j);
            mesh->Vertices.push_back({x, TerrainHeight(x, z), z});
        }
    }
    for (int j = 0; j < CELLS_Z; ++j) {
        for (int i = 0; i < CELLS_X; ++i) {
            const int a = j * (CELLS_X + 1) + i;
            const int b = a + 1;
            const int c = a + CELLS_X + 1;
            const int d = c + 1;
            mesh->Triangles.insert(mesh->Triangles.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

struct BallOnTerrain {
    qv::PhysicsWorld World;
    qv::BodyId Ball = qv::NO_PHYSICS_ID;

    BallOnTerrain() {
        qv::ColliderDesc ground;
        ground.Shape.Type = qv::EColliderShape::Mesh;
        ground.Shape.Mesh = Terrain();
        World.CreateCollider(ground);
        qv::BodyDesc body;
        body.Drag = 0.1f;
        Ball = World.CreateBody(body);
        qv::ColliderDesc sphere;
        sphere.Shape.Radius = 0.1f;
        sphere.Body = Ball;
        World.CreateCollider(sphere);
        Restart();
    }

    // Back to the high side of the terrain, rolling across it.
    void Restart() {
        World.SetBodyPose(Ball, {1.0f, TerrainHeight(1.0f, 2.0f) + 0.15f, 2.0f}, qv::Quaternion::Identity());
        World.SetVelocity(Ball, {3.0f, 0.0f, 2.0f});
    }
};

// One fixed step of a ball rolling and bouncing over a 1,000-triangle terrain, with its contact and
// trigger passes.
void BM_StepBallOnTerrain(benchmark::State& state) {
    BallOnTerrain scene;
    for (auto _ : state) {
        scene.World.Step(0.02f);
        const Vector3 p = scene.World.BodyPosition(scene.Ball);
        if (p.x > CELLS_X - 1 || p.z > CELLS_Z - 1 || p.y < -5.0f || scene.World.IsSleeping(scene.Ball)) {
            scene.Restart();
        }
    }
}
BENCHMARK(BM_StepBallOnTerrain);

// 1,000 downward ray casts spread over the same terrain (as many as several frames of trajectory
// and putt prediction).
void BM_ThousandRayCasts(benchmark::State& state) {
    BallOnTerrain scene;
    int hits = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            const float x = 0.5f + static_cast<float>(k % 40) * 0.48f;
            const float z = 0.5f + static_cast<float>(k / 40) * 0.96f;
            if (scene.World.Raycast({x, 10.0f, z}, Vector3::Down(), 20.0f)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandRayCasts);

}  // namespace
