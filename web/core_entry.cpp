// What the page's script calls: the calculate command over the window's
// texts, and what the window shows for its outcome by the description's
// rule (shown.h), as JSON (outcome_json.h). Texts come with their byte
// lengths, so that any character a user pastes, NUL included, arrives whole.

#include "number_text.h"
#include "outcome_json.h"
#include "shown.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace {

std::string lastShown;  // what duct_run returned, alive until its next call

}  // namespace

extern "C" {

// Whether the browser's decimal separator is one the number texts can use.
int duct_usable_separator(int c) { return duct::IsUsableDecimalSeparator(static_cast<char>(c)) ? 1 : 0; }

// What "计算" shows for the window's entries, with `title` the error box's
// caption, as a NUL-terminated UTF-8 JSON text owned by this module until
// the next call.
const char* duct_run(int round, const char* diameter, std::size_t diameterLength, const char* sideLength,
                     std::size_t sideLengthLength, const char* sideWidth, std::size_t sideWidthLength,
                     const char* flow, std::size_t flowLength, int segmentOn, const char* segment,
                     std::size_t segmentLength, int decimalSeparator, const char* title, std::size_t titleLength)
{
    duct::TCalcRequest request;
    request.shape = round ? duct::TDuctShape::Round : duct::TDuctShape::Rectangular;
    request.diameterText = std::string_view(diameter, diameterLength);
    request.sideLengthText = std::string_view(sideLength, sideLengthLength);
    request.sideWidthText = std::string_view(sideWidth, sideWidthLength);
    request.flowText = std::string_view(flow, flowLength);
    request.segmentOn = segmentOn != 0;
    request.segmentText = std::string_view(segment, segmentLength);
    const duct::TCalcOutcome outcome = duct::RunCalculation(request, static_cast<char>(decimalSeparator));
    lastShown = duct::web::ShownJson(duct::design::ShownFor(outcome, std::string_view(title, titleLength)));
    return lastShown.c_str();
}

}  // extern "C"
