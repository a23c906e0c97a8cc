// The state dump of a run with many stored settings: it is built and written in time linear in
// their number (20,000 and 80,000 settings; the second should take about four times the first).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/automation/StateDump.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"

namespace {

void BM_StateDumpWithManySettings(benchmark::State& state)
{
    // No data directory: the settings live in memory only, so filling them writes nothing.
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i)
        engine::Settings::SetInt("setting" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::StateDump::Build(runtime).Dump());
}
BENCHMARK(BM_StateDumpWithManySettings)->Arg(20'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

} // namespace
