// The core's own log10 gives the same bits natively and in WebAssembly: the
// page's results then agree with the desktop's to the last digit. The cases
// where glibc's log10 is one unit off are those the cross-check first met.
#include "calc/portable_log10.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace duct {
namespace {

struct Log10Case {
    double x;
    double log10;
};

const Log10Case kLog10Cases[] = {
    {1.0, 0.0},
    {10.0, 1.0},
    {1000.0, 3.0},
    {2.0, 0x1.34413509f79ffp-2},
    {0x1.fad4dc52cb2fap+0, 0x1.2fbe1a53241c1p-2},   // glibc: ...41cp-2
    {0x1.d251a40a022bap-7, -0x1.d8c5b75325c1bp+0},  // glibc: ...c1cp+0
    {0x1.1b7769de94be5p-12, -0x1.c8b77164bcc47p+1}, // glibc: ...c46p+1
    {0x1p-1074, -0x1.434e6420f4374p+8},             // the least subnormal
    {0x1.fffffffffffffp+1023, 0x1.34413509f79ffp+8},
};

TEST(PortableLog10, SameBitsEverywhere)
{
    for (const Log10Case& c : kLog10Cases)
        EXPECT_EQ(PortableLog10(c.x), c.log10) << std::hexfloat << c.x;
}

TEST(PortableLog10, ZeroNegativeAndNonFinite)
{
    EXPECT_EQ(PortableLog10(0.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(PortableLog10(-0.0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(PortableLog10(-1.0)));
    EXPECT_TRUE(std::isnan(PortableLog10(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(PortableLog10(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace duct
