#pragma once

// The program's windows as designed, for every edition: each window's
// controls with their names, kinds, places, captions, Tab indexes, buddies,
// lists and initial state, and where each goes in a phone's stacked layout;
// the help text; which entries fill the calculate command's request; the
// design density, font and colours. Standard C++ only: the desktop builds
// its windows from it, the page's build writes it into the page, and their
// tests check what they show against it.

#include "calc/calculation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::design {

inline constexpr int kDesignDpi = 120;          // the density the places are drawn at
inline constexpr int kDesignFontPixels = 18;    // character height at the design density
inline constexpr std::string_view kDesignFontFamily = "宋体";

struct TColour {
    std::uint8_t red, green, blue;
};
inline constexpr TColour kHelpTextColour{0, 128, 128};  // teal

enum class TControlKind { Group, Panel, Radio, Check, Combo, Label, Edit, Button, Memo };

// Design pixels, relative to the parent's client area.
struct TPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control's cell in a phone's stacked layout: the groups stack, and each
// group's controls stand in rows of a grid. Column kWholeRow spans the row;
// row 0 leaves the control where its parent puts it.
inline constexpr int kWholeRow = 0;
struct TPhoneCell {
    int row = 0;
    int column = kWholeRow;
};

struct TControl {
    std::string_view name;
    TControlKind kind;
    std::string_view parent;                    // a control's name, or the window's
    TPlace place;
    std::string_view caption{};                 // groups, choices, labels, buttons
    int tabIndex = -1;                          // within its parent; -1: no Tab stop
    std::string_view buddy{};                   // a label: the field it names
    std::string_view namedBy{};                 // a field named by this choice's caption
    std::span<const std::string_view> items{};  // a combo box's list
    std::string_view text{};                    // a combo box's initial text
    std::span<const std::string_view> lines{};  // a memo's text, line by line
    bool checked = false;                       // a choice checked at the start
    bool announced = false;                     // a change of the caption is read out
    TPhoneCell phone{};
};

struct TWindowDesign {
    std::string_view name;
    std::string_view caption;
    int clientWidth;   // design pixels
    int clientHeight;
    std::span<const TControl> controls;  // in the order the window makes them
};

// The main window's label whose caption gives way to the no-convergence
// mark (shown.h), and its own caption, which a good result gives back.
inline constexpr std::string_view kMarkLabel = "Label9";
inline constexpr std::string_view kMarkLabelCaption = "方管边宽(mm)";

// The main window 通风管道阻力计算 and the help window.
const TWindowDesign& MainWindow();
const TWindowDesign& HelpWindow();

// Every window, the main window first; the others are its dialogs, which
// it opens. An edition builds each of them by one rule from its design.
std::span<const TWindowDesign* const> Windows();

// The help text, the help window's memo's lines: broken by hand to fit the
// text area; the blanks are part of the text. Line kHelpTitleLine is its
// title, which names the text area to a screen reader (trimmed).
std::span<const std::string_view> HelpLines();
inline constexpr std::size_t kHelpTitleLine = 1;

// The control of that name in `window`; nullptr when it has none.
const TControl* FindControl(const TWindowDesign& window, std::string_view name);

// The Tab stops in the order Tab visits them: depth first from the window,
// each parent's children by their Tab index; a container with Tab stops of
// its own stands for them, not for itself. The main window's begins
// RadioButton_yuan, RadioButton_fang, ComboBox_L.
std::vector<const TControl*> TabOrder(const TWindowDesign& window);

// The stops Tab visits in the window as it starts: TabOrder without the
// radio buttons not checked at the start, since of a group of them only the
// checked one is a stop. The main window's begins RadioButton_fang,
// ComboBox_L.
std::vector<const TControl*> TabStopsAtStart(const TWindowDesign& window);

// Every control in the order a document reads them: the Tab order, with the
// containers before what they hold, and each label just before the field it
// names, so that a screen reader reads them in pairs; the main window's
// begins GroupBox1, GroupBox3, Panel1, RadioButton_yuan, RadioButton_fang,
// Label4, ComboBox_L.
std::vector<const TControl*> DocumentOrder(const TWindowDesign& window);

// The fields of the calculate command's request (TCalcRequest) that the
// main window's entries fill: a switch from a choice's checked state, a
// text from a field's text.
enum class TRequestField {
    Round,       // switch: checked, the round shape; else rectangular
    Diameter,    // text: diameterText
    SideLength,  // text: sideLengthText
    SideWidth,   // text: sideWidthText
    Flow,        // text: flowText
    SegmentOn,   // switch: segmentOn
    Segment,     // text: segmentText
};
inline constexpr bool IsSwitch(TRequestField field)
{
    return field == TRequestField::Round || field == TRequestField::SegmentOn;
}

// An entry control of the main window and the request field it fills.
struct TRequestEntry {
    std::string_view control;
    TRequestField field;
};

// Which control fills which field, one control a field, in the order of
// the request's fields. Of the radio pair, RadioButton_yuan alone decides
// the shape: its partner is checked exactly when it is not.
inline constexpr std::array<TRequestEntry, 7> kRequestEntries{{
    {"RadioButton_yuan", TRequestField::Round},
    {"ComboBox_D", TRequestField::Diameter},
    {"ComboBox_L", TRequestField::SideLength},
    {"ComboBox_W", TRequestField::SideWidth},
    {"Edit_InG", TRequestField::Flow},
    {"CheckBox_L", TRequestField::SegmentOn},
    {"Edit_InL", TRequestField::Segment},
}};

// A window's entries by control name, as a window holds them: a choice's
// checked state, a field's text (UTF-8, any bytes, NUL included).
using TEntryValue = std::variant<bool, std::string>;
using TEntries = std::map<std::string, TEntryValue, std::less<>>;

// The request that the entries make, by kRequestEntries. Never fails: an
// entry not given, or given as a text for a switch or a switch for a text,
// leaves its field as TCalcRequest starts it (rectangular, empty, off);
// entries of other controls are not read.
//   {RadioButton_yuan: true, ComboBox_D: "500", Edit_InG: "5000",
//    CheckBox_L: true, Edit_InL: "20"}
//     -> Round, diameterText "500", flowText "5000", segment on "20",
//        the sides empty
TCalcRequest RequestFrom(const TEntries& entries);

}  // namespace duct::design
