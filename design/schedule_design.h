#pragma once

// The duct schedule (风管水力计算表) as designed, for every edition and its
// files: its columns, with their captions, units, CSV header names and
// widths; its settings; and what each result cell shows for a row's
// outcome. The windows, the page, the command-line program, the file
// format and the tests all read it from here.

#include "schedule/schedule.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::design {

// The result columns, after the entries.
enum class TScheduleResult : std::size_t {
    Size,              // 计算尺寸(mm): "500" or "630×400", chosen ones marked
    Velocity,          // 流速(m/s)
    VelocityPressure,  // 动压(Pa)
    SpecificFriction,  // 比摩阻(Pa/m)
    FrictionLoss,      // 沿程阻力(Pa)
    LocalLoss,         // 局部阻力(Pa)
    SegmentLoss,       // 管段阻力(Pa)
    ToFan,             // 累计阻力(Pa)
    Imbalance,         // 不平衡率(%)
    Critical,          // 最不利环路: marked on its rows
    Message,           // 提示: the row's messages, joined
    Count,             // not a result: how many there are
};
inline constexpr std::size_t kScheduleResultCount = static_cast<std::size_t>(TScheduleResult::Count);

struct TScheduleColumn {
    std::variant<schedule::TEntry, TScheduleResult> source;
    std::string_view key;      // ASCII, for the page, the JSON and the tests: "flow"
    std::string_view caption;  // the window's header and the CSV's: "风量(m3/h)"
    std::string_view unit;     // "m3/h"; empty for a text
    std::string_view english;  // the CSV's English header name: "Flow (m3/h)"
    int widthChars;            // what a cell needs, in characters of the table's font
    std::string_view help;     // one line of the help, in Chinese
    bool numeric;              // its texts are numbers: a right-aligned cell, the decimal keypad
};

// Every column, the entries in TEntry's order then the results in
// TScheduleResult's.
std::span<const TScheduleColumn> ScheduleColumns();
const TScheduleColumn& ColumnOf(schedule::TEntry entry);
const TScheduleColumn& ColumnOf(TScheduleResult result);

// The column whose Chinese caption or English name is `header`, or that
// name without its parenthesised unit (as many sheets write their headers),
// compared without blanks around it and, for the English name, in any
// case; nullptr when none is. Every column's names and unitless names are
// its own, so a header names one column at most.
//   "风量(m3/h)", " 风量 ", "flow (M3/H)", "Flow" -> the flow column
//   "风量(L/s)", "风" -> nullptr
const TScheduleColumn* FindScheduleColumn(std::string_view header);

// The most characters a cell holds: an entry, a setting, any cell of a file
// or a paste. A spreadsheet's cell holds as many (Excel's limit), so a
// schedule goes to one and back whole. The reader counts characters (code
// points, schedule_csv.h), an editor UTF-16 units (QLineEdit's maxLength,
// an input's maxlength): a text of at most this many units has at most as
// many code points, so whatever an editor takes, the reader reads.
inline constexpr std::size_t kMaxCellCharacters = 32767;

// What a paste says of the columns of its header that name no column and
// hold text below it, left out: each shown as its header's text in quotes,
// or where that is blank by its place in the block, 1-based.
//   header {"序号", "编号", "", "风速"}, places {0, 2, 3}
//     -> "未识别的列：“序号”、第 3 列、“风速”，其数据未粘贴"
inline constexpr std::string_view kUnknownColumnsMessage = "未识别的列：{1}，其数据未粘贴";
std::string UnknownColumnsMessage(std::span<const std::string> header, std::span<const std::size_t> places);

// The schedule's window and its help on the rules the columns' lines do not
// tell: how a size is chosen, and how branches are balanced.
inline constexpr std::string_view kScheduleWindowCaption = "风管水力计算表";
inline constexpr std::string_view kSizingHelp =
    "选型：尺寸留空并给出限定流速或限定比摩阻（或两者）时，从标准尺寸中选取。圆形取满足限定的最小直径；"
    "矩形给出一边时取满足限定的另一边的最小标准值，长边不超过短边的长宽比上限倍；两边都空时，在长宽比上限内"
    "满足限定的尺寸中取周长最小的（用料最省），周长相同取面积较小的，长边作为长度。选得的尺寸标为（选型），"
    "没有满足限定的标准尺寸时该行提示，不计算。";
inline constexpr std::string_view kBalanceHelp =
    "环路与平衡：没有其他管段接至的管段是一个环路的末端，环路阻力为其累计阻力；阻力最大的环路是最不利环路，"
    "其阻力即风机需克服的管网阻力。两个或更多管段接至同一管段（或风机）时为并联支路，各取支路内到汇合处的最大"
    "环路阻力 P，不平衡率 = (Pmax − P) / Pmax × 100，显示在支路的第一行，超过不平衡率上限时提示。";
// What the marks of a row mean, the result columns named by their captions
// and the marks as ShownRow gives them: "行的标记（颜色随系统主题）：最不利
// 环路上的各行以选中色的淡色为底，并在“最不利环路”列标 ★；…".
std::string ScheduleMarksHelp();

// The settings, saved with the schedule: in a file, a row before the header
// whose first cell is kSettingsRowCaption (or its English name), then each
// setting's name and its text.
inline constexpr std::string_view kSettingsRowCaption = "设置";
inline constexpr std::string_view kSettingsRowEnglish = "Settings";
struct TScheduleSetting {
    std::string schedule::TSettings::*text;
    std::string_view key;      // "aspect_limit"
    std::string_view caption;  // "长宽比上限"
    std::string_view english;  // "Aspect limit"
    double defaultValue;
    std::string_view help;     // one line of the help, in Chinese
};
std::span<const TScheduleSetting> ScheduleSettings();

// The standard sizes that sizing chooses from: the main window's lists
// (ComboBox_D's diameters, ComboBox_L's and ComboBox_W's sides).
schedule::TStandardSizes StandardSizes();

// What one row's result cells show, in TScheduleResult's order: each number
// as FormatResult renders it, without the leading blanks; empty where the
// row has none. A row with a link problem still shows its own segment's
// results, and no 累计阻力.
//   Size      typed "500" or "630×400" (length × width, as typed without
//             the blanks around); chosen: the same then kChosenMark
//   Critical  kCriticalMark on the most unfavourable run's rows, else empty
//   Message   the row's messages joined by kMessageSeparator, in this
//             order: its segment's error, its link problem, an arithmetic
//             fault of its sums, over the imbalance limit, branches
//             carrying more air, an incomplete run
inline constexpr std::string_view kChosenMark = "（选型）";
inline constexpr std::string_view kCriticalMark = "★";
inline constexpr std::string_view kSizeTimes = "×";
inline constexpr std::string_view kMessageSeparator = "；";
inline constexpr std::string_view kDuplicateIdMessage = "编号重复：表中另有管段使用此编号";
inline constexpr std::string_view kUnknownJoinsMessage = "接至的编号不存在";
inline constexpr std::string_view kLoopMessage = "接至形成环路，到不了风机";
inline constexpr std::string_view kOverImbalanceMessage = "不平衡率超过上限";
inline constexpr std::string_view kBranchesExceedFlowMessage = "接至本管段的各管段风量之和大于本管段风量，请检查输入";
inline constexpr std::string_view kIncompleteMessage = "环路不完整：通往风机的管段中有无结果的，累计阻力无法计算";
struct TScheduleRowShown {
    std::vector<std::string> cells;  // kScheduleResultCount texts
    bool failed = false;             // an error: its segment has no results, or a link problem
    bool chosen = false;             // its size was chosen
    bool critical = false;           // on the most unfavourable run
    bool flagged = false;            // a warning: a fault of its sums, imbalance, flow, incomplete
};
TScheduleRowShown ShownRow(const schedule::TScheduleOutcome& outcome, std::size_t row, char decimalSeparator);
// The same into `shown`, whatever it held: a caller showing row after row
// passes one, whose texts keep their buffers.
void ShowRow(const schedule::TScheduleOutcome& outcome, std::size_t row, char decimalSeparator,
             TScheduleRowShown& shown);

// The line under the table: the most unfavourable run from its end to the
// fan, its resistance and the number of runs; or that no run is complete;
// then, where some row has no 累计阻力, that the critical run is chosen
// among the complete ones only. A row without an 编号 is named by its
// place, 1-based: "第 3 行".
//   "最不利环路：A5 → A3 → A1 → 风机，阻力 123.45 Pa；共 3 个环路"
//   "没有完整的环路；共 2 个环路"
//   "最不利环路：B → A → 风机，阻力 15.00 Pa；共 3 个环路；部分环路不完整，
//    最不利环路只在完整的环路中选出" (one line)
std::string ShownSummary(const schedule::TSchedule& schedule, const schedule::TScheduleOutcome& outcome,
                         char decimalSeparator);

}  // namespace duct::design
