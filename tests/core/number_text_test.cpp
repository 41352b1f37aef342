#include "calc/number_text.h"
#include "tests/core/test_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace duct {
namespace {

using test::Field;
using test::kSeparators;
using test::WithSeparator;

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// --- FormatResult -----------------------------------------------------------

struct FormatCase {
    double value;
    const char* text;  // written with '.'
};

const FormatCase kFormatCases[] = {
    {7.014413, "                  7.01"},
    {1000.0, "               1000.00"},
    {0.0, "                  0.00"},
    {-0.0, "                 -0.00"},
    {0.125, "                  0.13"},    // an exact half goes away from zero
    {-0.125, "                 -0.13"},
    {2.675, "                  2.67"},    // stored as 2.67499999999999982
    {-0.001, "                 -0.00"},   // rounds to zero, keeps its sign
    {0.004999999999999999, "                  0.01"},  // 0.00500000000000000 first
    {9.995, "                  9.99"},    // stored 9.99499999999999922
    {99.995, "                100.00"},   // stored 99.9950000000000045: carry through nines
    {999999.995, "             999999.99"},
    {15.995, "                 15.99"},   // leading pair 15: 19 digits, stored 15.99499999...
    {1.7e18, "1700000000000000000.00"},   // exactly kResultWidth characters
    {1.2345678901234568e20, "123456789012345684000.00"},  // 19 digits, then zeros; not padded
    {1.2345e25, "12344999999999999700000000.0"},          // cut to kResultMaxLength: one decimal left
    {1.2345e26, "123449999999999992700000000."},          // both decimals cut
    // Either side of 10^28, and of -10^27: the last values whose integer
    // digits all fit in kResultMaxLength characters, and the first that take the exponent
    // form instead.
    {1e28, "9999999999999999580000000000"},  // the double just below 10^28: no point
    {1.0000000000000001e28, " 1.0000000000000E+0028"},
    {-9.9999999999999988e26, "-999999999999999876000000000"},
    {-1e27, "-1.0000000000000E+0027"},
    {1e36, " 1.0000000000000E+0036"},
    {1e40, " 1.0000000000000E+0040"},
    {1.3292279957849159e36, " 1.3292279957849E+0036"},  // 2^120
    {-1.7976931348623157e308, "-1.7976931348623E+0308"},
    {9.99999999999996e40, " 1.0000000000000E+0041"},    // the carry moves the exponent
    {std::numeric_limits<double>::infinity(), "                   INF"},
    {std::numeric_limits<double>::quiet_NaN(), "                   NAN"},
};

TEST(FormatResult, RendersWithEitherSeparator)
{
    for (char sep : kSeparators) {
        for (const FormatCase& c : kFormatCases) {
            SCOPED_TRACE(testing::Message() << c.value << " with '" << sep << "'");
            const std::string text = FormatResult(c.value, sep);
            EXPECT_EQ(text, WithSeparator(c.text, sep));
            EXPECT_LE(text.size(), 28u);
            EXPECT_GE(text.size(), 22u);
            // The table's cell: the same text without the blanks before it.
            EXPECT_EQ(FormatResultUnpadded(c.value, sep), text.substr(text.find_first_not_of(' ')));
        }
    }
}

// --- ParseNumber ------------------------------------------------------------

struct ParseCase {
    const char* text;  // written with '.' for the separator
    double value;
};

const ParseCase kParseCases[] = {
    {"12.5", 12.5},
    {"  12.5  ", 12.5},
    {"1e3", 1000.0},
    {"1E+3", 1000.0},
    {"+.5", 0.5},
    {"5.", 5.0},
    {"5e", 5.0},
    {"5e-", 5.0},
    {".", 0.0},
    {".e5", 0.0},
    {"-.", -0.0},
    {"-0", -0.0},
    {"-12.5e-1", -1.25},
    {"007", 7.0},
    {"0.1", 0.1},
    {"2.675", 2.675},
    {"0e999", 0.0},            // exponent 999 read in full: below 500 before its last digit
    {"1e0000000000003", 1000.0},
    {"1e-400", 0.0},           // underflow is not an error
    {"4.9406564584124654e-324", 4.9406564584124654e-324},
    {"1.7976931348623157e308", 1.7976931348623157e308},
    {"0.000000000000000000000000000001e30", 1.0},
    {"123456789012345678901234567890", 1.2345678901234568e29},
};

TEST(ParseNumber, ReadsWithEitherSeparator)
{
    for (char sep : kSeparators) {
        for (const ParseCase& c : kParseCases) {
            const std::string text = WithSeparator(c.text, sep);
            SCOPED_TRACE("'" + text + "'");
            TFaultTracker faults;
            const double value = ParseNumber(text, sep, faults);
            EXPECT_FALSE(faults.failed()) << faults.error()->message;
            EXPECT_TRUE(SameDouble(value, c.value)) << value;
        }
    }
}

const char* const kInvalidTexts[] = {
    "", " ", "abc", "-", "+", "e5", "+e5", "1.2.3", "1 2", "12a", "--1", "+-1", "1e+-3",
    "\t1", "1\t", "１２", "1e5000", "1e-5000", "0e5000",
    "1e400",                    // beyond the double range
    "1.7976931348623159e308",   // rounds beyond the largest double
    "1,000.5",                  // thousands separator
};

// Each text as written with '.', and as typed with ','.
TEST(ParseNumber, RejectsWithTheWholeText)
{
    struct Rejected {
        std::string text;
        char sep;
    };
    std::vector<Rejected> rejected = {{"12,5", '.'}, {"12.5", ','}};  // the other separator
    for (char sep : kSeparators) {
        for (const char* written : kInvalidTexts)
            rejected.push_back({WithSeparator(written, sep), sep});
    }
    for (const Rejected& r : rejected) {
        SCOPED_TRACE("'" + r.text + "' with '" + r.sep + "'");
        TFaultTracker faults;
        EXPECT_EQ(ParseNumber(r.text, r.sep, faults), 0.0);
        if (!faults.failed()) {
            ADD_FAILURE() << "accepted";
            continue;
        }
        EXPECT_EQ(faults.error()->kind, TErrorKind::EConvertError);
        EXPECT_EQ(faults.error()->message, "'" + r.text + "' is not a valid floating point value");
    }
}


// A pasted direction control must not turn the message round: what the text
// leaves open is closed after it, innermost first; a text that closes its
// own, or has none, is named as it is.
TEST(ParseNumber, ClosesTheDirectionControlsTheTextLeavesOpen)
{
    const std::string LRE = "\xE2\x80\xAA", RLO = "\xE2\x80\xAE", PDF = "\xE2\x80\xAC";
    const std::string RLI = "\xE2\x81\xA7", FSI = "\xE2\x81\xA8", PDI = "\xE2\x81\xA9";
    struct Row {
        std::string text, named;
    };
    const Row rows[] = {
        {RLO + "1000", RLO + "1000" + PDF},
        {"1" + RLO + "2" + FSI + "3", "1" + RLO + "2" + FSI + "3" + PDI + PDF},
        {RLO + "1" + PDF, RLO + "1" + PDF},                 // closed by the text itself
        {RLI + LRE + "1" + PDI, RLI + LRE + "1" + PDI},     // the PDI closes the embedding too
        {FSI + "1" + PDF, FSI + "1" + PDF + PDI},           // a PDF cannot close an isolate
        {PDF + PDI + "x", PDF + PDI + "x"},                 // nothing to close: as it is
        {"abc", "abc"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        TFaultTracker faults;
        ParseNumber(r.text, '.', faults);
        ASSERT_TRUE(faults.failed());
        EXPECT_EQ(faults.error()->message, "'" + r.named + "' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace duct

namespace duct {
namespace {

TEST(IsUsableDecimalSeparator, OnlyCharactersTheGrammarDoesNotUse)
{
    for (char c : {'.', ',', '/', '\''})
        EXPECT_TRUE(IsUsableDecimalSeparator(c)) << c;
    for (char c : {'0', '9', ' ', '\t', '+', '-', 'e', 'E', '\0', '\x7f', '\xc2'})
        EXPECT_FALSE(IsUsableDecimalSeparator(c)) << int(c);
}

}  // namespace
}  // namespace duct
