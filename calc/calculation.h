#pragma once

// The calculate command: the main window's entries as texts in, one outcome
// out. No state, no side effects, no exceptions.

#include "duct_model.h"
#include "errors.h"

#include <array>
#include <cstddef>
#include <string>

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

// The result fields in the order the window writes them.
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
};
inline constexpr std::size_t kResultFieldCount = 9;

// Nine texts, each a FormatResult rendering or empty, indexed by TResultField.
struct TResultTexts {
    std::array<std::string, kResultFieldCount> texts;

    const std::string& operator[](TResultField f) const { return texts[static_cast<std::size_t>(f)]; }
    std::string& operator[](TResultField f) { return texts[static_cast<std::size_t>(f)]; }
};

enum class TOutcomeKind { Results, MissingFlow, MissingSegmentLength, NoConvergence, Failed };

inline constexpr const char* kMissingFlowMessage = "请输入风量！";
inline constexpr const char* kMissingSegmentMessage = "请输入管段长度！";
inline constexpr const char* kNoConvergenceMark = "出界";

// Exactly one of the kinds. `results` is filled only for Results; `message`
// is the dialog message, the mark, or the error's message; `errorKind` is
// meaningful only for Failed.
struct TCalcOutcome {
    TOutcomeKind kind = TOutcomeKind::Results;
    TResultTexts results;
    TErrorKind errorKind = TErrorKind::EConvertError;
    std::string message;
};

// Checks and parses in this order, the first problem deciding the outcome:
// the diameter (Round) or the length then the width (Rectangular) with the
// hydraulic diameter; an empty flow text (MissingFlow; blanks are parsed and
// fail); the flow; velocity and Reynolds number; the friction factor
// (NoConvergence); the specific friction; with the segment switch on, an
// empty segment text (MissingSegmentLength) and then its value; the
// renderings. A conversion error or arithmetic fault at any step is Failed.
//
//   Round "500", flow "5000", segment on "20"  -> Results, Velocity 7.10,
//     Flow 5000.00, SpecificPa 1.06, TotalPa 21.17, Diameter 500.00
//   Round "100", flow "0.01"                   -> NoConvergence "出界"
//   Round "abc", flow ""                       -> Failed, "'abc' is not a ..."
TCalcOutcome RunCalculation(const TCalcRequest& request, char decimalSeparator);

}  // namespace duct
