#pragma once

// Sizing (选型): a row that leaves its size blank and gives a target gets
// the first standard size, in the order below, whose calculation gives
// results meeting the target: v <= the target velocity and R <= the target
// specific friction, each where given, compared as the computed doubles.
//   - Round: the diameters, smallest first.
//       diameter blank, flow 5000, velocity at most 8 -> 500 (v 7.10; 450
//       gives 8.77)
//   - Rectangular with one side typed: the standard values of the other
//     side, smallest first, that keep the longer side at most aspectLimit
//     times the shorter (nominal sizes: max <= aspectLimit * min).
//       length 500, width blank, flow 3000, velocity at most 8 -> 250
//       (v 6.71; 200 gives 8.39)
//   - Rectangular with both blank: every pair of standard sides within the
//     aspect limit, the longer as 长度, by the smallest perimeter, then the
//     smaller area.
//       160x160 and 200x120 have one perimeter: 200x120, the smaller
//       area, is tried first. Flow 1000: at most 12 m/s -> 200x120
//       (11.73); at most 11.5 -> 160x160 (10.99).
// A standard size that gives no results (出界, an arithmetic fault) is
// passed over. Where no size gives results at all, the smallest one's
// outcome is the row's: the main window's message for a missing or bad
// flow, a bad length, or a fault at every size. Where some do but none
// meets the target, the row has NoStandardSize. A typed side that is not a
// number is the row's conversion error.

#include "calc/calculation.h"
#include "schedule/schedule.h"

#include <optional>
#include <variant>

namespace duct::schedule {

struct TTargets {
    std::optional<double> velocity;  // m/s, not to exceed
    std::optional<double> friction;  // Pa/m, not to exceed
};

struct TSized {
    TSize size;            // chosen
    TResultValues values;  // its calculation's
};

// The row's error for a calculation that gave no results: its stop's or
// error's message, as the main window's.
TSegmentError CalculationError(const TCalcValuesOutcome& outcome);

// `request` is the row's calculation with its size blank where it is to be
// chosen: the round diameter, or one or both of the rectangular sides.
// Messages: the calculation's, or kNoStandardSizeMessage.
std::variant<TSized, TSegmentError> ChooseSize(const TCalcRequest& request, const TTargets& targets,
                                               const TStandardSizes& sizes, double aspectLimit,
                                               char decimalSeparator);

}  // namespace duct::schedule
