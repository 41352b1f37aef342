#pragma once

// The schedule's texts beside its columns and settings (schedule_design.h):
// the commands every edition gives, named the same in the desktop window's
// menus and the page's buttons; what its calculation sheet states beside
// the table; and what the page's view says. In a text, {1}, {2}... stand
// for its values, filled by FilledText (filled_text.h) or the page's own
// filler of the same rule.

#include <span>
#include <string_view>

namespace duct::design {

// The commands.
inline constexpr std::string_view kNewCommand = "新建";
inline constexpr std::string_view kUndoCommand = "撤销";
inline constexpr std::string_view kRedoCommand = "重做";
inline constexpr std::string_view kInsertRowsCommand = "插入行";
inline constexpr std::string_view kRemoveRowsCommand = "删除行";

// The calculation sheet's caption of the day it was made, before the date.
inline constexpr std::string_view kSheetDateCaption = "日期：";

// The model's constants (calc/duct_model.h) as the sheet states them, each
// "caption symbol = value unit": "空气密度 ρ = 1.204 kg/m³".
struct TModelConstant {
    std::string_view caption;
    std::string_view symbol;
    double value;
    std::string_view unit;
};
std::span<const TModelConstant> ModelConstants();

// The page's view: each of its own texts by the key its script reads it
// by ("back", "linkTooLong"), the commands above among them.
//   {"linkTooLong", "链接有 {1} 个字符，..."}: {1} the link's length
struct TViewText {
    std::string_view key;
    std::string_view text;
};
std::span<const TViewText> ScheduleViewTexts();

}  // namespace duct::design
