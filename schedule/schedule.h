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

#include <algorithm>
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

// A text without the blanks (spaces, tabs) around it: how 编号, 接至, the
// shape's word and a size are read.
std::string_view Trimmed(std::string_view text);

// Whether two texts are equal but for the case of ASCII letters: how the
// shape's words and a file's English headers are read.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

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

// The settings as numbers: each text parsed with ParseNumber, an empty one
// the default. A text that is not a number is a conversion error naming it
// (the main window's message); an aspect limit below 1 or a negative
// imbalance limit is an EConvertError with kAspectLimitMessage or
// kImbalanceLimitMessage then the text in quotes. The schedule is then not
// computed.
//   {"", ""} -> 4, 15     {"3", "10"} -> 3, 10     {"0.5", ""} -> error
struct TSettingValues {
    double aspectLimit = kDefaultAspectLimit;
    double imbalanceLimitPercent = kDefaultImbalanceLimitPercent;
};
inline constexpr const char* kAspectLimitMessage = "长宽比上限应为不小于 1 的数：";
inline constexpr const char* kImbalanceLimitMessage = "不平衡率上限应为不小于 0 的数：";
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
    Blank,          // every entry empty or blanks: a row not typed yet, no part of the system, no message
};
struct TSegmentError {
    TSegmentProblem problem;
    std::string message;
    bool operator==(const TSegmentError&) const = default;
};

using TSegmentOutcome = std::variant<TSegment, TSegmentError>;

inline constexpr const char* kBadShapeMessage = "形状应为圆形或矩形";
inline constexpr const char* kNoSizeMessage = "请输入尺寸，或输入限定流速、限定比摩阻以选型！";
inline constexpr const char* kNoStandardSizeMessage = "没有满足限定流速、限定比摩阻的标准尺寸";

// One row alone. A row whose every entry is empty or blanks is Blank, as a
// spreadsheet's empty line is nothing; otherwise, in this order, the first
// problem deciding:
// - the shape's word (Entry, kBadShapeMessage; empty is not a shape);
// - Σζ, then the target velocity, then the target friction, each parsed
//   where not empty (Entry, the conversion message naming the text);
// - the size: typed where its texts are not empty (the diameter, or both
//   sides), and passed to the calculation as typed; else chosen (sizing.h)
//   where a target is given; else NoSize (kNoSizeMessage). A target beside
//   a typed size is not used;
// - the calculation: the row's texts become a TCalcRequest with the
//   segment switch on and the length as typed, "0" when empty (Calculation,
//   its message as the main window's);
// - the losses (segment_losses.h; Calculation, an arithmetic fault's message).
//   round "500", flow "5000", length "20", Σζ "1.5" -> v 7.10, R 1.06,
//     Rl 21.17, Pd 30.36, Z 45.55, ΔP 66.72 (as rendered)
//   round "", target velocity "8", flow "5000" -> 500 chosen
//   shape "方" -> Entry kBadShapeMessage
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
    std::optional<std::size_t> joins;    // the row its 接至 names (the first of that 编号); none: the fan, or no row
    std::optional<double> toFan;         // ΣP, Pa: none when this row or one nearer the fan has no result
    std::optional<double> imbalance;     // %, on a parallel branch's first row, when its junction is complete
    bool overImbalanceLimit = false;     // imbalance above the schedule's limit
    bool critical = false;               // on the most unfavourable run
    bool incomplete = false;             // no ΣP though its own segment and link are good: a row nearer the
                                         // fan has no result or a link problem, or 接至 leads into a loop
    bool branchesExceedFlow = false;     // the rows joining this one carry more air between them than it does
    std::optional<TCalcError> fault;     // an arithmetic fault of its ΣP or its imbalance, which then has
                                         // none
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
    bool incompleteRuns = false;         // some row has no ΣP (so some run is incomplete, or a loop is on
                                         // none): the critical run may not be the system's
    bool operator==(const TScheduleSums&) const = default;
};

// Branch flows above the row's by less than this share are the rounding of
// decimal flows (0.1 + 0.2 > 0.3), not a typing mistake.
inline constexpr double kFlowSumTolerance = 1e-9;

// Sums the rows' outcomes along the system (segment_losses.h gives each
// formula), in O(rows) time and memory, without recursion:
// - 编号 and 接至 are compared Trimmed, exactly. Every row of an 编号 that
//   two or more rows have is DuplicateId (an empty 编号 is never joined, so
//   it may repeat); a row joining it joins the first. Then UnknownJoins,
//   then Loop for the rows on a loop (the rows leading into one are
//   incomplete).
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
//   Pmax is 0; none when any branch at the junction is incomplete (a row in
//   it has no result or a link problem). A junction is complete or not
//   whatever lies nearer the fan.
// - A row with rows joining it is branchesExceedFlow when their flows, summed
//   in row order, exceed its own by more than kFlowSumTolerance of it (rows
//   with no result are left out).
//   A (fan) <- B, C; B ΔP 10, C ΔP 8, A ΔP 5: ΣP A 5, B 15, C 13; runs B, C,
//   critical B (15); imbalance B 0, C 20 (over 15: flagged).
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
