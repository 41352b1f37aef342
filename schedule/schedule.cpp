/*
 * Computes each schedule row on its own, then sums the rows along the tree their 接至 links form.
 * ComputeSegment reads a row's shape, Σζ and targets. It then passes a typed size to
 * CalculateValues or lets ChooseSize pick one, and derives the losses from the results.
 * SumSchedule resolves 接至 through TIdIndex into a parent array, marks the loops and builds each
 * row's child list. It then orders the rows from the fan outwards and computes, in turn, ΣP
 * outwards, branch resistance inwards, junction imbalance, the flow check and the critical run.
 * ComputeSchedule parses the settings first and stops on their error; the segment outcomes it
 * passes to SumSchedule are indexed like the rows.
 */
#include "schedule/schedule.h"

#include "calc/number_text.h"
#include "schedule/segment_losses.h"
#include "schedule/sizing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <functional>
#include <utility>

namespace duct::schedule {

namespace {

// A text's number, or nothing for the empty text; a bad text's conversion
// error stays in `faults`.
std::optional<double> OptionalNumber(const std::string& text, char sep, TFaultTracker& faults)
{
    // Only the truly empty text counts as absent; a text of blanks is passed on to ParseNumber.
    if (text.empty())
        return std::nullopt;
    return ParseNumber(text, sep, faults);
}

std::optional<TDuctShape> ShapeOf(std::string_view text)
{
    // The words are compared after trimming, ignoring ASCII case only, so "ROUND" matches but the
    // Chinese words must match exactly.
    constexpr std::array<std::string_view, 3> kRound{"圆形", "圆", "round"};
    constexpr std::array<std::string_view, 4> kRectangular{"矩形", "矩", "rect", "rectangular"};
    const std::string_view word = Trimmed(text);
    const auto named = [&](std::span<const std::string_view> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view w) { return EqualIgnoringAsciiCase(word, w); });
    };
    if (named(kRound))
        return TDuctShape::Round;
    if (named(kRectangular))
        return TDuctShape::Rectangular;
    // An empty text matches neither list, so empty is not a shape.
    return std::nullopt;
}

// Call only after `faults` has failed, since it reads the error's message.
TSegmentError EntryError(const TFaultTracker& faults) { return {TSegmentProblem::Entry, faults.error()->message}; }

}  // namespace

std::string_view Trimmed(std::string_view text)
{
    // Blanks are spaces and tabs only. "  500\t" gives first 2 and last non-blank 4, so substr(2,
    // 3) is "500"; an all-blank text gives an empty view.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::variant<TSettingValues, TCalcError> SettingValues(const TSettings& settings, char sep)
{
    TSettingValues values;
    TFaultTracker faults;
    // An empty text, or an earlier failed setting, leaves the value at its default, so the first
    // bad setting is the one reported.
    const auto read = [&](const std::string& text, double& value, double least, const char* message) {
        const std::optional<double> number = OptionalNumber(text, sep, faults);
        if (!number || faults.failed())
            return;
        // The aspect limit must be at least 1 and the imbalance limit at least 0; "0.5" as aspect
        // limit raises the message with '0.5' quoted.
        if (*number < least)
            faults.Raise(TErrorKind::EConvertError, std::string(message) + "'" + text + "'");
        value = *number;
    };
    read(settings.aspectLimit, values.aspectLimit, 1.0, kAspectLimitMessage);
    read(settings.imbalanceLimit, values.imbalanceLimitPercent, 0.0, kImbalanceLimitMessage);
    if (faults.failed())
        return *faults.error();
    return values;
}

TSegmentOutcome ComputeSegment(const TRow& row, const TSettingValues& settings, const TStandardSizes& sizes,
                               char sep)
{
    const auto& e = row.entries;
    bool blank = true;
    // The loop stops at the first non-blank entry; Note is an entry too, so a row holding only a
    // note is not Blank.
    for (std::size_t i = 0; i < kEntryCount && blank; ++i)
        blank = Trimmed(e[static_cast<TEntry>(i)]).empty();
    if (blank)
        return TSegmentError{TSegmentProblem::Blank, ""};
    // The shape is checked before any number, so a bad shape hides any other entry's error.
    const std::optional<TDuctShape> shape = ShapeOf(e[TEntry::Shape]);
    if (!shape)
        return TSegmentError{TSegmentProblem::Entry, kBadShapeMessage};

    TFaultTracker faults;
    // Each parse is checked at once, so the first failing entry in the order Σζ, velocity,
    // friction gives the message.
    const double localCoefficient = OptionalNumber(e[TEntry::LocalLoss], sep, faults).value_or(0.0);
    if (faults.failed())
        return EntryError(faults);
    TTargets targets;
    targets.velocity = OptionalNumber(e[TEntry::TargetVelocity], sep, faults);
    if (faults.failed())
        return EntryError(faults);
    targets.friction = OptionalNumber(e[TEntry::TargetFriction], sep, faults);
    if (faults.failed())
        return EntryError(faults);

    TCalcRequest request;
    request.shape = *shape;
    request.flowText = e[TEntry::Flow];
    request.segmentOn = true;
    // Only an empty length becomes "0"; a length of blanks goes to the calculation as typed.
    request.segmentText = e[TEntry::Length].empty() ? std::string("0") : e[TEntry::Length];

    TSize size;
    size.shape = *shape;
    // A rectangle counts as typed only with both sides non-empty; one side alone falls to sizing.
    // A size of blanks counts as typed.
    const bool typed = *shape == TDuctShape::Round
                           ? !e[TEntry::Diameter].empty()
                           : !e[TEntry::SideLength].empty() && !e[TEntry::SideWidth].empty();
    TResultValues values;
    if (typed) {
        if (*shape == TDuctShape::Round) {
            request.diameterText = e[TEntry::Diameter];
            // The reported size keeps the trimmed text, while the request keeps the text as typed.
            size.diameter = Trimmed(request.diameterText);
        } else {
            request.sideLengthText = e[TEntry::SideLength];
            request.sideWidthText = e[TEntry::SideWidth];
            size.sideLength = Trimmed(request.sideLengthText);
            size.sideWidth = Trimmed(request.sideWidthText);
        }
        TCalcValuesOutcome outcome = CalculateValues(request, sep);
        if (!std::holds_alternative<TResultValues>(outcome))
            return CalculationError(outcome);
        values = std::get<TResultValues>(std::move(outcome));
    } else {
        if (!targets.velocity && !targets.friction)
            return TSegmentError{TSegmentProblem::NoSize, kNoSizeMessage};
        // Round sizing gets no diameter; a rectangle passes its sides as typed, either of which
        // may be empty.
        if (*shape == TDuctShape::Rectangular) {
            request.sideLengthText = e[TEntry::SideLength];
            request.sideWidthText = e[TEntry::SideWidth];
        }
        auto chosen = ChooseSize(request, targets, sizes, settings.aspectLimit, sep);
        if (auto* error = std::get_if<TSegmentError>(&chosen))
            return std::move(*error);
        TSized& sized = std::get<TSized>(chosen);
        size = std::move(sized.size);
        values = sized.values;
    }

    TSegment segment;
    segment.size = std::move(size);
    // Velocity, SpecificPa, TotalPa and Flow are read as present in every successful result.
    segment.losses = SegmentLosses(*values[TResultField::Velocity], *values[TResultField::SpecificPa],
                                   *values[TResultField::TotalPa], localCoefficient, faults);
    // `faults` has not failed before this call, so a failure here comes from SegmentLosses.
    if (faults.failed())
        return TSegmentError{TSegmentProblem::Calculation, faults.error()->message};
    segment.flow = *values[TResultField::Flow];
    segment.calculation = values;
    return segment;
}

namespace {

// Both sentinels lie above any row index, so `p >= n` means "not a row". kFan stands for joining
// the fan; kNoRow stands for a blank row, an unresolved 接至, or an empty TIdIndex slot.
constexpr std::size_t kFan = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kNoRow = kFan - 1;

// The rows joining each row (and the fan), in row order, as one array.
struct TChildren {
    // Child lists are stored as one array with offsets: row r's children sit in slot r, and the
    // fan's in slot n.
    std::vector<std::size_t> start;  // rows + 2 offsets: row r's are [start[r], start[r + 1]); the fan's last
    std::vector<std::size_t> rows;

    std::span<const std::size_t> Of(std::size_t r) const
    {
        // kFan maps to slot n, which is start.size() - 2.
        const std::size_t slot = r == kFan ? start.size() - 2 : r;
        return std::span<const std::size_t>(rows).subspan(start[slot], start[slot + 1] - start[slot]);
    }
};

// Counting sort: count children per slot, shifted by one, then prefix-sum, then place. For parent
// {kFan, 0, 0}, start becomes {0,2,2,2,3} and rows {1,2,0}, so Of(0) is {1,2} and Of(kFan) is {0}.
// Rows land in ascending order.
TChildren ChildrenOf(const std::vector<std::size_t>& parent)
{
    const std::size_t n = parent.size();
    const auto slot = [&](std::size_t p) { return p == kFan ? n : p; };
    TChildren children;
    children.start.assign(n + 2, 0);
    for (const std::size_t p : parent)
        if (p != kNoRow)
            ++children.start[slot(p) + 1];
    for (std::size_t i = 1; i < children.start.size(); ++i)
        children.start[i] += children.start[i - 1];
    children.rows.resize(children.start.back());
    // One write cursor per slot; the last offset needs none.
    std::vector<std::size_t> next(children.start.begin(), children.start.end() - 1);
    for (std::size_t r = 0; r < n; ++r)
        if (parent[r] != kNoRow)
            children.rows[next[slot(parent[r])]++] = r;
    return children;
}

// 编号 to the first row that has it: open addressing in a table of at
// least twice the rows, two arrays rather than a node for each row.
class TIdIndex {
public:
    // The size is a power of two (so the mask works), at least 16 and at least twice the rows, so
    // at most half the slots fill and a probe always meets an empty one. For 20 rows the size is
    // 64.
    explicit TIdIndex(std::size_t rows)
    {
        std::size_t size = 16;
        while (size < 2 * rows)
            size *= 2;
        slots_.assign(size, {0, kNoRow});
    }

    // The first row of `id`, after adding `row` for it when it has none.
    std::size_t Add(std::string_view id, std::size_t row, const std::vector<std::string_view>& ids)
    {
        // Add returns the existing row when the id is already present; SumSchedule detects
        // duplicates this way.
        const std::size_t hash = Hash(id);
        TSlot& slot = slots_[Probe(id, hash, ids)];
        if (slot.row == kNoRow)
            slot = {hash, row};
        return slot.row;
    }

    // The first row of `id`, or kNoRow.
    std::size_t Find(std::string_view id, const std::vector<std::string_view>& ids) const
    {
        return slots_[Probe(id, Hash(id), ids)].row;
    }

private:
    // The hash is stored so most mismatches skip the string comparison.
    struct TSlot {
        std::size_t hash;
        std::size_t row;
    };

    static std::size_t Hash(std::string_view id) { return std::hash<std::string_view>{}(id); }

    // The slot of `id`, or the empty one where it would go.
    std::size_t Probe(std::string_view id, std::size_t hash, const std::vector<std::string_view>& ids) const
    {
        const std::size_t mask = slots_.size() - 1;
        // Linear probing wraps through the mask. `ids` must hold the trimmed id of every row
        // added, because slots store rows, not texts.
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const TSlot& slot = slots_[i];
            if (slot.row == kNoRow || (slot.hash == hash && ids[slot.row] == id))
                return i;
        }
    }

    std::vector<TSlot> slots_;
};

// Marks the rows on loops of `parent`, walking each chain once.
std::vector<bool> RowsOnLoops(const std::vector<std::size_t>& parent)
{
    // A walk follows parent links, marking the rows on its path, until it leaves the rows or meets
    // a visited one. Meeting a row on the current path closes a loop, which is then followed round
    // once. For parent {1, 2, 1}, rows 1 and 2 are on the loop, and row 0 only leads into it. Each
    // row enters a path once, so the time is O(rows).
    enum : std::uint8_t { kNew, kOnPath, kDone };
    const std::size_t n = parent.size();
    std::vector<std::uint8_t> state(n, kNew);
    std::vector<bool> onLoop(n, false);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < n; ++start) {
        std::size_t r = start;
        while (r < n && state[r] == kNew) {
            state[r] = kOnPath;
            path.push_back(r);
            r = parent[r];
        }
        if (r < n && state[r] == kOnPath) {
            std::size_t k = r;
            do {
                onLoop[k] = true;
                k = parent[k];
            } while (k != r);
        }
        for (const std::size_t p : path)
            state[p] = kDone;
        path.clear();
    }
    return onLoop;
}

}  // namespace

TScheduleSums SumSchedule(const TSchedule& schedule, std::span<const TSegmentOutcome> segments,
                          const TSettingValues& settings)
{
    const std::size_t n = schedule.rows.size();
    TScheduleSums sums;
    sums.rows.resize(n);

    // Links: 编号 to the row, then each row's 接至.
    std::vector<std::string_view> ids(n);
    TIdIndex byId(n);
    for (std::size_t r = 0; r < n; ++r) {
        ids[r] = Trimmed(schedule.rows[r].entries[TEntry::Id]);
        if (ids[r].empty())
            continue;
        // The first row of an id stays indexed; it and every later row with that id are marked
        // DuplicateId.
        const std::size_t first = byId.Add(ids[r], r, ids);
        if (first != r) {
            sums.rows[r].link = TLinkProblem::DuplicateId;
            sums.rows[first].link = TLinkProblem::DuplicateId;
        }
    }
    // A blank row joins nothing, not even the fan: it is no run and no branch.
    const auto blank = [&](std::size_t r) {
        const auto* error = std::get_if<TSegmentError>(&segments[r]);
        return error != nullptr && error->problem == TSegmentProblem::Blank;
    };
    // An empty 接至 leaves kFan, joining the fan.
    std::vector<std::size_t> parent(n, kFan);
    for (std::size_t r = 0; r < n; ++r) {
        if (blank(r)) {
            parent[r] = kNoRow;
            continue;
        }
        const std::string_view joins = Trimmed(schedule.rows[r].entries[TEntry::Joins]);
        if (joins.empty())
            continue;
        // A row joins the first row of a duplicated id. UnknownJoins never overwrites DuplicateId,
        // and a row naming itself forms a loop of one.
        parent[r] = byId.Find(joins, ids);
        if (parent[r] != kNoRow)
            sums.rows[r].joins = parent[r];
        else if (sums.rows[r].link == TLinkProblem::None)
            sums.rows[r].link = TLinkProblem::UnknownJoins;
    }
    // Loop is set only where no earlier link problem exists.
    const std::vector<bool> onLoop = RowsOnLoops(parent);
    for (std::size_t r = 0; r < n; ++r)
        if (onLoop[r] && sums.rows[r].link == TLinkProblem::None)
            sums.rows[r].link = TLinkProblem::Loop;
    const TChildren children = ChildrenOf(parent);

    // Every row off the loops, each after the row it joins: from each row
    // that joins the fan, no row or a loop, breadth first.
    std::vector<std::size_t> order;
    order.reserve(n);
    // Every row off the loops appears once, after its parent: a child of a row off a loop is
    // itself off the loops. The vector grows while it is read by index.
    for (std::size_t r = 0; r < n; ++r)
        if (!onLoop[r] && (parent[r] >= n || onLoop[parent[r]]))
            order.push_back(r);
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const std::size_t c : children.Of(order[i]))
            order.push_back(c);

    const auto segmentOf = [&](std::size_t r) { return std::get_if<TSegment>(&segments[r]); };
    const auto good = [&](std::size_t r) {
        return segmentOf(r) != nullptr && sums.rows[r].link == TLinkProblem::None;
    };
    const auto segmentLoss = [&](std::size_t r) { return segmentOf(r)->losses.segmentLoss; };
    // Only the row's first fault is kept.
    const auto fault = [&](std::size_t r, const TFaultTracker& faults) {
        if (!sums.rows[r].fault)
            sums.rows[r].fault = faults.error();
    };

    // ΣP, from the fan outwards.
    for (const std::size_t r : order) {
        if (!good(r))
            continue;
        const std::size_t p = parent[r];
        // `order` puts the parent first, so its ΣP is final here; a parent without one, including
        // a loop row, makes this row incomplete.
        if (p != kFan && !sums.rows[p].toFan) {
            sums.rows[r].incomplete = true;
            continue;
        }
        TFaultTracker faults;
        // With the header's example, B's ΔP of 10 on A's ΣP of 5 gives 15.
        const double toFan = ToFan(segmentLoss(r), p == kFan ? 0.0 : *sums.rows[p].toFan, faults);
        if (faults.failed())
            fault(r, faults);
        else
            sums.rows[r].toFan = toFan;
    }

    // Each branch's resistance B, from the ends inwards.
    std::vector<std::optional<double>> branch(n);
    // The reverse order visits children before their parent. A leaf gets its own ΔP; in the
    // example, A gets 5 + max(10, 8) = 15.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::size_t r = *it;
        if (!good(r))
            continue;
        std::optional<double> largest;
        bool complete = true;
        for (const std::size_t c : children.Of(r)) {
            complete = complete && branch[c].has_value();
            // After the first missing child, `complete` stays false and `largest` stops changing.
            if (complete && (!largest || *branch[c] > *largest))
                largest = branch[c];
        }
        if (!complete)
            continue;
        // An overflow here has overflowed a run's ΣP as well (losses being
        // positive), and that row says so.
        TFaultTracker faults;
        const double b = largest ? faults.Add(segmentLoss(r), *largest) : segmentLoss(r);
        if (!faults.failed())
            branch[r] = b;
    }

    // The imbalance at each junction, and the flow of the rows joining a row.
    const auto junction = [&](std::span<const std::size_t> joining) {
        // A single joining row is no junction, and one incomplete branch leaves the whole junction
        // without imbalances.
        if (joining.size() < 2)
            return;
        std::optional<double> pMax;
        for (const std::size_t c : joining) {
            if (!branch[c])
                return;
            if (!pMax || *branch[c] > *pMax)
                pMax = branch[c];
        }
        for (const std::size_t c : joining) {
            TFaultTracker faults;
            const double imbalance = Imbalance(*pMax, *branch[c], faults);
            if (faults.failed()) {
                fault(c, faults);
                continue;
            }
            sums.rows[c].imbalance = imbalance;
            // The comparison is strict, so an imbalance equal to the limit is not flagged.
            sums.rows[c].overImbalanceLimit = imbalance > settings.imbalanceLimitPercent;
        }
    };
    // The fan's junction is done here because the loop below covers only rows.
    junction(children.Of(kFan));
    for (std::size_t r = 0; r < n; ++r) {
        const std::span<const std::size_t> joining = children.Of(r);
        junction(joining);
        const TSegment* segment = segmentOf(r);
        // The flow check needs only a segment, so it also runs on rows with link problems.
        if (segment == nullptr || joining.empty())
            continue;
        double flow = 0.0;
        for (const std::size_t c : joining)
            if (const TSegment* branchSegment = segmentOf(c))
                flow += branchSegment->flow;
        // The tolerance is relative: for a flow of 0.3, the sum 0.1 + 0.2 passes.
        const double allowed = segment->flow * (1.0 + kFlowSumTolerance);
        sums.rows[r].branchesExceedFlow = flow > allowed;
    }

    // The runs, and the most unfavourable complete one.
    for (std::size_t r = 0; r < n; ++r) {
        // Blank rows are neither runs nor incomplete.
        if (blank(r))
            continue;
        if (!sums.rows[r].toFan)
            sums.incompleteRuns = true;
        // Only rows that no row joins end a run; incomplete runs are kept without a resistance.
        if (!children.Of(r).empty())
            continue;
        const std::optional<double> resistance = sums.rows[r].toFan;
        // The comparison is strict, so the first of equal resistances stays critical.
        if (resistance && (!sums.critical || *resistance > *sums.runs[*sums.critical].resistance))
            sums.critical = sums.runs.size();
        sums.runs.push_back({r, resistance});
    }
    if (sums.critical)
        for (std::size_t r = sums.runs[*sums.critical].end; r != kFan; r = parent[r])
            sums.rows[r].critical = true;
    return sums;
}

std::variant<TScheduleOutcome, TCalcError> ComputeSchedule(const TSchedule& schedule, const TStandardSizes& sizes,
                                                           char sep)
{
    // A settings error returns before any row is computed.
    auto settings = SettingValues(schedule.settings, sep);
    if (auto* error = std::get_if<TCalcError>(&settings))
        return std::move(*error);
    const TSettingValues& values = std::get<TSettingValues>(settings);
    TScheduleOutcome outcome;
    outcome.segments.reserve(schedule.rows.size());
    for (const TRow& row : schedule.rows)
        outcome.segments.push_back(ComputeSegment(row, values, sizes, sep));
    outcome.sums = SumSchedule(schedule, outcome.segments, values);
    return outcome;
}

}  // namespace duct::schedule
