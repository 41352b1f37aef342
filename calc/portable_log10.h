#pragma once

// The common logarithm the friction model uses, computed by the core itself
// from IEEE double additions, multiplications and divisions only, so that it
// gives the same bits on every platform. The C libraries' log10 differ in the
// last bit for some arguments (glibc's and musl's do), and the friction
// factor and the totals multiply such a bit into a visible last decimal.

namespace duct {

// log10(x), within one unit in the last place: exact for powers of ten
// representable (1 -> 0, 1000 -> 3, 0.001 -> -3 within that unit), and
// -inf for 0, NaN for a negative x or NaN, +inf for +inf.
//   PortableLog10(2.0) -> 0.30102999566398120
double PortableLog10(double x);

}  // namespace duct
