// The console program's cost of a row, side by side with the calculate
// command's alone on the same rows: the schedule file read, every row
// computed (sizing off, every size typed), summed, rendered and written,
// against RunCalculation of each row's own request. The program's target
// is at most 1.3 times the calculation's time.

#include "bench/schedule_system.h"
#include "calc/calculation.h"
#include "cli/schedule_run.h"
#include "schedule/schedule_csv.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using duct::schedule::TEntry;

using duct::bench::kRows;

// The benchmarks' system, with a local loss on every row.
duct::schedule::TSchedule System()
{
    duct::schedule::TSchedule schedule = duct::bench::System(false);
    for (std::size_t i = 0; i < kRows; i += 3)
        schedule.rows[i].entries[TEntry::LocalLoss] = duct::bench::Text("0.", i % 10);
    return schedule;
}

// The calculate command's request for each row: its shape, size, flow and
// length, the segment switch on.
std::vector<duct::TCalcRequest> Requests(const duct::schedule::TSchedule& schedule)
{
    std::vector<duct::TCalcRequest> requests;
    for (const auto& row : schedule.rows) {
        const auto& e = row.entries;
        duct::TCalcRequest request;
        request.shape = e[TEntry::Shape] == "圆形" ? duct::TDuctShape::Round : duct::TDuctShape::Rectangular;
        request.diameterText = e[TEntry::Diameter];
        request.sideLengthText = e[TEntry::SideLength];
        request.sideWidthText = e[TEntry::SideWidth];
        request.flowText = e[TEntry::Flow];
        request.segmentOn = true;
        request.segmentText = e[TEntry::Length];
        requests.push_back(request);
    }
    return requests;
}

// Where the program's output goes here: nowhere, at no cost.
class TDiscard : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

void BM_RunCalculation(benchmark::State& state)
{
    const std::vector<duct::TCalcRequest> requests = Requests(System());
    for (auto _ : state)
        for (const duct::TCalcRequest& request : requests)
            benchmark::DoNotOptimize(duct::RunCalculation(request, '.'));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_RunCalculation)->Name("rows_10000/RunCalculation_alone")->Unit(benchmark::kMillisecond);

void BM_ConsoleProgram(benchmark::State& state, cli::TFormat format)
{
    const std::string file = duct::schedule::WriteSchedule(System(), nullptr, duct::schedule::TFileKind::Csv, '.');
    TDiscard discard;
    std::ostream out(&discard);
    for (auto _ : state)
        benchmark::DoNotOptimize(cli::RunSchedule(file, format, out));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK_CAPTURE(BM_ConsoleProgram, csv, cli::TFormat::Csv)
    ->Name("rows_10000/console_program_csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleProgram, json, cli::TFormat::Json)
    ->Name("rows_10000/console_program_json")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
