/*
 * Describes the schedule table's columns and settings as constant tables and turns a computed
 * schedule into the texts the table shows. All columns stand in one array, entry columns first in
 * TEntry order, then result columns in TScheduleResult order. Lookup by entry or result is
 * therefore a plain index, checked at compile time. Header matching goes by Chinese caption or
 * case-blind English name, each with or without its unit. ShowRow fills one row's result cells,
 * flags and message from its segment outcome and row sums. ShownSummary walks the critical run
 * from its end row to the fan.
 */
#include "design/schedule_design.h"

#include "calc/number_text.h"
#include "design/filled_text.h"
#include "design/window_design.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace duct::design {

namespace {

using schedule::TEntry;
using R = TScheduleResult;

// Widths fit the caption (a Chinese character takes two) or the longest
// usual text, whichever is wider.
constexpr std::array<TScheduleColumn, schedule::kEntryCount + kScheduleResultCount> kColumns{{
    {TEntry::Id, "id", "编号", "", "ID", 8, "管段的名称，在表中唯一", false},
    {TEntry::Joins, "joins", "接至", "", "Joins", 8, "下游管段的编号；空：接至风机", false},
    {TEntry::Shape, "shape", "形状", "", "Shape", 6, "圆形或矩形", false},
    {TEntry::Diameter, "diameter", "直径(mm)", "mm", "Diameter (mm)", 8, "圆形风管的直径", true},
    {TEntry::SideLength, "side_length", "长度(mm)", "mm", "Side length (mm)", 8, "矩形风管的边长", true},
    {TEntry::SideWidth, "side_width", "宽度(mm)", "mm", "Side width (mm)", 8, "矩形风管的边宽", true},
    {TEntry::Flow, "flow", "风量(m3/h)", "m3/h", "Flow (m3/h)", 10, "管段的风量", true},
    {TEntry::Length, "length", "管长(m)", "m", "Length (m)", 8, "管段长度；空：0", true},
    {TEntry::LocalLoss, "local_coefficient", "局部阻力系数", "", "Local loss coefficient", 12,
     "弯头、三通、阀门、风口等局部阻力系数之和；空：0", true},
    {TEntry::TargetVelocity, "target_velocity", "限定流速(m/s)", "m/s", "Target velocity (m/s)", 14,
     "选型：流速不超过此值", true},
    {TEntry::TargetFriction, "target_friction", "限定比摩阻(Pa/m)", "Pa/m", "Target friction (Pa/m)", 16,
     "选型：比摩阻不超过此值", true},
    {TEntry::Note, "note", "备注", "", "Note", 12, "任意文字，原样保存", false},
    {R::Size, "size", "计算尺寸(mm)", "mm", "Size (mm)", 18, "计算所用尺寸：长度×宽度，选型所得另有标记", false},
    {R::Velocity, "velocity", "流速(m/s)", "m/s", "Velocity (m/s)", 10, "v", true},
    {R::VelocityPressure, "velocity_pressure", "动压(Pa)", "Pa", "Velocity pressure (Pa)", 10,
     "Pd = v × v / 2 × 1.204", true},
    {R::SpecificFriction, "specific_friction", "比摩阻(Pa/m)", "Pa/m", "Specific friction (Pa/m)", 13, "R", true},
    {R::FrictionLoss, "friction_loss", "沿程阻力(Pa)", "Pa", "Friction loss (Pa)", 12, "Rl = l × R", true},
    {R::LocalLoss, "local_loss", "局部阻力(Pa)", "Pa", "Local loss (Pa)", 12, "Z = Σζ × Pd", true},
    {R::SegmentLoss, "segment_loss", "管段阻力(Pa)", "Pa", "Segment loss (Pa)", 12, "ΔP = Rl + Z", true},
    {R::ToFan, "to_fan", "累计阻力(Pa)", "Pa", "To fan (Pa)", 12, "ΣP = ΔP + 下游管段的累计阻力", true},
    {R::Imbalance, "imbalance", "不平衡率(%)", "%", "Imbalance (%)", 11,
     "并联支路的不平衡率：(Pmax − P) / Pmax × 100", true},
    {R::Critical, "critical", "最不利环路", "", "Critical run", 10, "最不利环路上的管段有标记", false},
    {R::Message, "message", "提示", "", "Message", 30, "该行的错误与警告", false},
}};

// Each setting holds a pointer to its TSettings member, so one loop over this table can reach
// every setting's value. The defaults come from the schedule core.
constexpr std::array<TScheduleSetting, 2> kSettings{{
    {&schedule::TSettings::aspectLimit, "aspect_limit", "长宽比上限", "Aspect limit", schedule::kDefaultAspectLimit,
     "选型时矩形风管长边至多为短边的倍数"},
    {&schedule::TSettings::imbalanceLimit, "imbalance_limit", "不平衡率上限(%)", "Imbalance limit (%)",
     schedule::kDefaultImbalanceLimitPercent, "并联支路的不平衡率超过此值时提示"},
}};

// A column's place in kColumns: its entry's number, or the entry count plus its result's number.
// The check below then holds the twelve entry columns at 0 to 11, and Size, the first result,
// lands at 12.
constexpr std::size_t IndexOf(const TScheduleColumn& column)
{
    if (const auto* entry = std::get_if<TEntry>(&column.source))
        return static_cast<std::size_t>(*entry);
    return schedule::kEntryCount + static_cast<std::size_t>(std::get<R>(column.source));
}

// Every column stands at its own source's place, so ColumnOf is an index.
static_assert([] {
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (IndexOf(kColumns[i]) != i)
            return false;
    return true;
}());

// A name without its parenthesised unit and the blanks before it:
// "风量(m3/h)" -> "风量", "Flow (m3/h)" -> "Flow"; one without a unit as it is.
constexpr std::string_view Unitless(std::string_view name)
{
    const std::size_t open = name.find('(');
    // A name that opens with its bracket, such as "(mm)", is kept whole rather than cut to
    // nothing. So is a name without a closing bracket at its end.
    if (open == 0 || open == std::string_view::npos || !name.ends_with(')'))
        return name;
    // find_last_not_of searches back from just before the bracket, dropping blanks. "Flow (m3/h)"
    // has its bracket at 5 and its last non-blank before it at 3, giving "Flow". Blanks followed
    // by a bracket give npos + 1, which wraps to 0 and yields "".
    return name.substr(0, name.find_last_not_of(' ', open - 1) + 1);
}

// No two columns share a name, with or without its unit, so that a header
// without its unit still names one column.
static_assert([] {
    // Chinese captions are compared exactly and English names ignoring ASCII case, as
    // FindScheduleColumn matches them. Each pair is checked in all four combinations of full and
    // unitless names.
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            for (const std::string_view a : {kColumns[i].caption, Unitless(kColumns[i].caption)})
                for (const std::string_view b : {kColumns[j].caption, Unitless(kColumns[j].caption)})
                    if (a == b)
                        return false;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            for (const std::string_view a : {kColumns[i].english, Unitless(kColumns[i].english)})
                for (const std::string_view b : {kColumns[j].english, Unitless(kColumns[j].english)})
                    if (schedule::EqualIgnoringAsciiCase(a, b))
                        return false;
    return true;
}());

// The summary's words.
constexpr std::string_view kCriticalRunLabel = "最不利环路：";
// The summary reads like "最不利环路：A → B → 风机，阻力 <resistance> Pa；共 3 个环路", with the run's rows from
// its end row to the fan.
constexpr std::string_view kRunArrow = " → ";
constexpr std::string_view kFanName = "风机";
constexpr std::string_view kResistanceLabel = "，阻力 ";
constexpr std::string_view kResistanceUnit = " Pa";
constexpr std::string_view kNoCompleteRun = "没有完整的环路";
constexpr std::string_view kRunCountBefore = "；共 ";
constexpr std::string_view kRunCountAfter = " 个环路";
constexpr std::string_view kIncompleteRunsNote = "；部分环路不完整，最不利环路只在完整的环路中选出";
constexpr std::string_view kRowPlaceBefore = "第 ";
constexpr std::string_view kRowPlaceAfter = " 行";

// The unknown columns' words.
constexpr std::string_view kNameOpen = "“";
constexpr std::string_view kNameClose = "”";
// An unknown column is listed by its trimmed header in quotes. When the header is blank or
// missing, its place from 1 is used instead, so "“Foo”、第 3 列" lists a named column and a blank one
// at place 2.
constexpr std::string_view kColumnPlaceBefore = "第 ";
constexpr std::string_view kColumnPlaceAfter = " 列";
constexpr std::string_view kListSeparator = "、";

// A result as the main window renders it, without the blanks before it.
std::string Number(double value, char sep) { return FormatResultUnpadded(value, sep); }

// Assigns rather than appends, so the cell's old text is replaced. A round duct shows its diameter
// text; a rectangle shows length, kSizeTimes, then width. A chosen size gets kChosenMark after
// either.
void AssignSizeText(std::string& text, const schedule::TSize& size)
{
    if (size.shape == TDuctShape::Round)
        text.assign(size.diameter);
    else
        text.assign(size.sideLength).append(kSizeTimes).append(size.sideWidth);
    if (size.chosen)
        text += kChosenMark;
}

// None has no message and gives an empty view. ShowRow calls this only when a link problem is set.
std::string_view LinkMessage(schedule::TLinkProblem link)
{
    switch (link) {
    case schedule::TLinkProblem::DuplicateId: return kDuplicateIdMessage;
    case schedule::TLinkProblem::UnknownJoins: return kUnknownJoinsMessage;
    case schedule::TLinkProblem::Loop: return kLoopMessage;
    case schedule::TLinkProblem::None: break;
    }
    return {};
}

std::span<const std::string_view> ItemsOf(std::string_view control)
{
    return FindControl(MainWindow(), control)->items;
}

}  // namespace

std::span<const TScheduleColumn> ScheduleColumns() { return kColumns; }

const TScheduleColumn& ColumnOf(schedule::TEntry entry) { return kColumns[static_cast<std::size_t>(entry)]; }

const TScheduleColumn& ColumnOf(TScheduleResult result)
{
    return kColumns[schedule::kEntryCount + static_cast<std::size_t>(result)];
}

// The header is trimmed first and the first matching column is returned; the compile-time check
// above keeps any match unique. "flow", "FLOW (M3/H)" and "风量" all find the flow column. "风量
// (m3/h)", with a blank, matches nothing, since Chinese captions are compared exactly.
const TScheduleColumn* FindScheduleColumn(std::string_view header)
{
    const std::string_view name = schedule::Trimmed(header);
    for (const TScheduleColumn& column : kColumns)
        if (name == column.caption || name == Unitless(column.caption) ||
            schedule::EqualIgnoringAsciiCase(name, column.english) ||
            schedule::EqualIgnoringAsciiCase(name, Unitless(column.english)))
            return &column;
    return nullptr;
}

std::string UnknownColumnsMessage(std::span<const std::string> header, std::span<const std::size_t> places)
{
    std::string list;
    for (const std::size_t place : places) {
        if (!list.empty())
            list += kListSeparator;
        // Places count from 0 here and are shown from 1. A place beyond the header counts as
        // blank.
        const std::string_view name = place < header.size() ? schedule::Trimmed(header[place]) : std::string_view();
        if (name.empty())
            list.append(kColumnPlaceBefore).append(std::to_string(place + 1)).append(kColumnPlaceAfter);
        else
            list.append(kNameOpen).append(name).append(ClosingDirectionControls(name)).append(kNameClose);
    }
    // The whole joined list fills the message's single place.
    return FilledText(kUnknownColumnsMessage, {list});
}

std::span<const TScheduleSetting> ScheduleSettings() { return kSettings; }

// Columns are named by their captions from kColumns, so renaming a column's caption changes the
// help with it.
std::string ScheduleMarksHelp()
{
    const auto column = [](TScheduleResult result) {
        return std::string("“").append(ColumnOf(result).caption).append("”列");
    };
    return std::string("行的标记（颜色随系统主题）：最不利环路上的各行以选中色的淡色为底，并在")
        .append(column(R::Critical))
        .append("标 ")
        .append(kCriticalMark)
        .append("；有错误的行（该行没有结果，或接至有误）以提示框的底色和文字颜色显示；有警告的行（不平衡率超过"
                "上限、接至本管段的风量之和过大、环路不完整）文字为链接的颜色；错误与警告写在该行的")
        .append(column(R::Message))
        .append("，鼠标停在该行上时也显示。")
        .append(column(R::Size))
        .append("中的斜体尺寸是选型所得，并标")
        .append(kChosenMark)
        .append("。");
}

schedule::TStandardSizes StandardSizes()
{
    // ComboBox_L and ComboBox_W hold the same sides (the schedule's tests hold them to it).
    return {ItemsOf("ComboBox_D"), ItemsOf("ComboBox_L")};
}

// Returns a fresh shown row. ShowRow itself can refill one object for each row, reusing its
// strings' storage.
TScheduleRowShown ShownRow(const schedule::TScheduleOutcome& outcome, std::size_t row, char sep)
{
    TScheduleRowShown shown;
    ShowRow(outcome, row, sep, shown);
    return shown;
}

// Every cell and flag is cleared first, so a reused object carries nothing over from the previous
// row.
void ShowRow(const schedule::TScheduleOutcome& outcome, std::size_t row, char sep, TScheduleRowShown& shown)
{
    const schedule::TSegmentOutcome& segment = outcome.segments[row];
    const schedule::TRowSums& sums = outcome.sums.rows[row];
    shown.cells.resize(kScheduleResultCount);
    for (std::string& text : shown.cells)
        text.clear();
    shown.failed = shown.chosen = shown.critical = shown.flagged = false;
    const auto cell = [&](TScheduleResult result) -> std::string& {
        return shown.cells[static_cast<std::size_t>(result)];
    };
    // A missing value leaves its cell empty.
    const auto number = [&](TScheduleResult result, const std::optional<double>& value) {
        if (value)
            cell(result) = Number(*value, sep);
    };

    // At most one of each kind (its segment's error, link, fault, imbalance,
    // flow, incomplete run): a fixed array rather than a vector for each row.
    constexpr std::size_t kMessageKinds = 6;
    std::array<std::string_view, kMessageKinds> messages;
    std::size_t messageCount = 0;
    const auto add = [&](std::string_view m) { messages[messageCount++] = m; };
    // A computed segment fills the size cell and the six loss cells, and takes its chosen flag
    // from the size. A segment error fails the row and contributes its message, except a blank
    // row, which stays without results and without failure.
    if (const auto* computed = std::get_if<schedule::TSegment>(&segment)) {
        const schedule::TSegmentLosses& losses = computed->losses;
        AssignSizeText(cell(TScheduleResult::Size), computed->size);
        number(TScheduleResult::Velocity, losses.velocity);
        number(TScheduleResult::VelocityPressure, losses.velocityPressure);
        number(TScheduleResult::SpecificFriction, losses.specificFriction);
        number(TScheduleResult::FrictionLoss, losses.frictionLoss);
        number(TScheduleResult::LocalLoss, losses.localLoss);
        number(TScheduleResult::SegmentLoss, losses.segmentLoss);
        shown.chosen = computed->size.chosen;
    } else if (const auto& error = std::get<schedule::TSegmentError>(segment);
               error.problem != schedule::TSegmentProblem::Blank) {
        add(error.message);
        shown.failed = true;
    }
    // The sums' cells are filled whatever the segment's outcome, each only when its value is
    // present.
    number(TScheduleResult::ToFan, sums.toFan);
    number(TScheduleResult::Imbalance, sums.imbalance);
    if (sums.critical)
        cell(TScheduleResult::Critical) = kCriticalMark;
    shown.critical = sums.critical;

    // A link problem fails the row as a segment error does. The warnings that follow set only
    // flagged, never failed.
    if (sums.link != schedule::TLinkProblem::None) {
        add(LinkMessage(sums.link));
        shown.failed = true;
    }
    if (sums.fault)
        add(sums.fault->message);
    if (sums.overImbalanceLimit)
        add(kOverImbalanceMessage);
    if (sums.branchesExceedFlow)
        add(kBranchesExceedFlowMessage);
    if (sums.incomplete)
        add(kIncompleteMessage);
    shown.flagged = sums.fault || sums.overImbalanceLimit || sums.branchesExceedFlow || sums.incomplete;

    std::string& message = cell(TScheduleResult::Message);
    // Messages are joined in the order added (segment error, link, fault, imbalance, flow,
    // incomplete run) with kMessageSeparator between them.
    for (std::size_t m = 0; m < messageCount; ++m) {
        if (m > 0)
            message += kMessageSeparator;
        message += messages[m];
    }
}

std::string ShownSummary(const schedule::TSchedule& schedule, const schedule::TScheduleOutcome& outcome, char sep)
{
    const schedule::TScheduleSums& sums = outcome.sums;
    std::string text;
    if (sums.critical) {
        const schedule::TRun& run = sums.runs[*sums.critical];
        text += kCriticalRunLabel;
        // The walk follows each row's joins from the run's end row until a row joins nothing,
        // which is the fan. A row without an 编号 is named by its number from 1, so row index 4
        // reads "第 5 行".
        for (std::optional<std::size_t> r = run.end; r; r = sums.rows[*r].joins) {
            const std::string_view id = schedule::Trimmed(schedule.rows[*r].entries[schedule::TEntry::Id]);
            if (id.empty())
                text.append(kRowPlaceBefore).append(std::to_string(*r + 1)).append(kRowPlaceAfter);
            else
                text.append(id).append(ClosingDirectionControls(id));  // an override typed in it stays in it
            text += kRunArrow;
        }
        text.append(kFanName).append(kResistanceLabel).append(Number(*run.resistance, sep)).append(kResistanceUnit);
    } else {
        text += kNoCompleteRun;
    }
    // The run count follows in both cases: "没有完整的环路；共 2 个环路".
    text.append(kRunCountBefore).append(std::to_string(sums.runs.size())).append(kRunCountAfter);
    // The incomplete-runs note is added only after a named critical run. Without one, the text
    // already says there is no complete run.
    if (sums.critical && sums.incompleteRuns)
        text += kIncompleteRunsNote;
    return text;
}

}  // namespace duct::design
