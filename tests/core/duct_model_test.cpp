/*
 * Tests the duct model one step at a time: working dimensions and geometry, velocity, Reynolds
 * number, the iterated friction factor and specific friction. All steps share one TFaultTracker,
 * which keeps only the first arithmetic fault. RunModel chains the steps in order for sound sizes,
 * while Alone runs one step on a fresh tracker to capture its value and its fault. The worked
 * examples are checked within stated tolerances, one case must match to the last bit, and the
 * fault cases check which error kind each step raises and that its message equals
 * ArithmeticMessage.
 */
#include "calc/duct_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

namespace duct {
namespace {

// Keeps every intermediate value from one RunModel pass, so a test can check any stage.
struct Flowing {
    TDuctGeometry geometry;
    double velocity;
    double reynolds;
    TFrictionSolution friction;
    double specific;
};

// Runs the model's steps in their order for sizes already known to be sound.
Flowing RunModel(TDuctShape shape, double sizeA, double sizeB, double flow)
{
    TFaultTracker faults;
    Flowing f;
    if (shape == TDuctShape::Round) {
        // Nominal sizes pass through WorkingDimension before the geometry is built; the stated
        // values show 200 becoming 0.199, 500 becoming 0.499 and 1 becoming 0.
        f.geometry = RoundGeometry(WorkingDimension(sizeA, faults));
    } else {
        const double a = WorkingDimension(sizeA, faults);
        f.geometry = RectangularGeometry(a, WorkingDimension(sizeB, faults), faults);
    }
    f.velocity = Velocity(f.geometry, flow, faults);
    f.reynolds = ReynoldsNumber(f.velocity, f.geometry.hydraulic, faults);
    f.friction = SolveFrictionFactor(f.reynolds, f.geometry.hydraulic, faults);
    f.specific = SpecificFriction(f.friction.lambda, f.velocity, f.geometry.hydraulic, faults);
    // gtest evaluates the streamed message only when the check fails, so error() is dereferenced
    // only when a fault exists.
    EXPECT_FALSE(faults.failed()) << faults.error()->message;
    return f;
}

// Runs one step on a tracker of its own, for its value or its fault.
template <class Step>
auto Alone(Step step)
{
    TFaultTracker faults;
    // The value is taken first because the tracker records any fault while the step runs, and only
    // then is error() read.
    const auto value = step(faults);
    return std::make_pair(value, faults.error());
}

struct WorkedExample {
    const char* name;
    TDuctShape shape;
    double sizeA, sizeB, flow;
    // ExpectClose skips any value stated as 0.
    double hydraulic, velocity, reynolds, lambda, specific;  // 0: not stated
    double tolerance;  // relative, half a unit of the stated digits
};

// Tracing the first example: sides 0.199 give a hydraulic diameter of 2·0.199²/0.398 = 0.199 and
// an area of 0.039601; then 1000/3600/0.039601 gives a velocity of 7.0144.
const WorkedExample kExamples[] = {
    {"rect 200x200 at 1000 -> R 3.1977", TDuctShape::Rectangular, 200, 200, 1000,
     0.199, 7.0144, 92687, 0.021484, 3.1977, 5e-5},
    {"round 500 at 5000 -> R 1.0586", TDuctShape::Round, 500, 0, 5000,
     0.499, 7.1019, 0, 0, 1.0586, 5e-5},
    {"rect 2000x1250 at 50000 -> R 0.17190", TDuctShape::Rectangular, 2000, 1250, 50000,
     1.5374, 5.5628, 0, 0, 0.17190, 5e-5},
    {"round 100 at 0.001 -> lambda 0.11", TDuctShape::Round, 100, 0, 0.001,
     0.099, 0, 0.24, 0.11, 0, 5e-2},
    {"round 500 at 1 -> lambda 0.26", TDuctShape::Round, 500, 0, 1,
     0.499, 0, 47, 0.26, 0, 2e-2},
};

void ExpectClose(double actual, double stated, double tolerance, const char* what)
{
    if (stated != 0.0) {
        // With a relative tolerance of 5e-5, 3.1977 must lie within ±0.00016.
        EXPECT_NEAR(actual, stated, std::fabs(stated) * tolerance) << what;
    }
}

TEST(DuctModel, WorkedExamples)
{
    for (const WorkedExample& e : kExamples) {
        SCOPED_TRACE(e.name);
        const Flowing f = RunModel(e.shape, e.sizeA, e.sizeB, e.flow);
        EXPECT_TRUE(f.friction.converged);
        ExpectClose(f.geometry.hydraulic, e.hydraulic, e.tolerance, "d");
        ExpectClose(f.velocity, e.velocity, e.tolerance, "v");
        ExpectClose(f.reynolds, e.reynolds, e.tolerance, "Re");
        ExpectClose(f.friction.lambda, e.lambda, e.tolerance, "lambda");
        ExpectClose(f.specific, e.specific, e.tolerance, "R");
    }
}

// The digits every compiler and CPU must reproduce, to the last bit.
TEST(DuctModel, ResultsAreBitExact)
{
    const Flowing f = RunModel(TDuctShape::Rectangular, 200, 200, 1000);
    // EXPECT_EQ compares these doubles exactly, so any change to the order or form of the model's
    // floating-point operations breaks this test.
    EXPECT_EQ(f.velocity, 7.0144132162768056);
    EXPECT_EQ(f.reynolds, 92687.133468730695);
    EXPECT_EQ(f.friction.lambda, 0.021483883779685253);
    EXPECT_EQ(f.friction.evaluations, 7);
    EXPECT_EQ(f.specific, 3.1977087256857644);
}

TEST(DuctModel, RectangularVelocityUsesTheTrueArea)
{
    TFaultTracker faults;
    // Sides 0.4 and 0.1 give 2·0.04/0.5 = 0.16. A flow of 144 m³/h, divided by 3600 and by the
    // true area 0.04, gives 1.0; the circle of diameter 0.16 would give about 1.99.
    const TDuctGeometry g = RectangularGeometry(0.4, 0.1, faults);
    EXPECT_DOUBLE_EQ(g.hydraulic, 0.16);
    EXPECT_DOUBLE_EQ(Velocity(g, 3600 * 0.04, faults), 1.0);
    EXPECT_FALSE(faults.failed());
}

TEST(DuctModel, EchoGivesBackTheNominalSize)
{
    TFaultTracker faults;
    for (double nominal : {100.0, 200.0, 500.0, 1250.0, 2000.0})
        EXPECT_NEAR(DimensionEcho(WorkingDimension(nominal, faults), faults), nominal, 1e-9) << nominal;
    EXPECT_FALSE(faults.failed());
}

TEST(SolveFrictionFactor, ReturnsTheFactorThatEnteredTheConvergedIteration)
{
    const Flowing f = RunModel(TDuctShape::Round, 100, 0, 0.001);
    ASSERT_TRUE(f.friction.converged);
    EXPECT_EQ(f.friction.evaluations, 18);
    // One more evaluation from the returned factor stays within the tolerance,
    // yet gives a different value: the result is the input, not lambda'.
    const double o = 2.51 / (std::sqrt(f.friction.lambda) * f.reynolds) + 0.00015 / (3.71 * 0.099);
    const double next = 1.0 / (4.0 * std::log10(o) * std::log10(o));
    EXPECT_LE(std::fabs(next - f.friction.lambda), 1e-7);
    EXPECT_NE(next, f.friction.lambda);
}

TEST(SolveFrictionFactor, AlternatesWithoutConvergingNearReynoldsTwo)
{
    const Flowing f = RunModel(TDuctShape::Round, 100, 0, 0.01);
    // A flow of 0.01 in the 100 mm duct gives a Reynolds number of about 2.4. The iteration stops
    // at its cap of 501 evaluations without converging.
    EXPECT_NEAR(f.reynolds, 2.4, 0.05);
    EXPECT_FALSE(f.friction.converged);
    EXPECT_EQ(f.friction.evaluations, 501);
}

TEST(SolveFrictionFactor, ConvergesOutsideTheBand)
{
    for (double re : {0.5, 4.0, 1e3, 1e5, 1e8}) {
        TFaultTracker faults;
        const TFrictionSolution s = SolveFrictionFactor(re, 0.2, faults);
        EXPECT_TRUE(s.converged) << re;
        // Staying below 501 shows the loop converged before reaching its cap.
        EXPECT_LT(s.evaluations, 501) << re;
        EXPECT_FALSE(faults.failed()) << re;
    }
}

// A Reynolds number making o exactly 1 on the first evaluation in a duct of
// hydraulic diameter d, found by stepping through neighbouring doubles.
double ReynoldsForUnitO(double d)
{
    // With λ at kStartFrictionFactor, o = term/(√λ·Re) + roughness, and o = 1 gives Re =
    // term/(√λ·(1 − roughness)). Rounding can miss exactly 1, so the loop tries up to 256
    // neighbouring doubles toward 0 and then toward 1e9, and returns 0 if none works.
    const double roughness = kWallRoughness / (kColebrookRoughnessTerm * d);
    const double root = std::sqrt(kStartFrictionFactor);
    const double estimate = kColebrookReynoldsTerm / (root * (1.0 - roughness));
    for (double toward : {0.0, 1e9}) {
        double re = estimate;
        for (int i = 0; i < 256; ++i, re = std::nextafter(re, toward)) {
            if (kColebrookReynoldsTerm / (root * re) + roughness == 1.0)
                return re;
        }
    }
    return 0.0;
}

struct FaultCase {
    const char* name;
    std::optional<TCalcError> error;
    TErrorKind kind;
};

TEST(DuctModel, ArithmeticFaultsAtTheirSteps)
{
    // WorkingDimension(1) gives a working diameter of 0, the case the request tests expect to end
    // in EZeroDivide.
    const TDuctGeometry zeroRound = RoundGeometry(Alone([](auto& f) { return WorkingDimension(1, f); }).first);
    const TDuctGeometry oneZeroSide = Alone([](auto& f) { return RectangularGeometry(0.0, 0.199, f); }).first;
    const FaultCase cases[] = {
        {"working diameter 0, flow 100", Alone([&](auto& f) { return Velocity(zeroRound, 100, f); }).second,
         TErrorKind::EZeroDivide},
        {"working diameter 0, flow 0", Alone([&](auto& f) { return Velocity(zeroRound, 0, f); }).second,
         TErrorKind::EInvalidOp},
        {"one side 0, flow 100", Alone([&](auto& f) { return Velocity(oneZeroSide, 100, f); }).second,
         TErrorKind::EZeroDivide},
        {"two sides 0", Alone([](auto& f) { return HydraulicDiameter(0.0, 0.0, f); }).second, TErrorKind::EInvalidOp},
        {"sides summing to 0", Alone([](auto& f) { return HydraulicDiameter(0.2, -0.2, f); }).second,
         TErrorKind::EZeroDivide},
        {"tiny area, huge flow", Alone([](auto& f) { return Velocity(RoundGeometry(1e-10), 1e300, f); }).second,
         TErrorKind::EOverflow},
        {"Re beyond the range", Alone([](auto& f) { return ReynoldsNumber(1e300, 1e10, f); }).second,
         TErrorKind::EOverflow},
        {"echo beyond the range", Alone([](auto& f) { return DimensionEcho(1e306, f); }).second,
         TErrorKind::EOverflow},
        {"total beyond the range", Alone([](auto& f) { return TotalFriction(1e300, 1e10, f); }).second,
         TErrorKind::EOverflow},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A step that raised no fault leaves the optional empty; that case is reported and
        // skipped, so the error is never dereferenced when empty.
        if (!c.error) {
            ADD_FAILURE() << "no fault";
            continue;
        }
        EXPECT_EQ(c.error->kind, c.kind);
        EXPECT_EQ(c.error->message, ArithmeticMessage(c.kind));
    }
}

TEST(DuctModel, OnlyTheFirstFaultIsKept)
{
    TFaultTracker faults;
    // The 0/0 here records EInvalidOp first; the later division by zero must leave that kind
    // unchanged.
    HydraulicDiameter(0.0, 0.0, faults);  // 0 / 0
    Velocity(RoundGeometry(0.0), 100, faults);  // then x / 0
    ASSERT_TRUE(faults.failed());
    EXPECT_EQ(faults.error()->kind, TErrorKind::EInvalidOp);
}

TEST(SolveFrictionFactor, FaultsAtTheirSteps)
{
    const double unitRe = ReynoldsForUnitO(0.199);
    ASSERT_NE(unitRe, 0.0);
    const struct {
        const char* name;
        double reynolds, d;
        TErrorKind kind;
        int evaluations;
    } cases[] = {
        {"flow 0: Re 0", 0.0, 0.199, TErrorKind::EZeroDivide, 1},
        {"negative flow drives o below 0", -9e4, 0.199, TErrorKind::EInvalidOp, 2},
        {"o exactly 1", unitRe, 0.199, TErrorKind::EZeroDivide, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFaultTracker faults;
        const TFrictionSolution s = SolveFrictionFactor(c.reynolds, c.d, faults);
        EXPECT_FALSE(s.converged);
        EXPECT_EQ(s.evaluations, c.evaluations);
        if (!faults.failed()) {
            ADD_FAILURE() << "no fault";
            continue;
        }
        EXPECT_EQ(faults.error()->kind, c.kind);
        EXPECT_EQ(faults.error()->message, ArithmeticMessage(c.kind));
    }
}

TEST(DuctModel, UnderflowIsNotAFault)
{
    TFaultTracker faults;
    // A flow of 1e-320 divided by 3600 and by an area of about 0.196 gives a subnormal velocity,
    // and 1e-323 rounds to 0; neither case records a fault.
    const double subnormal = Velocity(RoundGeometry(0.5), 1e-320, faults);
    EXPECT_GT(subnormal, 0.0);
    EXPECT_LT(subnormal, 1e-320);
    EXPECT_EQ(Velocity(RoundGeometry(0.5), 1e-323, faults), 0.0);
    EXPECT_FALSE(faults.failed());
}

}  // namespace
}  // namespace duct
