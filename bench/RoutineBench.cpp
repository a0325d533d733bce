#include <benchmark/benchmark.h>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace {

qv::Routine Forever(long& steps) {
    for (;;) {
        ++steps;
        co_await qv::NextFrame();
    }
}

// One hand step of a routine, as the frame-stepped lists do it: should not allocate.
void BM_RoutineStep(benchmark::State& state) {
    long steps = 0;
    qv::Routine r = Forever(steps);
    for (auto _ : state) benchmark::DoNotOptimize(r.Step());
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_RoutineStep);

// One frame of the engine's runner with N routines waiting for the next frame.
void BM_RunnerFrame(benchmark::State& state) {
    qv::Time::Reset();
    qv::Routines().Clear();
    long steps = 0;
    for (int i = 0; i < state.range(0); ++i) qv::Routines().Start(Forever(steps), 1);
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        qv::Time::BeginFrame(1.0 / 60.0, now);
        qv::Routines().ResumeAfterUpdate();
    }
    benchmark::DoNotOptimize(steps);
    qv::Routines().Clear();
    qv::Time::Reset();
}
BENCHMARK(BM_RunnerFrame)->Arg(10)->Arg(1000);

void BM_EventInvoke(benchmark::State& state) {
    qv::Event<int> e;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) e.Add([&sum](int v) { sum += v; });
    for (auto _ : state) e.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(16);

}  // namespace
