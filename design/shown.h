#pragma once

// What the main window shows for a calculation's outcome, and the texts of
// its dialogs: the one rule that every edition applies, so that none of
// them decides it.

#include "calc/calculation.h"
#include "design/window_design.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::design {

// The stop-icon message boxes: the error-kind dialog's caption, and the
// one button of both.
inline constexpr std::string_view kErrorKindCaption = "Error";
inline constexpr std::string_view kOkButtonCaption = "OK";

// The control that shows each result field.
std::string_view ResultControl(TResultField field);

// A control's new text: an edit's text or a label's caption.
struct TControlText {
    std::string_view control;
    std::string text;
    bool operator==(const TControlText&) const = default;
};

// New texts for controls, written in this order; nothing else changes.
struct TShownTexts {
    std::vector<TControlText> texts;
    bool operator==(const TShownTexts&) const = default;
};

// The languages of the dialogs' texts, as BCP 47 tags, for a reader that
// speaks each text in its own: the program's texts are Chinese; the
// runtime's messages and the error-kind caption are English.
inline constexpr std::string_view kProgramLanguage = "zh-CN";
inline constexpr std::string_view kRuntimeLanguage = "en";

// A modal stop-icon message box over the window, with "OK"; nothing else
// changes. A language is empty where it is not known (the application
// title is a file's name).
struct TShownMessage {
    std::string caption;
    std::string text;
    std::string_view captionLanguage{};
    std::string_view textLanguage{};
    bool operator==(const TShownMessage&) const = default;
};

using TShown = std::variant<TShownTexts, TShownMessage>;

// The text the application's error box shows: the message with "." appended
// when its last character sorts after "." (a UTF-8 text's last byte does as
// its last character does): "Floating point overflow" -> "Floating point
// overflow."; "" and "Done." stay as they are; "a," too.
std::string ErrorBoxText(std::string_view message);

// What the main window shows for `outcome`; `applicationTitle` is the error
// box's caption.
//   results           -> the nine result controls' texts in writing order,
//                        then Label9's own caption (a good result clears an
//                        earlier mark)
//   NoConvergence     -> Label9 reads the stop's message, "出界"
//   MissingFlow,
//   MissingSegmentLength -> message box "Error" (English) with the stop's
//                        message (Chinese)
//   a failure         -> message box applicationTitle with ErrorBoxText of
//                        its message (English)
TShown ShownFor(const TCalcOutcome& outcome, std::string_view applicationTitle);

}  // namespace duct::design
