#pragma once

// Exact conversions between doubles and decimal digits, for the number texts.
// Each build takes the one implementation its standard library serves:
// exact_decimal_charconv.cpp (std::to_chars / std::from_chars) where the
// library has them for double, exact_decimal_stdio.cpp (snprintf / strtod in
// the "C" locale, as a C library that rounds correctly gives them) where it
// has not. Both give the same digits for every double.

#include <optional>
#include <string>
#include <string_view>

namespace duct::exact_decimal {

// The exact decimal value of x >= 0 rounded to `decimals` (0 to 400)
// decimals, to nearest with ties to even, with '.' as the point and no point
// when `decimals` is 0:
//   Fixed(2.675, 17) -> "2.67499999999999982"   Fixed(12345.0, 0) -> "12345"
//   Fixed(0.125, 2)  -> "0.12"                  (an exact tie, to even)
std::string Fixed(double x, int decimals);

// The same in scientific form, one digit before the point and `decimals`
// (1 to 400) after it, the exponent with its sign and at least two digits:
//   Scientific(1.2345e25, 3) -> "1.234e+25"     Scientific(5.0, 1) -> "5.0e+00"
std::string Scientific(double x, int decimals);

// The double nearest to digits x 10^exponent, where `digits` is one or more
// decimal digits, the first not 0. Underflow gives the nearest subnormal or
// 0; nothing when the value is beyond the largest double:
//   Nearest("125", -2) -> 1.25   Nearest("1", -400) -> 0   Nearest("1", 400) -> nothing
std::optional<double> Nearest(std::string_view digits, long long exponent);

}  // namespace duct::exact_decimal
