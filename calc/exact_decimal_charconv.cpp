#include "calc/exact_decimal.h"

#include <charconv>
#include <system_error>

namespace duct::exact_decimal {

namespace {

// Room for the fixed rendering of the largest double (309 integer digits)
// with the most decimals asked for.
constexpr std::size_t kBufferSize = 309 + 1 + 400 + 16;

std::string Render(double x, std::chars_format format, int decimals)
{
    char buf[kBufferSize];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, format, decimals);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string Fixed(double x, int decimals) { return Render(x, std::chars_format::fixed, decimals); }

std::string Scientific(double x, int decimals) { return Render(x, std::chars_format::scientific, decimals); }

std::optional<double> Nearest(std::string_view digits, long long exponent)
{
    std::string text(digits);
    text += 'e';
    text += std::to_string(exponent);
    double value = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double; from_chars says which only
        // through the magnitude: the exponent of the leading digit.
        if (exponent + static_cast<long long>(digits.size()) - 1 > 0)
            return std::nullopt;
        return 0.0;
    }
    return value;
}

}  // namespace duct::exact_decimal
