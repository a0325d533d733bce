/*
 * Generates a repeatable island, then times TerrainBuilder running all its steps over it. Island
 * turns random records and the Tiles list into one build input, made once outside the timed loop
 * and shared by the iterations. BM_TerrainBuild keeps its own clock readings beside the library's,
 * because it also needs the longest stretch between checkpoints.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "foundation/RandomSeed.h"
#include "platform/core/Log.h"
#include "world/TerrainBuild.h"

namespace {

using Clock = std::chrono::steady_clock;

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Island's tile numbers match positions in this list, 1 for grass and 5 for water, so a change of
// order must be made there too.
std::vector<qv::BuildTile> Tiles() {
    using T = qv::TerrainTile;
    std::vector<qv::BuildTile> tiles;
    tiles.push_back({T::Edge, true, false, "Edge (SurfaceData)", {}, 0.3f});
    tiles.push_back({T::Grass, true, true, "Grass (SurfaceData)", {T::None, T::Water}, 0.3f});
    tiles.push_back({T::CutGrass, true, true, "CutGrass (SurfaceData)", {T::None, T::Water, T::Grass}, 0.3f});
    tiles.push_back({T::Sand, true, true, "Sand (SurfaceData)", {T::None, T::Water}, 0.3f});
    tiles.push_back({T::Rock, true, false, "Rock (SurfaceData)", {}, 0.3f});
    tiles.push_back({T::Water, true, false, "Water (SurfaceData)", {}, 0.3f});
    return tiles;
}

// A side x side island: mixed land tiles, about one cell in ten water, one in twenty split between
// land and water, bumpy heights on two height layers.
qv::TerrainBuildInput Island(int side) {
    // The fixed seed gives the same island for a given side on every run; adding or reordering
    // draws changes it.
    qv::RandomSeed seed(4242.0f);
    std::vector<qv::TerrainBlockRecord> records;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            qv::TerrainBlockRecord r;
            r.X = x;
            r.Z = z;
            // A checkerboard of 8 x 8 cell patches: cell (8, 0) is on layer 1, cell (8, 8) back on
            // layer 0.
            r.HeightLayer = (x / 8 + z / 8) % 2;
            r.Heights.resize(16);
            for (float& h : r.Heights) h = 1.0f + 0.5f * static_cast<float>(r.HeightLayer) + seed.getNumInRange(0.0f, 0.1f);
            const float roll = seed.getRandom();
            if (roll < 0.10f) {
                r.Tile = 5;
                records.push_back(r);
            } else if (roll < 0.15f) {
                r.Tile = 1;
                r.Split = seed.getIntInRange(0, 4);
                records.push_back(r);
                r.Tile = 5;
                // The second record shares the cell and its heights but takes the split two
                // further round, so 3 becomes 1.
                r.Split = (r.Split + 2) % 4;
                records.push_back(r);
            } else {
                r.Tile = 1 + seed.getIntInRange(0, 4);
                records.push_back(r);
            }
        }
    }
    return qv::MakeBuildInput(records, Tiles());
}

// The whole build of one island, and the longest stretch of work between two points where the
// terrain may wait for the next frame (what one frame costs once the budget is spent).
void BM_TerrainBuild(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const qv::TerrainBuildInput input = Island(side);
    qv::LogCapture quiet;
    double longest = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        const double start = Now();
        qv::TerrainBuilder builder(input);
        // Starts after the constructor, whose cost therefore counts in the total but not in the
        // longest stretch.
        double unitStart = Now();
        for (int step = 0; step < builder.StepCount(); ++step) {
            builder.RunStep(step);
            // Steps without a checkpoint add up: 2, 3 and 5 ms with one only after the third make
            // a 10 ms stretch.
            if (!builder.CheckpointAfter(step)) continue;
            const double end = Now();
            longest = std::max(longest, end - unitStart);
            unitStart = end;
        }
        // Covers the work after the last checkpoint, which the loop has not measured.
        longest = std::max(longest, Now() - unitStart);
        benchmark::DoNotOptimize(builder.Result().Meshes.size());
        total += Now() - start;
    }
    const double blocks = static_cast<double>(input.Blocks.size());
    state.counters["blocks"] = blocks;
    state.counters["build_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
    state.counters["us_per_block"] = 1e6 * total / static_cast<double>(state.iterations()) / blocks;
    // The worst stretch over all iterations, not an average like build_ms.
    state.counters["longest_frame_ms"] = 1000.0 * longest;
}
BENCHMARK(BM_TerrainBuild)->Arg(10)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
