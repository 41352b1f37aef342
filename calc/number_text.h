#pragma once

// Conversions between the texts of the main window and numbers. Both take
// the decimal separator (the user locale's, '.' or ',' in practice), one that
// IsUsableDecimalSeparator accepts.

#include "calc/errors.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace duct {

// A result field's text (FormatResult) is padded on the left with blanks to
// kResultWidth characters and cut to kResultMaxLength.
inline constexpr std::size_t kResultWidth = 22;      // characters
inline constexpr std::size_t kResultMaxLength = 28;  // characters

// Whether a character can serve as the decimal separator of the number
// texts: a printable ASCII character that is not a digit, a blank, a sign or
// the letter E. '.' and ',' -> true; '5', ' ', '-', 'e' -> false.
bool IsUsableDecimalSeparator(char c);

// Reads a number typed or picked by the user. Accepted, in order: blanks
// (spaces only); an optional + or -; digits, optionally the separator and
// more digits (at least one digit or the separator); an optional exponent,
// E or e with an optional sign and digits (no digits means 0; digits are read
// while the exponent is below 500); blanks; the end.
//
//   ParseNumber("  12.5  ", '.') -> 12.5      ParseNumber("+.5", '.') -> 0.5
//   ParseNumber("1e3", '.')      -> 1000      ParseNumber("5e", '.')  -> 5
//   ParseNumber("12,5", ',')     -> 12.5      ParseNumber("-.", '.')  -> -0.0
//   ParseNumber("1e-400", '.')   -> 0         (underflow is not an error)
//
// The value is the double nearest to the decimal number. Raises
// EConvertError into `faults`, with the message "'<text>' is not a valid
// floating point value" naming the whole text as given (with a text that
// leaves Unicode direction controls open, the controls that close them
// after it, so that the message reads as written: "\u202E1000" ->
// "'\u202E1000\u202C' is not ..."), and gives 0, for
// anything else: the empty text, a second separator, thousands separators,
// the other separator, tabs, an exponent digit read after the exponent
// reached 500 (1e5000), or a value beyond the double range (1e400).
double ParseNumber(std::string_view text, char decimalSeparator, TFaultTracker& faults);

// What closes the Unicode direction controls that `text` leaves open,
// innermost first, as the bidirectional algorithm pairs them: a PDF closes
// the last embedding or override unless an isolate opened after it; a PDI
// closes the last isolate and all opened inside it. So that a typed text
// set among others cannot turn them round:
//   "\u202E1000" -> "\u202C"   "\u2067a" -> "\u2069"   "abc" -> ""
std::string ClosingDirectionControls(std::string_view text);

// Renders a result for a result field: two decimals, a minus sign when the
// value's sign is negative (-0.001 -> "-0.00"), padded on the left with
// blanks to kResultWidth (22) characters and cut to kResultMaxLength (28).
//
//   FormatResult(7.014413, '.') -> "                  7.01"   (18 blanks)
//   FormatResult(0.125, ',')    -> "                  0,13"   (half away from 0)
//   FormatResult(2.675, '.')    -> "                  2.67"   (stored 2.67499999...)
//
// The digits are those of |x| rounded half to even at the 17th decimal
// (|x| < 10) or to 18 significant digits (19 when the leading pair is 10..15),
// then rounded at the second decimal, 5 or more away from zero:
// 0.004999999999999999 -> 0.00500000000000000 -> "0.01".
// A rendering of 29 to 31 characters loses its last decimals, then the
// point (1.2345e25 -> 26 digits, ".0"). Where the cut would lose integer
// digits (from 1e28, or 1e27 when negative), the exponent form is used: a blank or '-', 14 significant digits
// rounded half away from zero, E, sign, four exponent digits:
//   FormatResult(1e40, '.') -> " 1.0000000000000E+0040"
// Infinities and NaN, which the calculation never renders, give "INF",
// "-INF" and "NAN", padded. Never fails.
std::string FormatResult(double value, char decimalSeparator);

// FormatResult's text without the blanks before it, for a table's cell:
//   FormatResultUnpadded(7.014413, '.') -> "7.01"
//   FormatResultUnpadded(1e40, '.')     -> "1.0000000000000E+0040"
std::string FormatResultUnpadded(double value, char decimalSeparator);

}  // namespace duct
