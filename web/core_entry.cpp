// What the page's script calls: the calculate command over the window's
// texts, and what the window shows for its outcome by the description's
// rule (shown.h), as JSON (outcome_json.h); the application title by the
// description's rule (application_title.h). Texts come with their byte
// lengths, so that any character a user pastes, NUL included, arrives whole.

#include "design/application_title.h"
#include "calc/number_text.h"
#include "web/outcome_json.h"
#include "design/shown.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace {

std::string lastShown;  // what duct_run returned, alive until its next call
std::string lastTitle;  // what duct_application_title returned, likewise

}  // namespace

extern "C" {

// Whether the browser's decimal separator is one the number texts can use.
int duct_usable_separator(int c) { return duct::IsUsableDecimalSeparator(static_cast<char>(c)) ? 1 : 0; }

// The application title from the UTF-8 file name it is formed from, as a
// NUL-terminated JSON string ("Ductcalc"), so that a NUL in it arrives too;
// owned by this module until the next call.
const char* duct_application_title(const char* fileName, std::size_t fileNameLength)
{
    lastTitle = duct::web::JsonString(duct::design::ApplicationTitle(std::string_view(fileName, fileNameLength)));
    return lastTitle.c_str();
}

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
