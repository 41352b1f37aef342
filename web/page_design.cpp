// Writes the description (window_design.h, shown.h) as the JSON that the
// page's build puts into the page's script and that the page's tests check
// the page against: the program's language, every window (the main window
// first) with its controls in document order and its Tab order, the help
// text's title line, the design density, font and colours, the window's
// icon, the dialogs' texts, the controls the outcome rule writes and the
// entries the calculation's request takes, each with its field ("round",
// "diameter", ...). Fields a control does not have are left out.
// Usage: page_design OUTPUT

#include "design/icon_design.h"
#include "design/schedule_design.h"
#include "design/schedule_texts.h"
#include "web/outcome_json.h"
#include "design/shown.h"
#include "design/window_design.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using duct::web::Array;
using duct::web::JsonString;
namespace design = duct::design;

// A request field's name, as the page's tests read it.
const char* FieldName(design::TRequestField field)
{
    switch (field) {
    case design::TRequestField::Round: return "round";
    case design::TRequestField::Diameter: return "diameter";
    case design::TRequestField::SideLength: return "sideLength";
    case design::TRequestField::SideWidth: return "sideWidth";
    case design::TRequestField::Flow: return "flow";
    case design::TRequestField::SegmentOn: return "segmentOn";
    case design::TRequestField::Segment: return "segment";
    }
    return "";
}

const char* KindName(design::TControlKind kind)
{
    switch (kind) {
    case design::TControlKind::Group: return "group";
    case design::TControlKind::Panel: return "panel";
    case design::TControlKind::Radio: return "radio";
    case design::TControlKind::Check: return "check";
    case design::TControlKind::Combo: return "combo";
    case design::TControlKind::Label: return "label";
    case design::TControlKind::Edit: return "edit";
    case design::TControlKind::Button: return "button";
    case design::TControlKind::Memo: return "memo";
    }
    return "";
}

std::string Text(std::string_view text) { return JsonString(text); }

std::string Control(const design::TControl* c)
{
    const design::TPlace& p = c->place;
    std::string out = "{\"name\":" + Text(c->name) + ",\"kind\":\"" + KindName(c->kind) +
                      "\",\"parent\":" + Text(c->parent) + ",\"place\":[" + std::to_string(p.left) + ',' +
                      std::to_string(p.top) + ',' + std::to_string(p.width) + ',' + std::to_string(p.height) + ']';
    const auto field = [&out](const char* name, const std::string& json) { out += std::string(",\"") + name + "\":" + json; };
    if (!c->caption.empty())
        field("caption", Text(c->caption));
    if (c->tabIndex >= 0)
        field("tabIndex", std::to_string(c->tabIndex));
    if (!c->buddy.empty())
        field("buddy", Text(c->buddy));
    if (!c->namedBy.empty())
        field("namedBy", Text(c->namedBy));
    if (!c->items.empty())
        field("items", Array(c->items, Text));
    if (!c->text.empty())
        field("text", Text(c->text));
    if (!c->lines.empty())
        field("lines", Array(c->lines, Text));
    if (c->checked)
        field("checked", "true");
    if (c->announced)
        field("announced", "true");
    if (c->phone.row > 0)
        field("phone", "[" + std::to_string(c->phone.row) + ',' + std::to_string(c->phone.column) + ']');
    return out + '}';
}

std::string Window(const design::TWindowDesign& w)
{
    return "{\"name\":" + Text(w.name) + ",\"caption\":" + Text(w.caption) + ",\"clientWidth\":" +
           std::to_string(w.clientWidth) + ",\"clientHeight\":" + std::to_string(w.clientHeight) +
           ",\"controls\":" + Array(design::DocumentOrder(w), Control) + ",\"tabOrder\":" +
           Array(design::TabOrder(w), [](const design::TControl* c) { return Text(c->name); }) + '}';
}

std::string Colour(design::TColour c)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.red, c.green, c.blue);
    return Text(hex);
}

// A number as JSON, exactly: 17 significant digits read back as the same double.
std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// One shape of the icon: {"polygon":[[x,y],...]}, {"disc":[x,y,r]} or
// {"arc":[x,y,r,start,span]}, with its "line" and "fill" colours.
std::string Shape(const design::TIconShape& shape)
{
    struct {
        std::string operator()(const design::TIconPolygon& s) const
        {
            return "{\"polygon\":" +
                   Array(s.points, [](design::TIconPoint p) { return "[" + Number(p.x) + ',' + Number(p.y) + ']'; }) +
                   ",\"line\":" + Colour(s.line) + ",\"fill\":" + Colour(s.fill) + '}';
        }
        std::string operator()(const design::TIconDisc& s) const
        {
            return "{\"disc\":[" + Number(s.centre.x) + ',' + Number(s.centre.y) + ',' + Number(s.radius) +
                   "],\"line\":" + Colour(s.line) + ",\"fill\":" + Colour(s.fill) + '}';
        }
        std::string operator()(const design::TIconArc& s) const
        {
            return "{\"arc\":[" + Number(s.centre.x) + ',' + Number(s.centre.y) + ',' + Number(s.radius) + ',' +
                   std::to_string(s.startDegrees) + ',' + std::to_string(s.spanDegrees) + "],\"line\":" +
                   Colour(s.line) + '}';
        }
    } json;
    return std::visit(json, shape);
}

// The schedule's title, which its link in the main window's page shows too;
// its columns (schedule_design.h) in order, each
// {"key","caption","unit","english","width","numeric","input"}; its
// settings and the caption of their row in a file; the most characters a
// cell holds (its inputs' maxlength); the marks of its cells; the model's
// constants that its calculation sheet prints, each [caption, value, unit];
// and the view's own texts (schedule_texts.h), {"key":text,...}.
std::string Schedule()
{
    const auto column = [](const design::TScheduleColumn& c) {
        return "{\"key\":" + Text(c.key) + ",\"caption\":" + Text(c.caption) + ",\"unit\":" + Text(c.unit) +
               ",\"english\":" + Text(c.english) + ",\"width\":" + std::to_string(c.widthChars) +
               ",\"numeric\":" + (c.numeric ? "true" : "false") + ",\"input\":" +
               (std::holds_alternative<duct::schedule::TEntry>(c.source) ? "true" : "false") + '}';
    };
    const auto setting = [](const design::TScheduleSetting& s) {
        return "{\"key\":" + Text(s.key) + ",\"caption\":" + Text(s.caption) + ",\"default\":" +
               Number(s.defaultValue) + '}';
    };
    const auto constant = [](const design::TModelConstant& c) {
        return "[" + Text(c.caption) + ',' + Number(c.value) + ',' + Text(c.unit) + ']';
    };
    std::string texts;
    for (const design::TViewText& t : design::ScheduleViewTexts())
        texts += (texts.empty() ? '{' : ',') + Text(t.key) + ':' + Text(t.text);
    return "{\"title\":" + Text(design::kScheduleWindowCaption) + ",\"columns\":" + Array(design::ScheduleColumns(), column) +
           ",\"settings\":" + Array(design::ScheduleSettings(), setting) +
           ",\"settingsRow\":" + Text(design::kSettingsRowCaption) +
           ",\"maxLength\":" + std::to_string(design::kMaxCellCharacters) +
           ",\"criticalMark\":" + Text(design::kCriticalMark) +
           ",\"constants\":" + Array(design::ModelConstants(), constant) + ",\"texts\":" + texts + "}}";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_design OUTPUT\n");
        return 2;
    }
    std::string results = "[";
    for (const duct::TResultField field : duct::kResultFields)
        results += (results.size() > 1 ? "," : "") + Text(design::ResultControl(field));
    const std::string json =
        "{\"language\":" + Text(design::kProgramLanguage) +
        ",\"designDpi\":" + std::to_string(design::kDesignDpi) +
        ",\"fontPixels\":" + std::to_string(design::kDesignFontPixels) +
        ",\"helpTextColour\":" + Colour(design::kHelpTextColour) +
        ",\"errorKindCaption\":" + Text(design::kErrorKindCaption) +
        ",\"okCaption\":" + Text(design::kOkButtonCaption) + ",\"markLabel\":" + Text(design::kMarkLabel) +
        ",\"resultControls\":" + results + "]" + ",\"requestEntries\":" +
        Array(design::kRequestEntries,
              [](const design::TRequestEntry& e) {
                  return "{\"control\":" + Text(e.control) + ",\"field\":\"" + FieldName(e.field) + "\"}";
              }) +
        ",\"windows\":" + Array(design::Windows(), [](const design::TWindowDesign* w) { return Window(*w); }) +
        ",\"helpTitleLine\":" + std::to_string(design::kHelpTitleLine) +
        ",\"iconGrid\":" + std::to_string(design::kIconGrid) +
        ",\"icon\":" + Array(design::WindowIconShapes(), Shape) + ",\"schedule\":" + Schedule() + "}\n";
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(json.data(), 1, json.size(), out) != json.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "page_design: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
