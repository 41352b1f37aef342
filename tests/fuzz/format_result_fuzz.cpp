// FormatResult never gives more than 28 characters, pads to 22, and its text
// reads back, by ParseNumber, as the value it renders: within half a unit of
// the second decimal (plus the rounding of x itself) below 1e15, and to its
// significant digits above.
// Input: 8 bytes of a double, then one byte choosing the separator.

#include "fuzz_check.h"
#include "number_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double x = 0.0;
    std::memcpy(&x, data, sizeof x);
    const char sep = (size > sizeof x && (data[sizeof x] & 1)) ? ',' : '.';

    const std::string text = duct::FormatResult(x, sep);
    Check(text.size() <= 28, "at most 28 characters");
    Check(text.size() >= 22, "padded to 22 characters");
    if (!std::isfinite(x))
        return 0;

    const std::size_t first = text.find_first_not_of(' ');
    Check(first != std::string::npos, "not blank");
    Check((text[first] == '-') == static_cast<bool>(std::signbit(x)), "a minus sign exactly for a negative sign");
    const duct::TNumberResult back = duct::ParseNumber(text, sep);
    Check(back.ok(), "reads back");
    const double ax = std::fabs(x);
    const double error = std::fabs(back.value - x);
    if (ax < 1e15) {
        Check(text.size() == 22, "22 characters below 1e15");
        Check(text.find(sep) == text.size() - 3, "two decimals");
        const double ulp = std::nextafter(ax, INFINITY) - ax;
        Check(error <= 0.005 + ulp, "within half a unit of the second decimal");
    } else {
        Check(error <= ax * 1e-13 + 0.01, "to its significant digits");
    }
    return 0;
}
