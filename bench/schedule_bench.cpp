// Speed of the duct schedule: a whole schedule computed, and what an
// edition does after one changed cell (that row again, then the sums).

#include "design/schedule_design.h"
#include "schedule/schedule.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <variant>

namespace {

using duct::schedule::TEntry;
using duct::schedule::TSchedule;

constexpr std::size_t kRows = 10'000;

// prefix, then n, then suffix (appended, not added: gcc 12 warns of
// operator+ on a literal at -O3).
std::string Text(const char* prefix, std::size_t n, const char* suffix = "")
{
    std::string text = prefix;
    text += std::to_string(n);
    text += suffix;
    return text;
}

// A system of kRows typed segments, each joining row (i - 1) / 2: a binary
// tree of runs 14 rows deep, half round and half rectangular, with lengths
// and local losses. With `sized`, every fourth row is sized by a velocity.
TSchedule System(bool sized)
{
    const duct::schedule::TStandardSizes sizes = duct::design::StandardSizes();
    const std::string round = "圆形", rectangular = "矩形", velocity = "8";
    TSchedule schedule;
    schedule.rows.resize(kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        auto& e = schedule.rows[i].entries;
        e[TEntry::Id] = Text("P", i);
        if (i > 0)
            e[TEntry::Joins] = Text("P", (i - 1) / 2);
        e[TEntry::Flow] = Text("", 200 + (i * 7919) % 20000);
        e[TEntry::Length] = Text("", 1 + i % 30, ".5");
        if (i % 3 != 0)
            e[TEntry::LocalLoss] = Text("0.", i % 10);
        if (sized && i % 4 == 0) {
            e[TEntry::Shape] = i % 8 == 0 ? round : rectangular;
            e[TEntry::TargetVelocity] = velocity;
        } else if (i % 2 == 0) {
            e[TEntry::Shape] = round;
            e[TEntry::Diameter] = sizes.diameters[i % sizes.diameters.size()];
        } else {
            e[TEntry::Shape] = rectangular;
            e[TEntry::SideLength] = sizes.sides[i % sizes.sides.size()];
            e[TEntry::SideWidth] = sizes.sides[(i / 3) % sizes.sides.size()];
        }
    }
    return schedule;
}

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
