// What the page's script calls: the calculate command over the window's
// entries, keyed by control name, and what the window shows for its outcome
// by the description's rules (window_design.h, shown.h), as JSON
// (request_json.h, outcome_json.h); the application title by the
// description's rule (application_title.h). Texts come as UTF-8 with their
// byte lengths, so that any character a user pastes, NUL included, arrives
// whole.

#include "calc/number_text.h"
#include "design/application_title.h"
#include "design/shown.h"
#include "design/window_design.h"
#include "web/outcome_json.h"
#include "web/request_json.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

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

// What "计算" shows for the page's request (request_json.h): the main
// window's entries, the decimal separator and the error box's caption, as
// UTF-8 JSON with its byte length. Returns a NUL-terminated UTF-8 JSON text
// owned by this module until the next call: what the window shows
// (outcome_json.h), or {"refused":MESSAGE,"at":BYTE_OFFSET} for a text that
// is no request.
const char* duct_run(const char* request, std::size_t requestLength)
{
    const auto read = duct::web::ReadPageRequest(std::string_view(request, requestLength));
    if (const auto* page = std::get_if<duct::web::TPageRequest>(&read)) {
        const duct::TCalcOutcome outcome =
            duct::RunCalculation(duct::design::RequestFrom(page->entries), page->decimalSeparator);
        lastShown = duct::web::ShownJson(duct::design::ShownFor(outcome, page->title));
    } else {
        const auto& refused = *std::get_if<duct::web::TRequestJsonError>(&read);
        lastShown = "{\"refused\":" + duct::web::JsonString(refused.message) + ",\"at\":" +
                    std::to_string(refused.offset) + '}';
    }
    return lastShown.c_str();
}

}  // extern "C"
