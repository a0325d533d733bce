/*
 * Runs a game that does next to nothing through RunApp, so that the time measured belongs to the
 * loop and not to game code.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/AppRunner.h"
#include "platform/core/Application.h"

namespace {

class EmptyGame : public qv::AppGame {
public:
    bool Start(const qv::AppOptions&, std::string&) override { return true; }
    void Update(const qv::FrameInfo& f) override { benchmark::DoNotOptimize(f.Index); }
};

// The cost of the headless loop itself, per 1,000 frames.
void BM_HeadlessLoop(benchmark::State& state) {
    qv::AppOptions options;
    options.Headless = true;
    options.Frames = 1000;
    EmptyGame game;
    qv::Application::SetAssetsDir(std::string(QV_SOURCE_DIR) + "/assets");
    // One iteration is a whole RunApp call, so its work around the frames is timed too.
    for (auto _ : state) benchmark::DoNotOptimize(qv::RunApp(options, game));
}
BENCHMARK(BM_HeadlessLoop);

}  // namespace
