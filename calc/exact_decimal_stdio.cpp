#include "calc/exact_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The C library's conversions follow the C locale's decimal point; the core
// never changes the locale, and where this file is built (emscripten's
// musl) the point is '.' whatever the locale.

namespace duct::exact_decimal {

namespace {

// Room for the fixed rendering of the largest double (309 integer digits)
// with the most decimals asked for.
constexpr std::size_t kBufferSize = 309 + 1 + 400 + 16;

std::string Render(const char* format, double x, int decimals)
{
    char buf[kBufferSize];
    const int n = std::snprintf(buf, sizeof buf, format, decimals, x);
    return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

std::string Fixed(double x, int decimals) { return Render("%.*f", x, decimals); }

std::string Scientific(double x, int decimals) { return Render("%.*e", x, decimals); }

std::optional<double> Nearest(std::string_view digits, long long exponent)
{
    // The text strtod sees is only digits, 'e' and a signed exponent: no
    // blanks, separators or signs of the user's own.
    std::string text(digits);
    text += 'e';
    text += std::to_string(exponent);
    const double value = std::strtod(text.c_str(), nullptr);  // ERANGE says nothing Nearest needs
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

}  // namespace duct::exact_decimal
