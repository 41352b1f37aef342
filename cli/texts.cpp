/*
 * Holds the console program's texts as one constant table, each entry giving one TText's Chinese
 * and English pattern. Text picks the pattern for the language and fills its {1}, {2}, ... places
 * with the caller's arguments through FilledText. Compile-time checks tie the table to the enum,
 * so a TText converted to a number indexes its own entry directly. A new text needs both an enum
 * value before Count and an entry at the same position, or the build stops.
 */
#include "cli/texts.h"

#include "design/filled_text.h"

#include <array>
#include <cstddef>

namespace cli {

namespace {

// One row of the table: which text it is, kept for the position check below, and its pattern in
// each language.
struct TTexts {
    TText text;
    std::string_view chinese;
    std::string_view english;
};

// The entries stand in the enum's order. The element type and count are deduced from the
// initialisers, so a forgotten entry changes the size that the first static_assert compares with
// Count. FilledText replaces every occurrence of a place, so the program's name fills each of
// Usage's three {1} lines.
constexpr std::array kTexts{
    TTexts{TText::Usage,
           "用法：{1} [--format csv|tsv|json] [-o 文件] 计算表\n"
           "      {1} --round 直径 | --rect 长度x宽度 [--flow 风量] [--length 管长]\n"
           "      {1} --help | --version\n"
           "\n"
           "计算风管水力计算表：各管段的流速、沿程阻力与局部阻力，沿各环路累计至风机的\n"
           "阻力，最不利环路，以及并联支路的不平衡率。计算表为 CSV 文件，或电子表格复制\n"
           "出的以制表符分隔的文本；- 表示从标准输入读取。计算表连同计算结果以 CSV 写到\n"
           "标准输出。\n"
           "\n"
           "  -o, --output 文件    改写到该文件，写完后才替换它\n"
           "  --format 格式        csv（默认：带字节顺序标记的 UTF-8，CRLF 换行）、\n"
           "                       tsv（电子表格粘贴的格式）或 json\n"
           "\n"
           "单个管段，按主窗口的方法计算，并按主窗口的显示输出结果：\n"
           "\n"
           "  --round 直径         圆形风管，直径(mm)\n"
           "  --rect 长度x宽度     矩形风管，边长(mm)，如 200x200\n"
           "  --flow 风量          风量(m3/h)\n"
           "  --length 管长        管段长度(m)：同时算出管段的总阻力\n"
           "\n"
           "数字一律以小数点“.”书写，与区域设置无关。\n"
           "\n"
           "退出状态：0 全部算出；1 有行（或该管段）未能算出，其余各行照常写出；\n"
           "2 用法错误，或文件无法读取、写入。\n",
           "Usage: {1} [--format csv|tsv|json] [-o FILE] SCHEDULE\n"
           "       {1} --round DIAMETER | --rect LENGTHxWIDTH [--flow FLOW] [--length LENGTH]\n"
           "       {1} --help | --version\n"
           "\n"
           "Computes a duct schedule (风管水力计算表): every segment's velocity, friction\n"
           "and local losses, the resistance summed to the fan along every run, the most\n"
           "unfavourable run and the imbalance of parallel branches. SCHEDULE is a CSV\n"
           "file, or the tab-separated text a spreadsheet copies; - reads standard input.\n"
           "The schedule is written with its results as CSV to standard output.\n"
           "\n"
           "  -o, --output FILE    write to FILE instead, replacing it once complete\n"
           "  --format FORMAT      csv (the default: UTF-8 with a byte-order mark, CRLF),\n"
           "                       tsv (as a spreadsheet pastes it) or json\n"
           "\n"
           "One segment, computed as the main window computes it, its results printed\n"
           "as the window shows them:\n"
           "\n"
           "  --round DIAMETER     a round duct, its diameter in mm\n"
           "  --rect LENGTHxWIDTH  a rectangular duct, its sides in mm, such as 200x200\n"
           "  --flow FLOW          the air flow, m3/h\n"
           "  --length LENGTH      the segment's length, m: its total loss too\n"
           "\n"
           "Numbers are written with a full stop, whatever the locale.\n"
           "\n"
           "Exit status: 0 everything computed; 1 rows (or the segment) not computed,\n"
           "every other row still written; 2 a usage error, or a file that cannot be\n"
           "read or written.\n"},
    TTexts{TText::ColumnsHeading, "计算表的列（表头用中文或英文名称，顺序不限）：",
           "The schedule's columns (the header names them in Chinese or English, in any order):"},
    TTexts{TText::TryHelp, "请运行“{1} --help”查看用法。", "Try '{1} --help'."},
    TTexts{TText::UnknownOption, "未知选项“{1}”", "unknown option '{1}'"},
    TTexts{TText::MissingValue, "选项“{1}”需要一个值", "option '{1}' needs a value"},
    TTexts{TText::RepeatedOption, "选项“{1}”重复", "option '{1}' given more than once"},
    TTexts{TText::BadFormat, "--format 只能是 csv、tsv 或 json，而不是“{1}”",
           "--format takes csv, tsv or json, not '{1}'"},
    TTexts{TText::BadRectangle, "--rect 的格式为 长度x宽度，如 200x200，而不是“{1}”",
           "--rect takes LENGTHxWIDTH, such as 200x200, not '{1}'"},
    TTexts{TText::TwoInputs, "一次只能计算一个计算表：“{1}”和“{2}”", "one schedule at a time: '{1}' and '{2}'"},
    TTexts{TText::NoInput, "未给出计算表文件，也未给出管段", "no schedule file and no segment given"},
    TTexts{TText::TwoShapes, "--round 和 --rect 只能给出其一", "--round and --rect: one shape only"},
    TTexts{TText::SegmentAndFile, "管段的选项与计算表文件“{1}”只能给出其一",
           "a segment's options and a schedule file '{1}': one or the other"},
    TTexts{TText::NeedsShape, "“{1}”需要与 --round 或 --rect 一起使用", "'{1}' needs --round or --rect"},
    TTexts{TText::NeedsSchedule, "“{1}”只用于计算表文件，不用于单个管段",
           "'{1}' is for a schedule file, not for a segment"},
    TTexts{TText::StandardInput, "标准输入", "standard input"},
    TTexts{TText::StandardOutput, "标准输出", "standard output"},
    TTexts{TText::CannotRead, "无法读取“{1}”", "cannot read '{1}'"},
    TTexts{TText::CannotWrite, "无法写入“{1}”", "cannot write '{1}'"},
    TTexts{TText::FileProblem, "{1}：第 {2} 行，第 {3} 列：{4}", "{1}:{2}:{3}: {4}"},
    TTexts{TText::SettingsProblem, "计算表的设置：{1}", "the schedule's settings: {1}"},
    TTexts{TText::RowProblem, "第 {1} 行（{2}）：{3}", "row {1} ({2}): {3}"},
    TTexts{TText::OutOfMemory, "内存不足", "not enough memory"},
};

// Every text stands once, at its own place, so that Text is an index.
static_assert(kTexts.size() == static_cast<std::size_t>(TText::Count));
// The size alone cannot catch two swapped entries, since the count would still be right. Each
// entry's own text must also equal its position.
static_assert([] {
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (static_cast<std::size_t>(kTexts[i].text) != i)
            return false;
    return true;
}());

}  // namespace

// The list form forwards to the span form. The initializer list's array lives for the call, so the
// span built over it stays valid while the text is filled.
std::string Text(TText text, TLanguage language, std::initializer_list<std::string_view> arguments)
{
    return Text(text, language, std::span(arguments.begin(), arguments.size()));
}

// Any language other than Chinese gets the English pattern. A place with no argument is left
// empty, so CannotRead in English with no arguments gives "cannot read ''". FileProblem with
// {"a.csv", "3", "7", "bad"} gives "a.csv:3:7: bad" in English. Extra arguments are ignored.
std::string Text(TText text, TLanguage language, std::span<const std::string_view> arguments)
{
    const TTexts& texts = kTexts[static_cast<std::size_t>(text)];
    const std::string_view pattern = language == TLanguage::Chinese ? texts.chinese : texts.english;
    return duct::design::FilledText(pattern, arguments);
}

}  // namespace cli
