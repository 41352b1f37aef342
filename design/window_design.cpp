/*
 * Defines the two windows' designs as constexpr control tables and derives from them the orders
 * that every edition needs. Each control names its parent by a string, so the orders come from
 * walking that tree down from the window's name. TabOrder descends into containers and keeps only
 * the controls at its leaves; TabStopsAtStart then drops unchecked radio buttons; DocumentOrder
 * keeps containers and lists each Tab stop after its buddy labels and before its own children.
 * RequestFrom turns a map of control entries into a calculation request, following the
 * kRequestEntries table.
 */
#include "design/window_design.h"

#include <algorithm>
#include <array>

namespace duct::design {

namespace {

using K = TControlKind;

// Serves both as the main window's caption and as the outer group box's caption.
constexpr std::string_view kCaption = "通风管道阻力计算";

// Kept as strings because they become the combo boxes' item lists; the starting texts "500" and
// "200" are among them.
constexpr std::array<std::string_view, 26> kRoundDiameters{
    "100", "120", "140", "160", "180", "200", "220", "250", "280", "320", "360", "400", "450",
    "500", "560", "630", "700", "800", "900", "1000", "1120", "1250", "1400", "1600", "1800", "2000"};
constexpr std::array<std::string_view, 13> kRectangleSides{
    "120", "160", "200", "250", "320", "400", "500", "630", "800", "1000", "1250", "1600", "2000"};

// The main window's table, in the order the window makes its controls.
constexpr TControl kMainControls[] = {
    {.name = "GroupBox1", .kind = K::Group, .parent = "Form_Duct", .place = {8, 8, 745, 329}, .caption = kCaption,
     .tabIndex = 0},
    {.name = "GroupBox3", .kind = K::Group, .parent = "GroupBox1", .place = {8, 24, 345, 240}, .caption = "数据输入",
     .tabIndex = 0, .phone = {1, kWholeRow}},
    {.name = "Panel1", .kind = K::Panel, .parent = "GroupBox3", .place = {8, 20, 329, 117}, .tabIndex = 0,
     .phone = {1, kWholeRow}},
    {.name = "RadioButton_yuan", .kind = K::Radio, .parent = "Panel1", .place = {16, 13, 169, 17},
     .caption = "圆形管  直径(mm)", .tabIndex = 0, .phone = {1, 1}},
    {.name = "RadioButton_fang", .kind = K::Radio, .parent = "Panel1", .place = {16, 44, 81, 17},
     .caption = "矩形管  ", .tabIndex = 1, .checked = true, .phone = {2, kWholeRow}},
    {.name = "ComboBox_L", .kind = K::Combo, .parent = "Panel1", .place = {192, 42, 129, 26}, .tabIndex = 2,
     .items = kRectangleSides, .text = "200", .phone = {3, 2}},
    {.name = "ComboBox_W", .kind = K::Combo, .parent = "Panel1", .place = {192, 76, 129, 26}, .tabIndex = 3,
     .items = kRectangleSides, .text = "200", .phone = {4, 2}},
    // Named by the radio button that stands for it.
    {.name = "ComboBox_D", .kind = K::Combo, .parent = "Panel1", .place = {192, 9, 129, 26}, .tabIndex = 4,
     .namedBy = "RadioButton_yuan", .items = kRoundDiameters, .text = "500", .phone = {1, 2}},
    {.name = "Label4", .kind = K::Label, .parent = "Panel1", .place = {105, 44, 72, 18}, .caption = "长度(mm)",
     .buddy = "ComboBox_L", .phone = {3, 1}},
    {.name = "Label7", .kind = K::Label, .parent = "Panel1", .place = {105, 77, 72, 18}, .caption = "宽度(mm)",
     .buddy = "ComboBox_W", .phone = {4, 1}},
    // 120 wide, up to its field; 121 would run a pixel into it.
    {.name = "CheckBox_L", .kind = K::Check, .parent = "GroupBox3", .place = {24, 187, 120, 17},
     .caption = "管段长度(m)", .tabIndex = 1, .phone = {3, 1}},
    {.name = "Edit_InL", .kind = K::Edit, .parent = "GroupBox3", .place = {144, 184, 185, 26}, .tabIndex = 2,
     .namedBy = "CheckBox_L", .phone = {3, 2}},
    {.name = "Edit_InG", .kind = K::Edit, .parent = "GroupBox3", .place = {144, 150, 185, 26}, .tabIndex = 3,
     .phone = {2, 2}},
    {.name = "Label8", .kind = K::Label, .parent = "GroupBox3", .place = {45, 153, 90, 18}, .caption = "风量(m3/h)",
     .buddy = "Edit_InG", .phone = {2, 1}},
    {.name = "GroupBox4", .kind = K::Group, .parent = "GroupBox1", .place = {368, 24, 369, 297},
     .caption = "计算结果", .tabIndex = 1, .phone = {2, kWholeRow}},
    {.name = "Edit_V", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 14, 209, 26}, .tabIndex = 6,
     .phone = {1, 2}},
    {.name = "Edit_G", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 43, 209, 26}, .tabIndex = 1,
     .phone = {2, 2}},
    {.name = "Edit_D", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 73, 209, 26}, .tabIndex = 5,
     .phone = {3, 2}},
    {.name = "Edit_L", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 103, 209, 26}, .tabIndex = 7,
     .phone = {4, 2}},
    {.name = "Edit_W", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 133, 209, 26}, .tabIndex = 8,
     .phone = {5, 2}},
    {.name = "Edit_Z1", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 162, 209, 26}, .tabIndex = 0,
     .phone = {6, 2}},
    {.name = "Edit_Z2", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 192, 209, 26}, .tabIndex = 3,
     .phone = {7, 2}},
    {.name = "Edit_ZZ1", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 222, 209, 26}, .tabIndex = 2,
     .phone = {8, 2}},
    {.name = "Edit_ZZ2", .kind = K::Edit, .parent = "GroupBox4", .place = {152, 252, 209, 26}, .tabIndex = 4,
     .phone = {9, 2}},
    {.name = "Label2", .kind = K::Label, .parent = "GroupBox4", .place = {16, 25, 81, 18}, .caption = "流速(m/s)",
     .buddy = "Edit_V", .phone = {1, 1}},
    {.name = "Label3", .kind = K::Label, .parent = "GroupBox4", .place = {16, 54, 90, 18}, .caption = "风量(m3/h)",
     .buddy = "Edit_G", .phone = {2, 1}},
    {.name = "Label1", .kind = K::Label, .parent = "GroupBox4", .place = {16, 84, 108, 18}, .caption = "圆管管径(mm)",
     .buddy = "Edit_D", .phone = {3, 1}},
    {.name = "Label12", .kind = K::Label, .parent = "GroupBox4", .place = {16, 114, 108, 18},
     .caption = "方管边长(mm)", .buddy = "Edit_L", .phone = {4, 1}},
    // Its caption gives way to the no-convergence mark (shown.h).
    {.name = kMarkLabel, .kind = K::Label, .parent = "GroupBox4", .place = {16, 144, 108, 18},
     .caption = kMarkLabelCaption, .buddy = "Edit_W", .announced = true, .phone = {5, 1}},
    {.name = "Label5", .kind = K::Label, .parent = "GroupBox4", .place = {16, 173, 108, 18},
     .caption = "比摩阻(Pa/m)", .buddy = "Edit_Z1", .phone = {6, 1}},
    {.name = "Label10", .kind = K::Label, .parent = "GroupBox4", .place = {16, 203, 135, 18},
     .caption = "比摩阻(mmH2O/m)", .buddy = "Edit_Z2", .phone = {7, 1}},
    {.name = "Label6", .kind = K::Label, .parent = "GroupBox4", .place = {16, 233, 90, 18}, .caption = "总阻力(Pa)",
     .buddy = "Edit_ZZ1", .phone = {8, 1}},
    {.name = "Label11", .kind = K::Label, .parent = "GroupBox4", .place = {16, 263, 117, 18},
     .caption = "总阻力(mmH2O)", .buddy = "Edit_ZZ2", .phone = {9, 1}},
    {.name = "Button_H_cal", .kind = K::Button, .parent = "GroupBox1", .place = {96, 288, 80, 25}, .caption = "计算",
     .tabIndex = 2, .phone = {3, 1}},
    {.name = "Button_H_quit", .kind = K::Button, .parent = "GroupBox1", .place = {184, 288, 80, 25},
     .caption = "退出", .tabIndex = 3, .phone = {3, 2}},
    {.name = "Button_H_help", .kind = K::Button, .parent = "GroupBox1", .place = {272, 288, 80, 25},
     .caption = "帮助", .tabIndex = 4, .phone = {3, 3}},
};

// Each string is one memo line exactly as shown; the leading blanks and ideographic spaces set the
// alignment, so keep them when editing.
constexpr std::string_view kHelpLines[] = {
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

// The help window holds just a memo over the help lines and one button.
constexpr TControl kHelpControls[] = {
    {.name = "memo1", .kind = K::Memo, .parent = "Form_help1", .place = {8, 8, 337, 369}, .tabIndex = 0,
     .lines = kHelpLines},
    {.name = "Button1", .kind = K::Button, .parent = "Form_help1", .place = {120, 384, 97, 25}, .caption = "退出",
     .tabIndex = 1},
};

// The name given first is the parent string that top-level controls use, so the tree walks in
// TabOrder and DocumentOrder start from it.
constexpr TWindowDesign kMainWindow{"Form_Duct", kCaption, 760, 343, kMainControls};
constexpr TWindowDesign kHelpWindow{"Form_help1", "帮助", 353, 415, kHelpControls};

// Windows() lists both designs for callers that handle every window alike.
constexpr const TWindowDesign* kWindows[] = {&kMainWindow, &kHelpWindow};

// The children of `parent` that are Tab stops, by their Tab index.
std::vector<const TControl*> TabStopsOf(const TWindowDesign& window, std::string_view parent)
{
    // Only controls with a tabIndex of 0 or more are gathered; the rest take no part in either
    // order.
    std::vector<const TControl*> children;
    for (const TControl& c : window.controls)
        if (c.parent == parent && c.tabIndex >= 0)
            children.push_back(&c);
    // stable_sort keeps table order among equal indices, so children that share a tabIndex stay in
    // the order the window makes them.
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->tabIndex < b->tabIndex; });
    return children;
}

// Depth first: a child that yields Tab stops of its own is a container and is replaced by them,
// and a child that yields none is itself a stop. In Panel1 the radios and combos come out by
// indices 0 to 4, so ComboBox_D follows ComboBox_L and ComboBox_W even though it sits above them.
void CollectTabStops(const TWindowDesign& window, std::string_view parent, std::vector<const TControl*>& out)
{
    for (const TControl* child : TabStopsOf(window, parent)) {
        const std::size_t before = out.size();
        CollectTabStops(window, child->name, out);
        // A container with no Tab-stop children adds nothing, so it is pushed as a stop itself,
        // just like a plain control.
        if (out.size() == before)  // a control, not a container of controls
            out.push_back(child);
    }
}

// Unlike Tab order, a container is kept here, ahead of its contents, and each label whose buddy is
// a stop comes right before that stop, so a reader meets 流速(m/s) before Edit_V.
void CollectDocument(const TWindowDesign& window, std::string_view parent, std::vector<const TControl*>& out)
{
    for (const TControl* child : TabStopsOf(window, parent)) {
        // Scans the whole window rather than the parent's children, so a buddy label is found
        // under any parent; several labels with one buddy follow table order.
        for (const TControl& label : window.controls)
            if (label.buddy == child->name)
                out.push_back(&label);
        out.push_back(child);
        // Recursing after the push puts a container before everything inside it.
        CollectDocument(window, child->name, out);
    }
}

}  // namespace

const TWindowDesign& MainWindow() { return kMainWindow; }
const TWindowDesign& HelpWindow() { return kHelpWindow; }
std::span<const TWindowDesign* const> Windows() { return kWindows; }
std::span<const std::string_view> HelpLines() { return kHelpLines; }

const TControl* FindControl(const TWindowDesign& window, std::string_view name)
{
    // A linear search on name that returns the first match, or nullptr when no control has that
    // name.
    const auto found =
        std::find_if(window.controls.begin(), window.controls.end(), [name](const TControl& c) { return c.name == name; });
    return found == window.controls.end() ? nullptr : &*found;
}

std::vector<const TControl*> TabOrder(const TWindowDesign& window)
{
    std::vector<const TControl*> order;
    CollectTabStops(window, window.name, order);
    return order;
}

std::vector<const TControl*> TabStopsAtStart(const TWindowDesign& window)
{
    std::vector<const TControl*> stops = TabOrder(window);
    // erase_if keeps every checked radio and every other kind of control, so at start
    // RadioButton_fang stays a stop and RadioButton_yuan is dropped.
    std::erase_if(stops, [](const TControl* c) { return c->kind == TControlKind::Radio && !c->checked; });
    return stops;
}

std::vector<const TControl*> DocumentOrder(const TWindowDesign& window)
{
    std::vector<const TControl*> order;
    CollectDocument(window, window.name, order);
    return order;
}

TCalcRequest RequestFrom(const TEntries& entries)
{
    TCalcRequest request;
    // Walks kRequestEntries rather than the map, so fields are set in that table's order and map
    // keys that no entry names are ignored; a field whose control is missing keeps the request's
    // default.
    for (const TRequestEntry& entry : kRequestEntries) {
        const auto found = entries.find(entry.control);
        if (found == entries.end())
            continue;
        const bool* on = std::get_if<bool>(&found->second);
        const std::string* text = std::get_if<std::string>(&found->second);
        // IsSwitch decides which alternative the field needs; an entry holding the other one (text
        // for a switch, a bool for a text field) is skipped, and this check is what makes the
        // later dereferences of on and text valid.
        if (IsSwitch(entry.field) ? !on : !text)
            continue;
        switch (entry.field) {
        case TRequestField::Round:
            // true selects a round duct and false a rectangular one, so the rectangle radio's own
            // entry is not needed to decide the shape.
            request.shape = *on ? TDuctShape::Round : TDuctShape::Rectangular;
            break;
        case TRequestField::Diameter: request.diameterText = *text; break;
        case TRequestField::SideLength: request.sideLengthText = *text; break;
        case TRequestField::SideWidth: request.sideWidthText = *text; break;
        case TRequestField::Flow: request.flowText = *text; break;
        case TRequestField::SegmentOn: request.segmentOn = *on; break;
        case TRequestField::Segment: request.segmentText = *text; break;
        }
    }
    return request;
}

}  // namespace duct::design
