// The method and the coefficients are those of fdlibm's log10 (as in
// FreeBSD's and musl's libm), which carries this notice:
//
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunSoft, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is
//   freely granted, provided that this notice is preserved.
//
// x = 2^k * (1 + f) with 1 + f in [sqrt(2)/2, sqrt(2)); log(1 + f) from a
// polynomial in s = f / (2 + f); then log10(x) = k * log10(2) + log(1 + f) /
// ln(10), with both constants split into a high and a low part so that the
// sum keeps its last bit.

#include "calc/portable_log10.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace duct {

namespace {

constexpr double kInvLn10Hi = 4.34294481878168880939e-01;   // 0x3fdbcb7b15200000
constexpr double kInvLn10Lo = 2.50829467116452752298e-11;   // 0x3dbb9438ca9aadd5
constexpr double kLog10Of2Hi = 3.01029995663611771306e-01;  // 0x3fd34413509f6000
constexpr double kLog10Of2Lo = 3.69423907715893078616e-13;  // 0x3d59fef311f12b36
constexpr double kLg1 = 6.666666666666735130e-01;           // 0x3fe5555555555593
constexpr double kLg2 = 3.999999999940941908e-01;           // 0x3fd999999997fa04
constexpr double kLg3 = 2.857142874366239149e-01;           // 0x3fd2492494229359
constexpr double kLg4 = 2.222219843214978396e-01;           // 0x3fcc71c51d8e78af
constexpr double kLg5 = 1.818357216161805012e-01;           // 0x3fc7466496cb03de
constexpr double kLg6 = 1.531383769920937332e-01;           // 0x3fc39a09d078c69f
constexpr double kLg7 = 1.479819860511658591e-01;           // 0x3fc2f112df3e5244
constexpr double kTwoTo54 = 18014398509481984.0;            // scales a subnormal up
constexpr int kSubnormalShift = 54;

constexpr std::uint32_t kSmallestNormalHigh = 0x00100000;   // high word of 2^-1022
constexpr std::uint32_t kInfinityHigh = 0x7ff00000;
constexpr std::uint32_t kOneHigh = 0x3ff00000;
constexpr std::uint32_t kSqrtHalfHigh = 0x3fe6a09e;         // high word of sqrt(2)/2
constexpr std::uint32_t kMantissaHighMask = 0x000fffff;
constexpr int kExponentBias = 0x3ff;
constexpr int kHighWordShift = 32;
constexpr int kExponentShift = 20;
constexpr std::uint64_t kLowWordMask = 0xffffffff;

std::uint32_t HighWord(std::uint64_t bits) { return static_cast<std::uint32_t>(bits >> kHighWordShift); }

// The representation of a double and back (std::bit_cast, which not every
// standard library the core is built with has yet).
std::uint64_t Bits(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits)
{
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

}  // namespace

double PortableLog10(double x)
{
    std::uint64_t bits = Bits(x);
    std::uint32_t high = HighWord(bits);
    int k = 0;
    if (high < kSmallestNormalHigh || (high >> 31) != 0) {
        if ((bits << 1) == 0)
            return -std::numeric_limits<double>::infinity();
        if ((high >> 31) != 0)
            return std::numeric_limits<double>::quiet_NaN();
        k -= kSubnormalShift;
        x *= kTwoTo54;
        bits = Bits(x);
        high = HighWord(bits);
    } else if (high >= kInfinityHigh) {
        return x;
    } else if (high == kOneHigh && (bits & kLowWordMask) == 0) {
        return 0.0;
    }

    // Reduce x into [sqrt(2)/2, sqrt(2)).
    high += kOneHigh - kSqrtHalfHigh;
    k += static_cast<int>(high >> kExponentShift) - kExponentBias;
    high = (high & kMantissaHighMask) + kSqrtHalfHigh;
    bits = static_cast<std::uint64_t>(high) << kHighWordShift | (bits & kLowWordMask);
    x = FromBits(bits);

    const double f = x - 1.0;
    const double hfsq = 0.5 * f * f;
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (kLg2 + w * (kLg4 + w * kLg6));
    const double t2 = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
    const double r = t2 + t1;

    // hi + lo = f - hfsq + s * (hfsq + r), about log(1 + f), with hi's low
    // word cleared so that its products below are exact.
    const double hi = FromBits(Bits(f - hfsq) & ~kLowWordMask);
    const double lo = f - hi - hfsq + s * (hfsq + r);

    const double dk = k;
    const double y = dk * kLog10Of2Hi;
    double valHi = hi * kInvLn10Hi;
    double valLo = dk * kLog10Of2Lo + (lo + hi) * kInvLn10Lo + lo * kInvLn10Hi;
    const double sum = y + valHi;
    valLo += (y - sum) + valHi;
    valHi = sum;
    return valLo + valHi;
}

}  // namespace duct
