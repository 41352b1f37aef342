// FormatResult keeps to what number_text.h promises of its text: at most
// kResultMaxLength characters, padded to kResultWidth, a minus sign exactly for a negative sign, and a
// text that reads back, by ParseNumber, within the rounding the header
// documents (derived below).
// Input: 8 bytes of a double, then one byte choosing the separator.

#include "tests/fuzz/fuzz_check.h"
#include "calc/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Half a unit of the last digit of the header's first rounding: the 17th
// decimal below 10; else the 18th significant digit, or the 19th when the
// leading pair is 10..15.
double HalfUnitOfDigitString(double ax)
{
    if (ax < 10.0)
        return 0.5e-17;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::floor(ax), std::chars_format::fixed, 0);
    const int integerDigits = static_cast<int>(r.ptr - buf);
    const int leadingPair = (buf[0] - '0') * 10 + (buf[1] - '0');
    const int significant = leadingPair < 16 ? 19 : 18;
    return 0.5 * std::pow(10.0, integerDigits - significant);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double x = 0.0;
    std::memcpy(&x, data, sizeof x);
    const char sep = (size > sizeof x && (data[sizeof x] & 1)) ? ',' : '.';

    const std::string text = duct::FormatResult(x, sep);
    Check(text.size() <= duct::kResultMaxLength, "at most kResultMaxLength characters (header: cut)");
    Check(text.size() >= duct::kResultWidth, "at least kResultWidth characters (header: padded)");
    Check(duct::FormatResultUnpadded(x, sep) == text.substr(text.find_first_not_of(' ')),
          "the unpadded text is the same without the blanks before it");
    if (!std::isfinite(x))
        return 0;

    const std::size_t first = text.find_first_not_of(' ');
    Check(first != std::string::npos, "not blank");
    Check((text[first] == '-') == static_cast<bool>(std::signbit(x)),
          "a minus sign exactly for a negative sign (header: -0.001 -> -0.00)");
    duct::TFaultTracker faults;
    const double back = duct::ParseNumber(text, sep, faults);
    Check(!faults.failed(), "reads back (ParseNumber's grammar takes every rendering)");

    // The header's two roundings: the digit string (half to even at its last
    // digit, off by at most h) and then one of
    //   fixed form: at the second decimal, 5 or more away: at most 0.005;
    //   cut to kResultMaxLength: one or both decimals dropped: less than a unit more;
    //   exponent form: at 14 significant digits: half a unit of the 14th.
    // Reading the text back and subtracting in doubles add at most an ulp of
    // x each (the text's value lies within a binade of x).
    const double ax = std::fabs(x);
    const double h = HalfUnitOfDigitString(ax);
    const double slack = 2.0 * (std::nextafter(ax, INFINITY) - ax);
    const double error = std::fabs(back - x);
    const std::size_t e = text.find('E');
    if (e != std::string::npos) {
        const int exponent = std::stoi(text.substr(e + 1));
        Check(error <= 0.5 * std::pow(10.0, exponent - 13) + h + slack,
              "exponent form within half a unit of the 14th digit");
    } else if (text.size() == duct::kResultWidth || text.find(sep) == text.size() - 3) {
        Check(text.find(sep) == text.size() - 3, "two decimals when not cut");
        Check(error <= 0.005 + h + slack, "within half a unit of the second decimal, after the digit string");
    } else {
        Check(text.size() == duct::kResultMaxLength, "only a rendering of kResultMaxLength characters loses decimals");
        Check(error <= 0.005 + 1.0 + h + slack, "cut: decimals dropped, integer digits kept");
    }
    if (ax < 1e15)
        Check(text.size() == duct::kResultWidth && text.find(sep) == duct::kResultWidth - 3,
              "kResultWidth characters with two decimals below 1e15");
    return 0;
}
