/*
 * Holds the constant tables behind the accessors of schedule_texts.h: the model constants that the
 * calculation sheet states, and the page's view texts, keyed by the names its script reads. Both
 * are constexpr arrays at namespace scope, so the spans that ModelConstants and ScheduleViewTexts
 * return stay valid for the whole program.
 */
#include "design/schedule_texts.h"

#include "calc/duct_model.h"

#include <array>

namespace duct::design {

namespace {

// Each value is taken from calc/duct_model.h rather than written again here, so the sheet states
// the numbers the calculation uses. An entry added past the 3 in the type fails to compile, so
// raise the count with it.
constexpr std::array<TModelConstant, 3> kModelConstants{{
    {"管壁绝对粗糙度", "K", kWallRoughness, "m"},
    {"空气密度", "ρ", kAirDensity, "kg/m³"},
    {"空气运动黏度", "ν", kAirViscosity, "m²/s"},
}};

// The command entries reuse the constants of schedule_texts.h, so the page's buttons carry the
// desktop menus' names; a text's {1}, {2} are the values its trailing comment lists, and a 31st
// entry needs the 30 raised.
constexpr std::array<TViewText, 30> kViewTexts{{
    {"back", "返回计算窗口"},
    {"insert", kInsertRowsCommand},
    {"remove", kRemoveRowsCommand},
    {"insertKeys", "Insert 或 Ctrl++"},  // the keys the script takes for each command
    {"removeKeys", "Ctrl+-"},
    {"fresh", kNewCommand},
    {"open", "打开 CSV…"},
    {"save", "保存 CSV"},
    {"link", "复制链接"},
    {"undo", kUndoCommand},
    {"redo", kRedoCommand},
    {"print", "打印计算书"},
    {"settings", "设置"},
    {"constants", "计算模型常数"},
    {"date", kSheetDateCaption},
    {"row", "行"},
    {"freshDone", "已新建空表；按“{1}”可恢复原表。"},  // {1}: the undo command
    {"linkOpened", "已打开链接中的表格；按“{1}”可恢复原表。"},
    {"linkCopied", "链接已复制到剪贴板并显示在地址栏（{1} 个字符）。"},  // {1}: the link's length
    {"linkInAddress", "链接已显示在地址栏（{1} 个字符）；浏览器不允许写剪贴板，请从地址栏复制。"},
    {"linkTooLong", "链接有 {1} 个字符，超出浏览器能打开的长度，未复制；请用“{2}”分享此表。"},  // {2}: save
    {"linkTooLarge", "表格超出一个链接能带的大小（最多 {1} 行），未复制；请用“{2}”分享此表。"},  // {1}: rows, {2}: save
    {"linkIncomplete", "链接不完整，可能在邮件或聊天中被截断，未打开；当前的表格未变。请向发送者要完整的链接。"},
    {"linkRefused", "链接超出本页能打开的大小（最多 {1} 个字符、{2} 行），未打开；当前的表格未变。"},
    {"fileFailed", "无法打开 {1}：{2}"},  // the file's name, why
    {"fileTooLarge", "无法打开 {1}：文件太大。"},
    {"pasteFailed", "无法粘贴：{1}"},
    {"pasteCut", "超出表格的 {1} 列未粘贴。"},  // {1}: how many columns
    {"otherTab", "另一个标签页修改了此表，已载入；按“{1}”可恢复本页的表。"},  // {1}: the undo command
    {"storageFull", "浏览器存储已满或不可用，表格未能保存在浏览器中；关闭页面前请用“{1}”保存。"},  // {1}: save
}};

}  // namespace

std::span<const TModelConstant> ModelConstants() { return kModelConstants; }

std::span<const TViewText> ScheduleViewTexts() { return kViewTexts; }

}  // namespace duct::design
