#include "calc/calculation.h"
#include "tests/core/test_text.h"

#include <gtest/gtest.h>

namespace duct {
namespace {

using test::Field;
using test::kSeparators;
using test::WithSeparator;

TCalcRequest Round(std::string diameter, std::string flow)
{
    TCalcRequest r;
    r.shape = TDuctShape::Round;
    r.diameterText = std::move(diameter);
    r.flowText = std::move(flow);
    return r;
}

TCalcRequest Rect(std::string length, std::string width, std::string flow)
{
    TCalcRequest r;
    r.shape = TDuctShape::Rectangular;
    r.sideLengthText = std::move(length);
    r.sideWidthText = std::move(width);
    r.flowText = std::move(flow);
    return r;
}

TCalcRequest WithSegment(TCalcRequest r, std::string segment, bool on = true)
{
    r.segmentOn = on;
    r.segmentText = std::move(segment);
    return r;
}

TCalcRequest WithDiameter(TCalcRequest r, std::string diameter)
{
    r.diameterText = std::move(diameter);
    return r;
}

TCalcRequest WithSides(TCalcRequest r, std::string length, std::string width)
{
    r.sideLengthText = std::move(length);
    r.sideWidthText = std::move(width);
    return r;
}

// Texts of a request written with '.', as typed with another separator.
TCalcRequest WithSeparator(TCalcRequest r, char sep)
{
    for (std::string* t : {&r.diameterText, &r.sideLengthText, &r.sideWidthText, &r.flowText, &r.segmentText})
        *t = test::WithSeparator(*t, sep);
    return r;
}

struct ResultsCase {
    const char* name;
    TCalcRequest request;
    // In writing order: V, G, Z1, Z2, ZZ1, ZZ2, D, L, W; numbers with '.'.
    std::array<const char*, kResultFieldCount> numbers;
};

const ResultsCase kResultsCases[] = {
    {"round 500, 5000, 20 m -> 7.10 ... 21.17", WithSegment(Round("500", "5000"), "20"),
     {"7.10", "5000.00", "1.06", "0.11", "21.17", "2.16", "500.00", "", ""}},
    {"rect 200x200, 1000 -> 7.01 ... 200.00", Rect("200", "200", "1000"),
     {"7.01", "1000.00", "3.20", "0.33", "0.00", "0.00", "", "200.00", "200.00"}},
    {"rect 200x200, 1000, 10 m -> 31.98", WithSegment(Rect("200", "200", "1000"), "10"),
     {"7.01", "1000.00", "3.20", "0.33", "31.98", "3.26", "", "200.00", "200.00"}},
    {"rect 2000x1250, 50000, 100 m -> 17.19", WithSegment(Rect("2000", "1250", "50000"), "100"),
     {"5.56", "50000.00", "0.17", "0.02", "17.19", "1.75", "", "2000.00", "1250.00"}},
    {"round 100, 0.001 -> all 0.00 but the echo", Round("100", "0.001"),
     {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "100.00", "", ""}},
    {"rect with a bad diameter text -> ignored", WithDiameter(Rect("200", "200", "1000"), "abc"),
     {"7.01", "1000.00", "3.20", "0.33", "0.00", "0.00", "", "200.00", "200.00"}},
    {"round with bad side texts -> ignored", WithSides(WithSegment(Round("500", "5000"), "20"), "x", ""),
     {"7.10", "5000.00", "1.06", "0.11", "21.17", "2.16", "500.00", "", ""}},
    {"segment off, text xyz -> total 0", WithSegment(Rect("200", "200", "1000"), "xyz", false),
     {"7.01", "1000.00", "3.20", "0.33", "0.00", "0.00", "", "200.00", "200.00"}},
    {"blanks and exponents are read -> 1e3 as 1000", Rect(" 2e2 ", "200", "1e3"),
     {"7.01", "1000.00", "3.20", "0.33", "0.00", "0.00", "", "200.00", "200.00"}},
};

TEST(RunCalculation, ResultsInWritingOrder)
{
    for (char sep : kSeparators) {
        for (const ResultsCase& c : kResultsCases) {
            SCOPED_TRACE(std::string(c.name) + " with '" + sep + "'");
            const TCalcOutcome out = RunCalculation(WithSeparator(c.request, sep), sep);
            const auto* texts = std::get_if<TResultTexts>(&out);
            if (!texts) {
                ADD_FAILURE() << test::Describe(out);
                continue;
            }
            for (const TResultField field : kResultFields) {
                const std::string number = c.numbers[static_cast<std::size_t>(field)];
                EXPECT_EQ((*texts)[field], number.empty() ? "" : Field(test::WithSeparator(number, sep)))
                    << "field " << static_cast<int>(field);
            }
        }
    }
}

struct StopCase {
    const char* name;
    TCalcRequest request;
    TCalcOutcome outcome;
};

TCalcOutcome Stop(TStopKind kind, const char* message) { return TStop{kind, message}; }
TCalcOutcome Error(TErrorKind kind, const char* message) { return TCalcError{kind, message}; }

const TCalcOutcome kZeroDivide = Error(TErrorKind::EZeroDivide, "Floating point division by zero");
const TCalcOutcome kInvalidOp = Error(TErrorKind::EInvalidOp, "Invalid floating point operation");
const TCalcOutcome kOverflow = Error(TErrorKind::EOverflow, "Floating point overflow");
const TCalcOutcome kMissingFlow = Stop(TStopKind::MissingFlow, "请输入风量！");
const TCalcOutcome kMissingSegment = Stop(TStopKind::MissingSegmentLength, "请输入管段长度！");
const TCalcOutcome kNoConvergence = Stop(TStopKind::NoConvergence, "出界");

TCalcOutcome NotANumber(const char* text)
{
    return Error(TErrorKind::EConvertError, (std::string("'") + text + "' is not a valid floating point value").c_str());
}

const StopCase kStopCases[] = {
    {"flow empty -> MissingFlow", Rect("200", "200", ""), kMissingFlow},
    {"bad diameter before missing flow -> names abc", Round("abc", ""), NotANumber("abc")},
    {"empty diameter -> names nothing", Round("", "100"), NotANumber("")},
    {"length before width -> names the length", Rect("l", "w", "100"), NotANumber("l")},
    {"bad width -> names the width", Rect("200", "w", "100"), NotANumber("w")},
    {"flow of one blank -> names the blank", Rect("200", "200", " "), NotANumber(" ")},
    {"flow 12,5 on a full-stop locale", Rect("200", "200", "12,5"), NotANumber("12,5")},
    {"segment on, empty -> MissingSegmentLength", WithSegment(Rect("200", "200", "1000"), ""), kMissingSegment},
    {"segment on, bad -> names it", WithSegment(Rect("200", "200", "1000"), "xyz"), NotANumber("xyz")},
    {"round 100, 0.01 -> NoConvergence", Round("100", "0.01"), kNoConvergence},
    {"NoConvergence before MissingSegmentLength", WithSegment(Round("100", "0.01"), ""), kNoConvergence},
    {"flow 0 -> EZeroDivide", Rect("200", "200", "0"), kZeroDivide},
    {"diameter 1 mm -> EZeroDivide", Round("1", "100"), kZeroDivide},
    {"diameter 1 mm, flow 0 -> EInvalidOp", Round("1", "0"), kInvalidOp},
    {"one side 1 mm -> EZeroDivide", Rect("1", "200", "100"), kZeroDivide},
    {"two sides 1 mm, flow empty -> EInvalidOp before the flow check", Rect("1", "1", ""), kInvalidOp},
    {"negative flow -> EInvalidOp", Rect("200", "200", "-1000"), kInvalidOp},
    {"negative diameter -> EInvalidOp", Round("-500", "1000"), kInvalidOp},
    {"tiny diameter, huge flow -> EOverflow", Round("1.0000001", "1e300"), kOverflow},
    {"flow beyond the double range -> EConvertError", Round("500", "1e400"), NotANumber("1e400")},
    {"bad flow before its arithmetic -> names it, not the division", Round("1", "x"), NotANumber("x")},
};

TEST(RunCalculation, StopsAtTheFirstProblem)
{
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        const TCalcOutcome out = RunCalculation(c.request, '.');
        EXPECT_TRUE(out == c.outcome) << test::Describe(out) << "\nexpected " << test::Describe(c.outcome);
    }
}

}  // namespace
}  // namespace duct
