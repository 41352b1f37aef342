#pragma once

// The duct schedule (风管水力计算表): a duct system as a list of segments,
// each its entries as texts, computed row by row through the calculate
// command and then summed along every run to the fan. Plain data in, plain
// data out: no state, no exceptions. A row's problem is that row's outcome;
// it never stops the schedule, and nothing typed is changed.
//
// An edition keeps the rows' segment outcomes (ComputeSegment) and, after a
// cell changes, recomputes that row alone and sums again (SumSchedule), so
// that a schedule of 10,000 rows follows every key.

#include "calc/calculation.h"
#include "schedule/segment_losses.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::schedule {

// A row's entries, each a text as typed.
enum class TEntry : std::size_t {
    Id,              // 编号: any text, unique in the schedule
    Joins,           // 接至: the Id of the segment this one joins; empty: the fan
    Shape,           // 形状: 圆形/圆/round or 矩形/矩/rect/rectangular, any case
    Diameter,        // mm, round
    SideLength,      // mm, rectangular
    SideWidth,       // mm, rectangular
    Flow,            // m^3/h
    Length,          // m; empty: 0
    LocalLoss,       // Σζ; empty: 0
    TargetVelocity,  // m/s, a velocity not to exceed when sizing
    TargetFriction,  // Pa/m, a specific friction not to exceed when sizing
    Note,            // any text, kept as it is
    Count,           // not an entry: how many there are
};
inline constexpr std::size_t kEntryCount = static_cast<std::size_t>(TEntry::Count);

// One T for each entry, indexed by the entry.
template <class T>
class TByEntry {
public:
    const T& operator[](TEntry e) const { return items_[static_cast<std::size_t>(e)]; }
    T& operator[](TEntry e) { return items_[static_cast<std::size_t>(e)]; }
    bool operator==(const TByEntry&) const = default;

private:
    std::array<T, kEntryCount> items_{};
};

struct TRow {
    TByEntry<std::string> entries;
    std::vector<std::string> extra;  // a file's columns the schedule does not know, kept as read
    bool operator==(const TRow&) const = default;
};

// The schedule's settings, as texts like the entries; empty: the default.
struct TSettings {
    std::string aspectLimit;     // the longer side at most this many times the shorter, when sizing
    std::string imbalanceLimit;  // %, a branch's imbalance above this is flagged
    bool operator==(const TSettings&) const = default;
};
inline constexpr double kDefaultAspectLimit = 4.0;
inline constexpr double kDefaultImbalanceLimitPercent = 15.0;  // the design code's limit for parallel branches

struct TSchedule {
    TSettings settings;
    std::vector<std::string> extraColumns;  // the headers of every row's `extra`, in order
    std::vector<TRow> rows;
    bool operator==(const TSchedule&) const = default;
};

// The standard sizes a row is sized from, in mm, ascending as texts: the
// main window's diameters and sides, passed in by the caller from the
// description (design::StandardSizes()).
struct TStandardSizes {
    std::span<const std::string_view> diameters;
    std::span<const std::string_view> sides;
};

// The settings as numbers: each text parsed with ParseNumber; a bad or
// non-positive text is a conversion error of the schedule (TCalcError,
// naming the text), and the schedule is then not computed.
struct TSettingValues {
    double aspectLimit = kDefaultAspectLimit;
    double imbalanceLimitPercent = kDefaultImbalanceLimitPercent;
};
std::variant<TSettingValues, TCalcError> SettingValues(const TSettings& settings, char decimalSeparator);

// The size a segment was computed with: the texts as typed (trimmed of
// blanks) or as chosen from the standard sizes.
struct TSize {
    TDuctShape shape = TDuctShape::Round;
    std::string diameter;    // round
    std::string sideLength;  // rectangular
    std::string sideWidth;   // rectangular
    bool chosen = false;     // chosen by sizing, not typed
    bool operator==(const TSize&) const = default;
};

// A segment's own results (segment_losses.h), every value as computed.
struct TSegment {
    TSize size;
    TResultValues calculation;  // the calculate command's, for the same entries
    TSegmentLosses losses;
    double flow = 0.0;          // m^3/h, parsed
    bool operator==(const TSegment&) const = default;
};

// Why a segment has no results. Entry and calculation problems carry the
// message the main window gives for the same entries: a conversion error
// naming the text, 请输入风量！, 出界, an arithmetic fault.
enum class TSegmentProblem {
    Calculation,    // the calculate command's stop or error, its message as the window's
    Entry,          // a schedule entry (shape, Σζ, a target) is not a number or not one of its words
    NoSize,         // neither a size nor a target
    NoStandardSize, // no standard size meets the target
};
struct TSegmentError {
    TSegmentProblem problem;
    std::string message;
    bool operator==(const TSegmentError&) const = default;
};

using TSegmentOutcome = std::variant<TSegment, TSegmentError>;

// One row alone, with its size chosen where it leaves the size blank and
// gives a target (sizing.h). The row's texts become a TCalcRequest with the
// segment switch on and the length ("0" when empty).
//   round "500", flow "5000", length "20", Σζ "" -> velocity 7.10,
//     R 1.06, Rl 21.17, Pd 30.35, Z 0, ΔP 21.17 (as rendered)
TSegmentOutcome ComputeSegment(const TRow& row, const TSettingValues& settings, const TStandardSizes& sizes,
                               char decimalSeparator);

// How a row stands in the system.
enum class TLinkProblem {
    None,
    DuplicateId,  // another row has the same 编号
    UnknownJoins, // 接至 names no row
    Loop,         // following 接至 comes back to this row
};

struct TRowSums {
    TLinkProblem link = TLinkProblem::None;
    std::optional<double> toFan;         // ΣP, Pa: none when this row or one nearer the fan has no result
    std::optional<double> imbalance;     // %, on a parallel branch's first row, when its branch is complete
    bool overImbalanceLimit = false;     // imbalance above the schedule's limit
    bool critical = false;               // on the most unfavourable run
    bool incomplete = false;             // a run through this row meets a row with no result or a link problem
    bool branchesExceedFlow = false;     // the rows joining this one carry more air between them than it does
    bool operator==(const TRowSums&) const = default;
};

// A run (环路): from a row no other row joins to the fan.
struct TRun {
    std::size_t end = 0;                 // the row that ends it
    std::optional<double> resistance;    // its end's ΣP; none when incomplete
    bool operator==(const TRun&) const = default;
};

struct TScheduleSums {
    std::vector<TRowSums> rows;          // one for each row, in order
    std::vector<TRun> runs;              // in the order of their end rows
    std::optional<std::size_t> critical; // index into runs of the most unfavourable complete run
    bool incompleteRuns = false;         // some run is incomplete: the critical run may not be the system's
    bool operator==(const TScheduleSums&) const = default;
};

// Sums the rows' outcomes along the system (segment_losses.h gives each
// formula):
// - ΣP = ΔP + ΣP of the row it joins, from the fan outwards.
// - A run's resistance is its end row's ΣP; the most unfavourable run has
//   the largest (the first of equal ones, by row order), and its rows are
//   critical. Rows with a link problem, and every row beyond them, have no
//   ΣP and are incomplete.
// - Branches: the rows joining one row, or the fan, when there are two or
//   more. A branch's resistance B = ΔP of its first row + the largest B of
//   the branches joining that row (ΔP alone where none does): the largest
//   run resistance within the branch up to the junction. Its imbalance is
//   (Pmax - B) / Pmax * 100 with Pmax the largest B at the junction, 0 when
//   Pmax is 0; none when any branch at the junction is incomplete.
TScheduleSums SumSchedule(const TSchedule& schedule, std::span<const TSegmentOutcome> segments,
                          const TSettingValues& settings);

// Every row computed and summed: the schedule's whole outcome.
struct TScheduleOutcome {
    std::vector<TSegmentOutcome> segments;
    TScheduleSums sums;
};
std::variant<TScheduleOutcome, TCalcError> ComputeSchedule(const TSchedule& schedule, const TStandardSizes& sizes,
                                                           char decimalSeparator);

}  // namespace duct::schedule
