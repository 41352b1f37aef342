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
#include "schedule/schedule.h"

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

// A schedule as the page holds its texts, and the decimal separator it is
// computed with, for the cross-check's reference program: the settings in
// the description's order (design::ScheduleSettings()), then each row's
// entries in TEntry's order,
//   {"settings":["","10"],"rows":[["A1","","圆形","500",...kEntryCount texts],...],
//    "decimalSeparator":","}
// Its texts are read as a request's. Fails as ReadPageRequest does, and on
// a setting or a row of another count of texts.
//   {"settings":["",""],"rows":[],"decimalSeparator":"."}  -> no rows, '.'
//   {"settings":[""],...}                                   -> error at the ]
struct TPageSchedule {
    schedule::TSchedule schedule;
    char decimalSeparator = '.';
};
std::variant<TPageSchedule, TRequestJsonError> ReadPageSchedule(std::string_view json);

}  // namespace duct::web
