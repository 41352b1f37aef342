#pragma once

// A calculation's outcome, and what the main window shows for it, as the
// page's script and its tests read them: JSON objects, the same from the
// page's WebAssembly and from the native reference program that the page is
// checked against.

#include "calc/calculation.h"
#include "design/schedule_design.h"
#include "design/shown.h"

#include <string>
#include <string_view>

namespace duct::web {

// One of, with the texts in UTF-8 as the core gave them:
//   {"results":["  ...  7.10","  ... 5000.00", ... nine texts in writing order]}
//   {"stop":"MissingFlow","message":"请输入风量！"}      (or MissingSegmentLength, NoConvergence)
//   {"error":"EConvertError","message":"'abc' is not a valid floating point value"}
// Quotes, backslashes and control characters in a text are escaped; every
// other byte is copied, so a request's UTF-8 comes back as it went in.
std::string OutcomeJson(const TCalcOutcome& outcome);

// What the window shows (shown.h), one of:
//   {"texts":[["Edit_V","  ...  7.10"], ... ,["Label9","方管边宽(mm)"]]}
//   {"message":{"caption":"Error","text":"请输入风量！","captionLanguage":"en","textLanguage":"zh-CN"}}
std::string ShownJson(const design::TShown& shown);

// What one row of the schedule shows (schedule_design.h):
//   {"cells":[...kScheduleResultCount texts],"failed":false,"chosen":false,"critical":true,"flagged":false}
std::string ShownRowJson(const design::TScheduleRowShown& shown);

// A JSON string of a UTF-8 text, escaped as above: "a\"b".
std::string JsonString(std::string_view text);

// [first, second, ...]: each item's JSON, json(item), in order.
template <class Items, class Json>
std::string Array(const Items& items, Json json)
{
    std::string out = "[";
    for (const auto& item : items) {
        if (out.size() > 1)
            out += ',';
        out += json(item);
    }
    return out + ']';
}

}  // namespace duct::web
