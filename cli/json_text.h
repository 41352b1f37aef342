#pragma once

// JSON strings (RFC 8259) from any text: whatever its bytes, the result is
// one valid JSON string in UTF-8.

#include <string>
#include <string_view>

namespace cli {

// Appends `text` to `out`, quoted: '"' and '\' escaped; the control
// characters as \b \f \n \r \t or \u00XX (NUL is \u0000, DEL \u007f);
// U+2028 and U+2029, which end a line in JavaScript, as \u2028 and \u2029;
// each byte that begins no well-formed UTF-8 sequence (a stray
// continuation, an overlong form, a surrogate, beyond U+10FFFF, cut short)
// as U+FFFD. Everything else as it is.
//   a"b\c    -> "a\"b\\c"        "\x01"   -> "\u0001"
//   风管     -> "风管"            "\xFF1"  -> "\ufffd1"
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace cli
