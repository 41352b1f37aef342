#pragma once

// A calculation's outcome as the page's script reads it: one JSON object,
// the same from the page's WebAssembly and from the native reference program
// that the page is checked against.

#include "calculation.h"

#include <string>

namespace duct::web {

// One of, with the texts in UTF-8 as the core gave them:
//   {"results":["  ...  7.10","  ... 5000.00", ... nine texts in writing order]}
//   {"stop":"MissingFlow","message":"请输入风量！"}      (or MissingSegmentLength, NoConvergence)
//   {"error":"EConvertError","message":"'abc' is not a valid floating point value"}
// Quotes, backslashes and control characters in a text are escaped; every
// other byte is copied, so a request's UTF-8 comes back as it went in.
std::string OutcomeJson(const TCalcOutcome& outcome);

}  // namespace duct::web
