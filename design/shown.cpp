/*
 * Turns a calculation's outcome into what the main window shows. ResultControl maps each result
 * field to the edit that displays it, ErrorBoxText adds a closing period, and ShownFor visits the
 * outcome's variant: results and a no-convergence stop become control texts, and other stops and
 * failures become a stop-icon message box.
 */
#include "design/shown.h"

namespace duct::design {

std::string_view ResultControl(TResultField field)
{
    switch (field) {
    case TResultField::Velocity: return "Edit_V";
    case TResultField::Flow: return "Edit_G";
    case TResultField::SpecificPa: return "Edit_Z1";
    case TResultField::SpecificMmWater: return "Edit_Z2";
    case TResultField::TotalPa: return "Edit_ZZ1";
    case TResultField::TotalMmWater: return "Edit_ZZ2";
    case TResultField::Diameter: return "Edit_D";
    case TResultField::SideLength: return "Edit_L";
    case TResultField::SideWidth: return "Edit_W";
    // Count closes the switch, so every real field has its own case; Count falls through to an
    // empty control name.
    case TResultField::Count: break;  // not a field
    }
    return {};
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Comparing the last byte works for UTF-8, since a multi-byte character's last byte is 0x80 or
    // more, above '.'; the unsigned cast keeps those bytes from reading as negative, which would
    // skip the period after Chinese text.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

TShown ShownFor(const TCalcOutcome& outcome, std::string_view applicationTitle)
{
    // A local visitor with one overload for each alternative of TCalcOutcome; it holds the
    // caller's title for the failure branch.
    struct {
        std::string_view title;

        TShown operator()(const TResultTexts& results) const
        {
            TShownTexts shown;
            for (const TResultField field : kResultFields)
                shown.texts.push_back({ResultControl(field), results[field]});
            // Writing Label9's own caption last clears a no-convergence mark left by an earlier
            // calculation.
            shown.texts.push_back({kMarkLabel, std::string(kMarkLabelCaption)});
            return shown;
        }

        TShown operator()(const TStop& stop) const
        {
            // No convergence replaces the mark label's text with the stop's message instead of
            // opening a dialog; every other stop gets the English error-kind caption over its
            // Chinese message.
            if (stop.kind == TStopKind::NoConvergence)
                return TShownTexts{{{kMarkLabel, stop.message}}};
            return TShownMessage{std::string(kErrorKindCaption), stop.message, kRuntimeLanguage, kProgramLanguage};
        }

        TShown operator()(const TCalcError& error) const
        {
            return TShownMessage{std::string(title), ErrorBoxText(error.message), {}, kRuntimeLanguage};
        }
    } shown{applicationTitle};
    return std::visit(shown, outcome);
}

}  // namespace duct::design
