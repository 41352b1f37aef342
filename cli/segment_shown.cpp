/*
 * Runs one segment's calculation with a full stop as the separator, asks the window design what
 * the main window would show for that outcome, and turns that into console text. A message box
 * becomes one "caption: text" line, and nothing else is filled. Otherwise each shown text is
 * placed at the top of a label: the control's own if the control is a label, else the label whose
 * buddy it is. The lines are then sorted top to bottom, so the output follows the window's layout.
 */
#include "cli/segment_shown.h"

#include "design/shown.h"
#include "design/window_design.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace cli {

namespace {

namespace design = duct::design;

constexpr char kDecimalSeparator = '.';  // as the schedule's files, whatever the locale

// The label that names `control` in the main window: its buddy.
const design::TControl* LabelOf(std::string_view control)
{
    for (const design::TControl& label : design::MainWindow().controls)
        if (label.kind == design::TControlKind::Label && label.buddy == control)
            return &label;
    return nullptr;
}

struct TLine {
    int top;  // the label's, in the window
    std::string text;
};

}  // namespace

TSegmentShown ShowSegment(const duct::TCalcRequest& request, std::string_view applicationTitle)
{
    const duct::TCalcOutcome outcome = duct::RunCalculation(request, kDecimalSeparator);
    TSegmentShown segment;
    segment.computed = std::holds_alternative<duct::TResultTexts>(outcome);
    const design::TShown shown = design::ShownFor(outcome, applicationTitle);
    if (const auto* message = std::get_if<design::TShownMessage>(&shown)) {
        segment.message = message->caption + ": " + message->text;
        return segment;
    }

    std::vector<TLine> lines;
    for (const design::TControlText& text : std::get<design::TShownTexts>(shown).texts) {
        const design::TControl* control = design::FindControl(design::MainWindow(), text.control);
        if (control->kind == design::TControlKind::Label) {
            // A label's own caption given back changes nothing seen; another is the mark.
            if (text.text != control->caption)
                lines.push_back({control->place.top, text.text});
        } else if (const design::TControl* label = LabelOf(control->name)) {
            // A field's text may be padded with blanks on the left. When it is all blanks or
            // empty, find_first_not_of gives npos, and min clamps that to the size, so substr
            // yields "". That is how "方管边长(mm)\t" comes out for a round duct.
            const std::size_t digits = std::min(text.text.find_first_not_of(' '), text.text.size());
            lines.push_back({label->place.top, std::string(label->caption) + '\t' + text.text.substr(digits)});
        }
    }
    // stable_sort keeps texts that share a top in the order the design gave them.
    std::stable_sort(lines.begin(), lines.end(), [](const TLine& a, const TLine& b) { return a.top < b.top; });
    for (const TLine& line : lines)
        segment.results += line.text + '\n';
    return segment;
}

}  // namespace cli
