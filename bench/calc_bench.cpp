// Speed of the calculate command and of the two conversions.

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "testing/examples/worked_examples.h"

#include <benchmark/benchmark.h>

namespace {

using duct::TCalcRequest;
namespace examples = duct::examples;

void BM_RunCalculation(benchmark::State& state, TCalcRequest request)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(duct::RunCalculation(request, '.'));
}
// Worked examples: results, with and without a segment, and the longest
// stop, where the friction factor's iteration runs out.
BENCHMARK_CAPTURE(BM_RunCalculation, rect_200x200_1000, examples::Example(examples::kRect200).request);
BENCHMARK_CAPTURE(BM_RunCalculation, round_500_5000_20m, examples::Example(examples::kRound500).request);
BENCHMARK_CAPTURE(BM_RunCalculation, no_convergence_501, examples::Example(examples::kNoConvergence).request);

void BM_FormatResult(benchmark::State& state, double value)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(duct::FormatResult(value, '.'));
}
BENCHMARK_CAPTURE(BM_FormatResult, small_7_01, 7.014413);
BENCHMARK_CAPTURE(BM_FormatResult, large_5000, 5000.0);
BENCHMARK_CAPTURE(BM_FormatResult, exponent_1e40, 1e40);

void BM_ParseNumber(benchmark::State& state, const char* text)
{
    for (auto _ : state) {
        duct::TFaultTracker faults;
        benchmark::DoNotOptimize(duct::ParseNumber(text, '.', faults));
        benchmark::DoNotOptimize(faults);
    }
}
BENCHMARK_CAPTURE(BM_ParseNumber, integer_5000, "5000");
BENCHMARK_CAPTURE(BM_ParseNumber, decimal_with_blanks, "  12.5  ");
BENCHMARK_CAPTURE(BM_ParseNumber, invalid_abc, "abc");

}  // namespace

BENCHMARK_MAIN();
