#pragma once

// The calculate command: the main window's entries as texts in, one outcome
// out. No state, no side effects, no exceptions.

#include "calc/duct_model.h"
#include "calc/errors.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace duct {

struct TCalcRequest {
    TDuctShape shape = TDuctShape::Rectangular;
    std::string diameterText;    // nominal diameter, mm
    std::string sideLengthText;  // nominal side length, mm
    std::string sideWidthText;   // nominal side width, mm
    std::string flowText;        // air flow, m^3/h
    bool segmentOn = false;      // a segment length is given
    std::string segmentText;     // segment length, m
};

// The result fields, in the order the window writes them. Count is not a
// field: it stands last, so that every field comes before it.
enum class TResultField : std::size_t {
    Velocity,          // v, m/s
    Flow,              // the parsed flow, m^3/h
    SpecificPa,        // R, Pa/m
    SpecificMmWater,   // R / 9.806
    TotalPa,           // P, Pa (0 without a segment)
    TotalMmWater,      // P / 9.806
    Diameter,          // round: echo of the working diameter, else empty
    SideLength,        // rectangular: echo of the working length, else empty
    SideWidth,         // rectangular: echo of the working width, else empty
    Count
};
inline constexpr std::size_t kResultFieldCount = static_cast<std::size_t>(TResultField::Count);

// Every field, in writing order.
inline constexpr auto kResultFields = [] {
    std::array<TResultField, kResultFieldCount> fields{};
    for (std::size_t i = 0; i < kResultFieldCount; ++i)
        fields[i] = static_cast<TResultField>(i);
    return fields;
}();

// One T for each result field, indexed by the field.
template <class T>
class TByResultField {
public:
    const T& operator[](TResultField f) const { return items_[static_cast<std::size_t>(f)]; }
    T& operator[](TResultField f) { return items_[static_cast<std::size_t>(f)]; }
    bool operator==(const TByResultField&) const = default;

private:
    std::array<T, kResultFieldCount> items_{};
};

// A text for each field, a FormatResult rendering or empty.
using TResultTexts = TByResultField<std::string>;

// A calculation that stopped for the user to see why: a missing entry (the
// message dialog's text) or no convergence (the mark for the window).
enum class TStopKind { MissingFlow, MissingSegmentLength, NoConvergence };

struct TStop {
    TStopKind kind;
    std::string message;  // "请输入风量！", "请输入管段长度！" or "出界"
    bool operator==(const TStop&) const = default;
};

inline constexpr const char* kMissingFlowMessage = "请输入风量！";
inline constexpr const char* kMissingSegmentMessage = "请输入管段长度！";
inline constexpr const char* kNoConvergenceMark = "出界";

// Exactly one of: the results; a stop; a conversion error or arithmetic
// fault (Failed) with its kind and message.
using TCalcOutcome = std::variant<TResultTexts, TStop, TCalcError>;

// The result values before they are rendered: a field this shape does not
// show holds nothing.
using TResultValues = TByResultField<std::optional<double>>;

// The same calculation as RunCalculation, its results as values: exactly
// the numbers RunCalculation renders, so that a caller computing further
// from them (the duct schedule) shows the main window's digits.
using TCalcValuesOutcome = std::variant<TResultValues, TStop, TCalcError>;
TCalcValuesOutcome CalculateValues(const TCalcRequest& request, char decimalSeparator);

// The texts RunCalculation shows for `values`: FormatResult of each value,
// empty where there is none.
TResultTexts RenderResults(const TResultValues& values, char decimalSeparator);

// Checks and parses in this order, the first problem deciding the outcome:
// the diameter (Round) or the length then the width (Rectangular) with the
// hydraulic diameter; an empty flow text (MissingFlow; blanks are parsed and
// fail); the flow; velocity and Reynolds number; the friction factor
// (NoConvergence); the specific friction; with the segment switch on, an
// empty segment text (MissingSegmentLength) and then its value; the
// renderings. A conversion error or arithmetic fault at any step is Failed.
// These and the other worked examples, which every edition's tests check,
// stand in testing/examples/worked_examples.cpp.
//
//   Round "500", flow "5000", segment on "20"  -> results: Velocity 7.10,
//     Flow 5000.00, SpecificPa 1.06, TotalPa 21.17, Diameter 500.00
//   Round "100", flow "0.01"                   -> TStop NoConvergence "出界"
//   Round "abc", flow ""                       -> TCalcError EConvertError
//                                                 "'abc' is not a ..."
TCalcOutcome RunCalculation(const TCalcRequest& request, char decimalSeparator);

}  // namespace duct
