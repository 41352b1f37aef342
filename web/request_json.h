#pragma once

// What the page asks its core for a calculation, as one JSON object: the
// main window's entries by control name (the description's TEntries), the
// decimal separator and the error box's caption,
//   {"entries":{"RadioButton_yuan":true,"ComboBox_D":"500","Edit_InG":"5000",
//               "CheckBox_L":false,"Edit_InL":""},
//    "decimalSeparator":".","title":"Ductcalc"}
// as the page's script writes it (JSON.stringify) and the cross-check's
// reference program reads it too. A text is any UTF-8, its escapes decoded:
// "\u0000" is a NUL, a pair of surrogates one character, and a surrogate
// without its partner U+FFFD, as a browser encodes it.

#include "design/window_design.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace duct::web {

struct TPageRequest {
    design::TEntries entries;
    char decimalSeparator = '.';
    std::string title;
};

// Why a text is no request, and the byte offset where that shows.
struct TRequestJsonError {
    std::size_t offset;
    std::string_view message;  // "expected ':'"
};

// Reads one request. Fails on anything else: text that is not JSON or
// continues after the object; an object without exactly the three keys
// above, each once; an entry named twice, or neither a string nor true or
// false; a decimal separator that is not one byte.
//   {"entries":{},"decimalSeparator":",","title":""} -> no entries, ','
//   {"entries":{"Edit_InG":5000},...}                -> error at the 5
std::variant<TPageRequest, TRequestJsonError> ReadPageRequest(std::string_view json);

}  // namespace duct::web
