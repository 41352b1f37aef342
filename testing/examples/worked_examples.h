#pragma once

// The worked examples that every edition's tests check, in one table: a
// request as the main window's entries give it, and the outcome the
// calculate command gives for it (calc/calculation.h), worked out by hand
// from the model (calc/duct_model.h). The core's tests, the window tests,
// the Windows package test, the core's benchmark and, through the JSON that
// write_examples.cpp makes of it, the page's tests read it; none restates
// its figures.

#include "calc/calculation.h"
#include "design/window_design.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace duct::examples {

// The results' texts as FormatResult writes them, without the padding and
// with '.': "7.01"; empty where the shape shows no such field.
using TNumbers = TByResultField<std::string>;

// Exactly one of: the results; a stop; a conversion error or arithmetic
// fault.
using TExpected = std::variant<TNumbers, TStop, TCalcError>;

struct TWorkedExample {
    std::string_view key;   // the name tests pick it by: "rect_200x200_1000"
    std::string_view what;  // what it shows, for failure messages
    TCalcRequest request;   // its texts written with '.'
    TExpected expected;
};

// The examples the tests pick by key.
inline constexpr std::string_view kRound500 = "round_500_5000_20m";     // 7.10 ... 21.17
inline constexpr std::string_view kRect200 = "rect_200x200_1000";       // 7.01 ... 200.00
inline constexpr std::string_view kRect200Over10 = "rect_200x200_1000_10m";  // 31.98
inline constexpr std::string_view kRect200Over20 = "rect_200x200_1000_20m";  // 63.95
inline constexpr std::string_view kRect2000 = "rect_2000x1250_50000_100m";   // 5.56 ... 17.19
inline constexpr std::string_view kNearlyStill = "round_100_0.001";       // all 0.00 but the echo
inline constexpr std::string_view kNoConvergence = "round_100_0.01";      // 出界
inline constexpr std::string_view kMissingFlow = "rect_200x200_no_flow";  // 请输入风量！
inline constexpr std::string_view kMissingSegment = "rect_200x200_1000_no_segment";  // 请输入管段长度！
inline constexpr std::string_view kBadDiameter = "round_abc";            // names 'abc'

// Every example: the results first, in the order above, then the stops
// and errors.
std::span<const TWorkedExample> WorkedExamples();

// The example of `key`. Throws std::out_of_range naming a key it has not.
const TWorkedExample& Example(std::string_view key);

// The example's request with its texts typed with another decimal
// separator: "0.01" -> "0,01".
TCalcRequest RequestWith(const TWorkedExample& example, char decimalSeparator);

// What RunCalculation gives for RequestWith(example, decimalSeparator):
// the numbers with that separator, padded to kResultWidth; a stop or an
// error as the table has it (no example's message names a text with '.').
TCalcOutcome OutcomeWith(const TWorkedExample& example, char decimalSeparator);

// The main window's entries that make `request` (design::RequestFrom of
// them gives it back): every control of design::kRequestEntries, its
// checked state or its text.
design::TEntries EntriesFor(const TCalcRequest& request);

}  // namespace duct::examples
