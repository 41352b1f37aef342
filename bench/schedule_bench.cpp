// Speed of the duct schedule: a whole schedule computed, and what an
// edition does after one changed cell (that row again, then the sums).

#include "bench/schedule_system.h"
#include "design/schedule_design.h"
#include "schedule/schedule.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <variant>

namespace {

using duct::schedule::TEntry;
using duct::schedule::TSchedule;

using duct::bench::kRows;
using duct::bench::System;

void BM_ComputeSchedule(benchmark::State& state, bool sized)
{
    const TSchedule schedule = System(sized);
    const duct::schedule::TStandardSizes sizes = duct::design::StandardSizes();
    for (auto _ : state)
        benchmark::DoNotOptimize(duct::schedule::ComputeSchedule(schedule, sizes, '.'));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK_CAPTURE(BM_ComputeSchedule, rows_10000_typed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeSchedule, rows_10000_quarter_sized, true)->Unit(benchmark::kMillisecond);

// One key in a flow cell of a row halfway down the tree, then that row and
// the sums again, as an edition keeps the outcome: the budget is one frame,
// 16 ms.
void BM_EditOneCell(benchmark::State& state)
{
    TSchedule schedule = System(false);
    const duct::schedule::TStandardSizes sizes = duct::design::StandardSizes();
    auto computed = duct::schedule::ComputeSchedule(schedule, sizes, '.');
    auto& outcome = std::get<duct::schedule::TScheduleOutcome>(computed);
    const duct::schedule::TSettingValues settings;
    constexpr std::size_t kRow = kRows / 2;
    std::string& flow = schedule.rows[kRow].entries[TEntry::Flow];
    const std::string typed = flow;
    bool longer = false;
    for (auto _ : state) {
        flow = typed;
        if (longer)
            flow += '5';
        longer = !longer;
        outcome.segments[kRow] = duct::schedule::ComputeSegment(schedule.rows[kRow], settings, sizes, '.');
        outcome.sums = duct::schedule::SumSchedule(schedule, outcome.segments, settings);
        benchmark::DoNotOptimize(outcome.sums);
    }
}
BENCHMARK(BM_EditOneCell)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
