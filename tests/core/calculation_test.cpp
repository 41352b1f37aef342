/*
 * Tests RunCalculation in three ways: against the worked examples, against requests whose extra or
 * equivalent texts must leave an example's outcome unchanged, and against inputs that must stop at
 * one particular error or stop. Small builders set a TCalcRequest's shape and texts. The separator
 * helper rewrites every text, so each case runs once per separator in kSeparators, and the same
 * separator is passed to RunCalculation. Outcomes are compared with ==, and test::Describe prints
 * both sides when a check fails.
 */
#include "calc/calculation.h"
#include "tests/core/test_text.h"
#include "testing/examples/worked_examples.h"

#include <gtest/gtest.h>

namespace duct {
namespace {

using test::kSeparators;
using test::WithSeparator;

// Only the shape, diameter and flow are set here; the side and segment texts keep their default
// values.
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

// The request is taken by value and the changed copy returned, so these helpers can chain with
// Round and Rect inside the case tables.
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
    // Every text is rewritten, including those the chosen shape does not read, so that no field is
    // left in the '.' form.
    for (std::string* t : {&r.diameterText, &r.sideLengthText, &r.sideWidthText, &r.flowText, &r.segmentText})
        *t = test::WithSeparator(*t, sep);
    return r;
}

// Every worked example, typed with either separator.
TEST(RunCalculation, WorkedExamples)
{
    for (char sep : kSeparators) {
        for (const examples::TWorkedExample& e : examples::WorkedExamples()) {
            SCOPED_TRACE(std::string(e.what) + " with '" + sep + "'");
            // The request and the expected outcome are both built with the same separator, so the
            // expected result texts use it too.
            const TCalcOutcome out = RunCalculation(examples::RequestWith(e, sep), sep);
            const TCalcOutcome expected = examples::OutcomeWith(e, sep);
            EXPECT_TRUE(out == expected) << test::Describe(out) << "\nexpected " << test::Describe(expected);
        }
    }
}

// Requests that differ from a worked example in what the calculation does
// not read, or reads as the same number: the example's results.
struct SameAsExampleCase {
    const char* name;
    std::string_view example;
    TCalcRequest (*change)(TCalcRequest);
};

// Each change keeps the example's numbers: a diameter on a rectangular duct, sides on a round
// duct, a segment text while the segment is switched off, or the same values written with blanks
// and exponents.
const SameAsExampleCase kSameAsExampleCases[] = {
    {"rect with a bad diameter text -> ignored", examples::kRect200,
     [](TCalcRequest r) { return WithDiameter(std::move(r), "abc"); }},
    {"round with bad side texts -> ignored", examples::kRound500,
     [](TCalcRequest r) { return WithSides(std::move(r), "x", ""); }},
    {"segment off, text xyz -> total 0", examples::kRect200,
     [](TCalcRequest r) { return WithSegment(std::move(r), "xyz", false); }},
    {"blanks and exponents are read -> 1e3 as 1000", examples::kRect200,
     [](TCalcRequest r) {
         // These read as 200 and 1000, which are the values of the rectangular example, so the
         // outcome must match that example exactly.
         r.sideLengthText = " 2e2 ";
         r.flowText = "1e3";
         return r;
     }},
};

TEST(RunCalculation, WhatItDoesNotReadChangesNothing)
{
    for (char sep : kSeparators) {
        for (const SameAsExampleCase& c : kSameAsExampleCases) {
            SCOPED_TRACE(std::string(c.name) + " with '" + sep + "'");
            const examples::TWorkedExample& e = examples::Example(c.example);
            // The change is applied to the '.' request before the separator rewrite, so the new
            // texts are converted too; "1e3" has no separator and stays as it is.
            const TCalcOutcome out = RunCalculation(WithSeparator(c.change(e.request), sep), sep);
            const TCalcOutcome expected = examples::OutcomeWith(e, sep);
            EXPECT_TRUE(out == expected) << test::Describe(out) << "\nexpected " << test::Describe(expected);
        }
    }
}

struct StopCase {
    const char* name;
    TCalcRequest request;
    TCalcOutcome outcome;
};

// TStop and TCalcError both convert implicitly to TCalcOutcome, so one table can hold either kind
// of outcome.
TCalcOutcome Stop(TStopKind kind, const char* message) { return TStop{kind, message}; }
TCalcOutcome Error(TErrorKind kind, const char* message) { return TCalcError{kind, message}; }

const TCalcOutcome kZeroDivide = Error(TErrorKind::EZeroDivide, "Floating point division by zero");
const TCalcOutcome kInvalidOp = Error(TErrorKind::EInvalidOp, "Invalid floating point operation");
const TCalcOutcome kOverflow = Error(TErrorKind::EOverflow, "Floating point overflow");
const TCalcOutcome kNoConvergence = Stop(TStopKind::NoConvergence, "出界");

TCalcOutcome NotANumber(const char* text)
{
    // The offending text is quoted verbatim, so an empty field gives '' and a single blank gives '
    // '.
    return Error(TErrorKind::EConvertError, (std::string("'") + text + "' is not a valid floating point value").c_str());
}

// The order of checks decides each outcome. Diameter, length, width, flow and segment texts are
// converted in that order, and a bad flow text fails before any arithmetic. An empty flow is
// checked only after the size arithmetic, so Rect("1", "1", "") gives EInvalidOp. A value beyond
// the double range, such as "1e400", counts as unconvertible.
const StopCase kStopCases[] = {
    {"empty diameter -> names nothing", Round("", "100"), NotANumber("")},
    {"length before width -> names the length", Rect("l", "w", "100"), NotANumber("l")},
    {"bad width -> names the width", Rect("200", "w", "100"), NotANumber("w")},
    {"flow of one blank -> names the blank", Rect("200", "200", " "), NotANumber(" ")},
    {"flow 12,5 on a full-stop locale", Rect("200", "200", "12,5"), NotANumber("12,5")},
    {"segment on, bad -> names it", WithSegment(Rect("200", "200", "1000"), "xyz"), NotANumber("xyz")},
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
        // Every case here uses '.', so a text written with ',' fails to convert.
        const TCalcOutcome out = RunCalculation(c.request, '.');
        EXPECT_TRUE(out == c.outcome) << test::Describe(out) << "\nexpected " << test::Describe(c.outcome);
    }
}

}  // namespace
}  // namespace duct
