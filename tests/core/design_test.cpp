// The facts of the design, anchored: the Tab order, the captions, the help
// text's lines, the application's title, and what the main window shows for
// each kind of outcome, worked out by hand. This is the one test to change when the design
// changes; every edition's tests check what it shows against the
// description itself.

#include "design/application_title.h"
#include "design/shown.h"
#include "design/window_design.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace duct::design {
namespace {

std::vector<std::string_view> Names(const std::vector<const TControl*>& controls)
{
    std::vector<std::string_view> names;
    for (const TControl* c : controls)
        names.push_back(c->name);
    return names;
}

TEST(Design, TabOrder)
{
    const std::vector<std::string_view> main{
        "RadioButton_yuan", "RadioButton_fang", "ComboBox_L", "ComboBox_W", "ComboBox_D", "CheckBox_L", "Edit_InL",
        "Edit_InG", "Edit_Z1", "Edit_G", "Edit_ZZ1", "Edit_Z2", "Edit_ZZ2", "Edit_D", "Edit_V", "Edit_L", "Edit_W",
        "Button_H_cal", "Button_H_quit", "Button_H_help"};
    EXPECT_EQ(Names(TabOrder(MainWindow())), main);
    EXPECT_EQ(Names(TabOrder(HelpWindow())), (std::vector<std::string_view>{"memo1", "Button1"}));
    // Of the radio pair, the checked RadioButton_fang alone is a stop at the start.
    EXPECT_EQ(Names(TabStopsAtStart(MainWindow())), std::vector(main.begin() + 1, main.end()));
    EXPECT_EQ(Names(TabStopsAtStart(HelpWindow())), Names(TabOrder(HelpWindow())));
}

// Containers before what they hold, each label just before its field.
TEST(Design, DocumentOrder)
{
    const std::vector<std::string_view> main{
        "GroupBox1", "GroupBox3", "Panel1", "RadioButton_yuan", "RadioButton_fang", "Label4", "ComboBox_L",
        "Label7", "ComboBox_W", "ComboBox_D", "CheckBox_L", "Edit_InL", "Label8", "Edit_InG", "GroupBox4",
        "Label5", "Edit_Z1", "Label3", "Edit_G", "Label6", "Edit_ZZ1", "Label10", "Edit_Z2", "Label11", "Edit_ZZ2",
        "Label1", "Edit_D", "Label2", "Edit_V", "Label12", "Edit_L", "Label9", "Edit_W", "Button_H_cal",
        "Button_H_quit", "Button_H_help"};
    EXPECT_EQ(Names(DocumentOrder(MainWindow())), main);
}

TEST(Design, Captions)
{
    const std::pair<std::string_view, std::string_view> captions[] = {
        {"GroupBox1", "通风管道阻力计算"}, {"GroupBox3", "数据输入"},    {"RadioButton_yuan", "圆形管  直径(mm)"},
        {"RadioButton_fang", "矩形管  "},   {"Label4", "长度(mm)"},      {"Label7", "宽度(mm)"},
        {"CheckBox_L", "管段长度(m)"},      {"Label8", "风量(m3/h)"},    {"GroupBox4", "计算结果"},
        {"Label2", "流速(m/s)"},            {"Label3", "风量(m3/h)"},    {"Label1", "圆管管径(mm)"},
        {"Label12", "方管边长(mm)"},        {"Label9", "方管边宽(mm)"},  {"Label5", "比摩阻(Pa/m)"},
        {"Label10", "比摩阻(mmH2O/m)"},     {"Label6", "总阻力(Pa)"},    {"Label11", "总阻力(mmH2O)"},
        {"Button_H_cal", "计算"},           {"Button_H_quit", "退出"},   {"Button_H_help", "帮助"},
    };
    for (const auto& [name, caption] : captions) {
        const TControl* c = FindControl(MainWindow(), name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->caption, caption) << name;
    }
    EXPECT_EQ(MainWindow().caption, "通风管道阻力计算");
    EXPECT_EQ(HelpWindow().caption, "帮助");
    EXPECT_EQ(FindControl(HelpWindow(), "Button1")->caption, "退出");
    EXPECT_EQ(kErrorKindCaption, "Error");
    EXPECT_EQ(kOkButtonCaption, "OK");
}

TEST(Design, HelpLines)
{
    const std::vector<std::string_view> lines{
        "       ",
        "        通风管道阻力计算说明",
        "",
        "1.计算方法：",
        "    根据Vorandel编《使用供暖空调设计",
        "手册》提供的方法计算。",
        "2.数据输入：",
        "    风管尺寸：输入圆管直径和矩形管",
        "的边长。    ",
        "    风量：风管内的风量。",
        "    风管长度：如果给出风管长度，它",
        "将计算该管段的总阻力。",
        "3.结果输出：",
        "    数据输入完成后，按“计算”按扭",
        "，在结果输出栏将给出计算结果。",
        "    欢迎大家使用，有什么建议和意见",
        "，请与我联系。",
        "    作者：Kestrume",
        "\u3000\u3000E_mail：kestrume@example.com",
    };
    EXPECT_EQ(std::vector<std::string_view>(HelpLines().begin(), HelpLines().end()), lines);
    EXPECT_EQ(HelpLines()[kHelpTitleLine], "        通风管道阻力计算说明");
    const std::span<const std::string_view> memo = FindControl(HelpWindow(), "memo1")->lines;
    EXPECT_EQ(std::vector<std::string_view>(memo.begin(), memo.end()), lines);
}

// The main window first, then its dialog; every window and control by a
// name of its own, across the windows, as a page's ids are.
TEST(Design, Windows)
{
    ASSERT_EQ(Windows().size(), 2u);
    EXPECT_EQ(Windows()[0], &MainWindow());
    EXPECT_EQ(Windows()[1], &HelpWindow());
    std::set<std::string_view> names;
    for (const TWindowDesign* window : Windows()) {
        EXPECT_TRUE(names.insert(window->name).second) << window->name;
        for (const TControl& c : window->controls)
            EXPECT_TRUE(names.insert(c.name).second) << c.name;
    }
}

// Every name a control refers to is a control of its window, or the window.
TEST(Design, ReferencesResolve)
{
    for (const TWindowDesign* window : Windows()) {
        for (const TControl& c : window->controls) {
            EXPECT_TRUE(c.parent == window->name || FindControl(*window, c.parent)) << c.name;
            for (const std::string_view other : {c.buddy, c.namedBy})
                EXPECT_TRUE(other.empty() || FindControl(*window, other)) << c.name << " -> " << other;
        }
    }
}

// Each entry control fills its own field; the radio pair's partner, the
// results and anything else are not read; an entry missing or of the
// other kind leaves its field as a request starts.
TEST(Design, RequestFromEntries)
{
    using namespace std::string_literals;
    struct TCase {
        const char* name;
        TEntries entries;
        TDuctShape shape;
        std::vector<std::string> texts;  // diameter, length, width, flow, segment
        bool segmentOn;
    };
    const TCase cases[] = {
        {"every entry",
         {{"RadioButton_yuan", true}, {"ComboBox_D", "500"s}, {"ComboBox_L", "630"s}, {"ComboBox_W", "400"s},
          {"Edit_InG", "5000"s}, {"CheckBox_L", true}, {"Edit_InL", "20"s}},
         TDuctShape::Round, {"500", "630", "400", "5000", "20"}, true},
        {"rectangular, the switch off",
         {{"RadioButton_yuan", false}, {"ComboBox_L", "200"s}, {"CheckBox_L", false}, {"Edit_InL", "9"s}},
         TDuctShape::Rectangular, {"", "200", "", "", "9"}, false},
        {"the partner and the results are not read",
         {{"RadioButton_fang", false}, {"Edit_V", "7.10"s}, {"Edit_D", "1"s}, {"Label9", "出界"s}},
         TDuctShape::Rectangular, {"", "", "", "", ""}, false},
        {"the other kind leaves the field",
         {{"RadioButton_yuan", "1"s}, {"ComboBox_D", true}, {"CheckBox_L", "1"s}, {"Edit_InG", false}},
         TDuctShape::Rectangular, {"", "", "", "", ""}, false},
        {"a text whole, NUL and blanks included",
         {{"Edit_InG", " 1\0 2 "s}, {"ComboBox_W", "\t"s}}, TDuctShape::Rectangular, {"", "", "\t", " 1\0 2 "s, ""}, false},
        {"nothing", {}, TDuctShape::Rectangular, {"", "", "", "", ""}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TCalcRequest r = RequestFrom(c.entries);
        EXPECT_EQ(r.shape, c.shape);
        EXPECT_EQ((std::vector{r.diameterText, r.sideLengthText, r.sideWidthText, r.flowText, r.segmentText}), c.texts);
        EXPECT_EQ(r.segmentOn, c.segmentOn);
    }
}

// Every entry the request takes is a control of the main window that a
// user sets: a switch a choice, a text a field.
TEST(Design, RequestEntriesAreEntryControls)
{
    for (const TRequestEntry& entry : kRequestEntries) {
        SCOPED_TRACE(entry.control);
        const TControl* c = FindControl(MainWindow(), entry.control);
        ASSERT_NE(c, nullptr);
        if (IsSwitch(entry.field))
            EXPECT_TRUE(c->kind == TControlKind::Radio || c->kind == TControlKind::Check);
        else
            EXPECT_TRUE(c->kind == TControlKind::Combo || c->kind == TControlKind::Edit);
        for (const TResultField field : kResultFields)
            EXPECT_NE(ResultControl(field), entry.control);
    }
}

TEST(Design, ErrorBoxText)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Done.", "Done."},
        {"a,", "a,"},                // ',' sorts before '.'
        {"a-", "a-"},                // so does '-'
        {"a/", "a/."},               // '/' after it
        {"请输入风量！", "请输入风量！."},  // a UTF-8 character ends in a byte above '.'
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

// The title from the file name: cut at the first ".", the rest after the
// first character in lower case by the fixed mapping, whatever the locale.
TEST(Design, ApplicationTitle)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"DuctCalc.bin", "Ductcalc"},
        {"DuctCalc.exe", "Ductcalc"},
        {"DUCTCALC", "Ductcalc"},
        {"ductcalc", "ductcalc"},
        {"a.b.c", "a"},
        {"My Duct.Calc.html", "My duct"},
        {"", ""},
        {".hidden", ""},
        {"通风管道阻力计算.exe", "通风管道阻力计算"},
        {"风管", "风管"},
        {"ÀÉ.exe", "Àé"},
        {"ÀÖ×ØÞ", "Àö×øþ"},            // × (U+00D7) has no lower case
        {"AŸ", "Aÿ"},                  // Latin Extended-A to Latin-1
        {"KİS", "Kis"},                // simple mapping: İ -> i, not i + dot above
        {"ΟΔΟΣ", "Οδοσ"},              // Σ -> σ at a word's end too
        {"ΆΈΏ", "Άέώ"},
        {"ВОЗДУХ.exe", "Воздух"},
        {"ЁЁЖ", "Ёёж"},                // Ѐ–Џ lie 0x50 below their small letters
        {"ＤＵＣＴ.exe", "Ｄｕｃｔ"},
        {"AǄⒶ", "AǄⒶ"},              // outside the mapped ranges: unchanged
        {"A😀B", "A😀b"},
        {"D\xFFUCT", "D\xFFuct"},      // a malformed byte is kept
        {"\xC3UCT", "\xC3uct"},        // and counts as the first character
        {"A\xC0\xAF", "A\xC0\xAF"},    // an overlong form is no "/"
        {"A\xE0\x80\xAF", "A\xE0\x80\xAF"},
        {"A\xE4\xB8", "A\xE4\xB8"},    // so is a sequence cut short
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(ApplicationTitle(name), title) << name;
}

TResultTexts Texts(std::vector<std::string> texts)
{
    TResultTexts results;
    for (std::size_t i = 0; i < kResultFieldCount; ++i)
        results[kResultFields[i]] = texts[i];
    return results;
}

// The rule, for each kind of outcome, as the window must show it.
TEST(Design, ShownFor)
{
    const struct {
        const char* name;
        TCalcOutcome outcome;
        TShown shown;
    } cases[] = {
        {"results -> the nine fields in writing order, then Label9's caption",
         Texts({"v", "g", "r", "rw", "p", "pw", "d", "", ""}),
         TShownTexts{{{"Edit_V", "v"}, {"Edit_G", "g"}, {"Edit_Z1", "r"}, {"Edit_Z2", "rw"}, {"Edit_ZZ1", "p"},
                      {"Edit_ZZ2", "pw"}, {"Edit_D", "d"}, {"Edit_L", ""}, {"Edit_W", ""},
                      {"Label9", "方管边宽(mm)"}}}},
        {"no convergence -> 出界 on Label9 alone", TStop{TStopKind::NoConvergence, "出界"},
         TShownTexts{{{"Label9", "出界"}}}},
        {"no flow -> Error box (English), the message as it is (Chinese)", TStop{TStopKind::MissingFlow, "请输入风量！"},
         TShownMessage{"Error", "请输入风量！", "en", "zh-CN"}},
        {"no segment length -> Error box", TStop{TStopKind::MissingSegmentLength, "请输入管段长度！"},
         TShownMessage{"Error", "请输入管段长度！", "en", "zh-CN"}},
        {"conversion error -> the title's box, a full stop appended, English",
         TCalcError{TErrorKind::EConvertError, "'abc' is not a valid floating point value"},
         TShownMessage{"Ductcalc", "'abc' is not a valid floating point value.", "", "en"}},
        {"arithmetic fault -> the title's box", TCalcError{TErrorKind::EOverflow, "Floating point overflow"},
         TShownMessage{"Ductcalc", "Floating point overflow.", "", "en"}},
        {"a message ending in '.' -> none appended", TCalcError{TErrorKind::EConvertError, "'1.' is not a valid."},
         TShownMessage{"Ductcalc", "'1.' is not a valid.", "", "en"}},
        {"a message ending in a quote, which sorts before '.' -> none appended",
         TCalcError{TErrorKind::EConvertError, "'1'"}, TShownMessage{"Ductcalc", "'1'", "", "en"}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ShownFor(c.outcome, "Ductcalc") == c.shown) << c.name;
}

}  // namespace
}  // namespace duct::design
