/*
 * Tests the duct model's steps (geometry, velocity, Reynolds number, friction factor and specific
 * friction) against worked examples, exact bits, the solver's convergence and the arithmetic
 * faults each step reports. RunModel chains the steps in the model's order, each taking the
 * previous step's value, so whole-run tests only feed it sizes and flows known to be sound. The
 * fault tests instead call single steps with chosen inputs. They check the error kind and that the
 * message is ArithmeticMessage of that kind.
 */
#include "duct_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace duct {
namespace {

// Each step's output in the order RunModel computes them, so a test can check any stage of one
// run.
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
    Flowing f;
    if (shape == TDuctShape::Round) {
        // The round shape takes only sizeA. sizeB is ignored.
        f.geometry = RoundGeometry(WorkingDimension(sizeA).value);
    } else {
        const TGeometryResult g = RectangularGeometry(WorkingDimension(sizeA).value,
                                                      WorkingDimension(sizeB).value);
        // Rectangular geometry can report an error; callers pass sound sizes, so none is expected
        // here.
        EXPECT_FALSE(g.error);
        f.geometry = g.geometry;
    }
    // Later steps read .value without checking .error, which is why only sound inputs may reach
    // RunModel.
    f.velocity = Velocity(f.geometry, flow).value;
    f.reynolds = ReynoldsNumber(f.velocity, f.geometry.hydraulic).value;
    f.friction = SolveFrictionFactor(f.reynolds, f.geometry.hydraulic);
    f.specific = SpecificFriction(f.friction.lambda, f.velocity, f.geometry.hydraulic).value;
    return f;
}

// Stated figures of a worked example. A zero field is skipped by ExpectClose rather than compared
// with 0.
struct WorkedExample {
    const char* name;
    TDuctShape shape;
    double sizeA, sizeB, flow;
    double hydraulic, velocity, reynolds, lambda, specific;  // 0: not stated
    // For example 5e-5 on R 3.1977 allows about ±0.00016.
    double tolerance;  // relative, half a unit of the stated digits
};

// The stated hydraulic diameters show nominal 200 working as 0.199 and 500 as 0.499.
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
    // Zero stands for "not stated", so a true zero can never be checked this way.
    if (stated != 0.0) {
        EXPECT_NEAR(actual, stated, std::fabs(stated) * tolerance) << what;
    }
}

TEST(DuctModel, WorkedExamples)
{
    for (const WorkedExample& e : kExamples) {
        SCOPED_TRACE(e.name);
        const Flowing f = RunModel(e.shape, e.sizeA, e.sizeB, e.flow);
        // ASSERT leaves the whole test, so an example that fails to converge hides every example
        // after it.
        ASSERT_EQ(f.friction.status, TSolveStatus::Converged);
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
    // EXPECT_EQ on doubles: any change to the order of operations or the evaluation count shows up
    // here.
    const Flowing f = RunModel(TDuctShape::Rectangular, 200, 200, 1000);
    EXPECT_EQ(f.velocity, 7.0144132162768056);
    EXPECT_EQ(f.reynolds, 92687.133468730695);
    EXPECT_EQ(f.friction.lambda, 0.021483883779685253);
    EXPECT_EQ(f.friction.evaluations, 7);
    EXPECT_EQ(f.specific, 3.1977087256857644);
}

TEST(DuctModel, RectangularVelocityUsesTheTrueArea)
{
    // Sides 0.4 and 0.1 give 4·0.04/1.0 = 0.16. A circle of 0.16 would have area about 0.0201 and
    // give a velocity near 2.0, so 1.0 means the sides' area 0.04 is used with the flow 144.
    const TGeometryResult g = RectangularGeometry(0.4, 0.1);
    EXPECT_DOUBLE_EQ(g.geometry.hydraulic, 0.16);
    EXPECT_DOUBLE_EQ(Velocity(g.geometry, 3600 * 0.04).value, 1.0);
}

TEST(DuctModel, EchoGivesBackTheNominalSize)
{
    // DimensionEcho must undo WorkingDimension to within 1e-9 for each nominal size.
    for (double nominal : {100.0, 200.0, 500.0, 1250.0, 2000.0})
        EXPECT_NEAR(DimensionEcho(WorkingDimension(nominal).value).value, nominal, 1e-9) << nominal;
}

TEST(SolveFrictionFactor, ReturnsTheFactorThatEnteredTheConvergedIteration)
{
    const Flowing f = RunModel(TDuctShape::Round, 100, 0, 0.001);
    ASSERT_EQ(f.friction.status, TSolveStatus::Converged);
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
    // Flow 0.01 in a 100 duct gives Re near 2.4. There the iteration alternates until the cap of
    // 501 evaluations and reports NoConvergence without an error.
    const Flowing f = RunModel(TDuctShape::Round, 100, 0, 0.01);
    EXPECT_NEAR(f.reynolds, 2.4, 0.05);
    EXPECT_EQ(f.friction.status, TSolveStatus::NoConvergence);
    EXPECT_EQ(f.friction.evaluations, 501);
    EXPECT_FALSE(f.friction.error);
}

TEST(SolveFrictionFactor, ConvergesOutsideTheBand)
{
    for (double re : {0.5, 4.0, 1e3, 1e5, 1e8}) {
        const TFrictionSolution s = SolveFrictionFactor(re, 0.2);
        EXPECT_EQ(s.status, TSolveStatus::Converged) << re;
        EXPECT_LT(s.evaluations, 501) << re;
    }
}

// A Reynolds number making o exactly 1 on the first evaluation in a duct of
// hydraulic diameter d, found by stepping through neighbouring doubles.
double ReynoldsForUnitO(double d)
{
    // o = ReTerm/(√λ₀·Re) + roughness. Setting o to 1 gives the estimate, but rounding may keep o
    // off 1.0 there. So up to 256 neighbours are tried downward, then upward.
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
    // No exact Re found; the caller asserts against this.
    return 0.0;
}

struct FaultCase {
    const char* name;
    TNumberResult result;
    TErrorKind kind;
};

TEST(DuctModel, ArithmeticFaultsAtTheirSteps)
{
    // The case names state that WorkingDimension(1) yields diameter 0. So flow 100 divides by
    // zero, and flow 0 gives 0/0, an invalid operation.
    const TDuctGeometry zeroRound = RoundGeometry(WorkingDimension(1).value);
    const TDuctGeometry oneZeroSide = RectangularGeometry(0.0, 0.199).geometry;
    const FaultCase cases[] = {
        {"working diameter 0, flow 100", Velocity(zeroRound, 100), TErrorKind::EZeroDivide},
        {"working diameter 0, flow 0", Velocity(zeroRound, 0), TErrorKind::EInvalidOp},
        {"one side 0, flow 100", Velocity(oneZeroSide, 100), TErrorKind::EZeroDivide},
        {"two sides 0", HydraulicDiameter(0.0, 0.0), TErrorKind::EInvalidOp},
        {"sides summing to 0", HydraulicDiameter(0.2, -0.2), TErrorKind::EZeroDivide},
        {"tiny area, huge flow", Velocity(RoundGeometry(1e-10), 1e300), TErrorKind::EOverflow},
        {"Re beyond the range", ReynoldsNumber(1e300, 1e10), TErrorKind::EOverflow},
        {"echo beyond the range", DimensionEcho(1e306), TErrorKind::EOverflow},
        {"total beyond the range", TotalFriction(1e300, 1e10), TErrorKind::EOverflow},
    };
    for (const FaultCase& c : cases) {
        ASSERT_TRUE(c.result.error) << c.name;
        EXPECT_EQ(c.result.error->kind, c.kind) << c.name;
        EXPECT_EQ(c.result.error->message, ArithmeticMessage(c.kind)) << c.name;
    }
}

TEST(SolveFrictionFactor, FaultsAtTheirSteps)
{
    // Must succeed, or the "o exactly 1" case would test Re 0 twice.
    const double unitRe = ReynoldsForUnitO(0.199);
    ASSERT_NE(unitRe, 0.0);
    // Evaluations count the Colebrook steps made before the fault. The negative case survives its
    // first step and faults on the second.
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
        const TFrictionSolution s = SolveFrictionFactor(c.reynolds, c.d);
        EXPECT_EQ(s.status, TSolveStatus::Fault) << c.name;
        ASSERT_TRUE(s.error) << c.name;
        EXPECT_EQ(s.error->kind, c.kind) << c.name;
        EXPECT_EQ(s.error->message, ArithmeticMessage(c.kind)) << c.name;
        EXPECT_EQ(s.evaluations, c.evaluations) << c.name;
    }
}

TEST(DuctModel, UnderflowIsNotAFault)
{
    // Flow 1e-320 gives a subnormal velocity and 1e-323 one that rounds to 0. Neither is reported
    // as a fault.
    const TNumberResult subnormal = Velocity(RoundGeometry(0.5), 1e-320);
    EXPECT_FALSE(subnormal.error);
    EXPECT_LT(subnormal.value, 1e-320);
    const TNumberResult zero = Velocity(RoundGeometry(0.5), 1e-323);
    EXPECT_FALSE(zero.error);
    EXPECT_EQ(zero.value, 0.0);
}

}  // namespace
}  // namespace duct
