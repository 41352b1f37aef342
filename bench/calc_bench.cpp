// Speed of the calculate command and of the two conversions.

#include "calc/calculation.h"
#include "calc/number_text.h"

#include <benchmark/benchmark.h>

namespace {

using duct::TCalcRequest;
using duct::TDuctShape;

TCalcRequest Request(TDuctShape shape, const char* d, const char* l, const char* w, const char* flow,
                     const char* segment)
{
    TCalcRequest r;
    r.shape = shape;
    r.diameterText = d;
    r.sideLengthText = l;
    r.sideWidthText = w;
    r.flowText = flow;
    r.segmentOn = segment[0] != '\0';
    r.segmentText = segment;
    return r;
}

void BM_RunCalculation(benchmark::State& state, TCalcRequest request)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(duct::RunCalculation(request, '.'));
}
BENCHMARK_CAPTURE(BM_RunCalculation, rect_200x200_1000,
                  Request(TDuctShape::Rectangular, "500", "200", "200", "1000", ""));
BENCHMARK_CAPTURE(BM_RunCalculation, round_500_5000_20m,
                  Request(TDuctShape::Round, "500", "200", "200", "5000", "20"));
BENCHMARK_CAPTURE(BM_RunCalculation, no_convergence_501,
                  Request(TDuctShape::Round, "100", "200", "200", "0.01", ""));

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
