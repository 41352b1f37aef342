/*
 * Implements the friction model's steps as free functions that pass every operation through the
 * caller's fault tracker. A caller chains them in order: WorkingDimension, then the geometry,
 * Velocity, ReynoldsNumber, SolveFrictionFactor, SpecificFriction and TotalFriction. The loss and
 * size conversions come last. No function throws; a fault is only recorded, so callers test the
 * tracker between steps.
 */
#include "calc/duct_model.h"

#include <cmath>

namespace duct {

double WorkingDimension(double nominalMm, TFaultTracker& f)
{
    // Nominal 200 mm gives 200 / 1000 − 0.001 = 0.199 m.
    return f.Sub(f.Div(nominalMm, kMillimetresPerMetre), kDimensionAllowance);
}

double HydraulicDiameter(double sideA, double sideB, TFaultTracker& f)
{
    // Sides of 0.199 and 0.199 give 2·0.199·0.199 / 0.398 = 0.199, so a square's hydraulic
    // diameter equals its side.
    return f.Div(f.Mul(f.Mul(2.0, sideA), sideB), f.Add(sideA, sideB));
}

TDuctGeometry RoundGeometry(double diameter)
{
    return {TDuctShape::Round, diameter, 0.0, 0.0, diameter};
}

TDuctGeometry RectangularGeometry(double sideA, double sideB, TFaultTracker& f)
{
    return {TDuctShape::Rectangular, 0.0, sideA, sideB, HydraulicDiameter(sideA, sideB, f)};
}

double Velocity(const TDuctGeometry& geometry, double flowM3h, TFaultTracker& f)
{
    double area = 0.0;
    if (geometry.shape == TDuctShape::Round) {
        const double d = geometry.diameter;
        area = f.Mul(f.Mul(f.Mul(kCircleAreaFactor, d), d), kPi);
    } else {
        area = f.Mul(geometry.sideA, geometry.sideB);
    }
    // Dividing by the area times 3600 turns the flow per hour into a velocity per second.
    return f.Div(flowM3h, f.Mul(area, kSecondsPerHour));
}

double ReynoldsNumber(double velocity, double hydraulic, TFaultTracker& f)
{
    return f.Div(f.Mul(velocity, hydraulic), kAirViscosity);
}

TFrictionSolution SolveFrictionFactor(double reynolds, double hydraulic, TFaultTracker& f)
{
    TFrictionSolution s;
    double lambda = kStartFrictionFactor;
    for (int counter = 0;;) {
        // The negated comparison also replaces a NaN, not only a factor at or below zero.
        if (!(lambda > 0.0))
            lambda = kFrictionFactorFloor;

        ++s.evaluations;
        const double o = f.Add(f.Div(kColebrookReynoldsTerm, f.Mul(std::sqrt(lambda), reynolds)),
                               f.Div(kWallRoughness, f.Mul(kColebrookRoughnessTerm, hydraulic)));
        const double lg = f.Log10(o);
        const double next = f.Div(1.0, f.Mul(4.0, f.Mul(lg, lg)));
        // The fault test comes before the convergence test, so a faulted evaluation never counts
        // as converged. It still counts in evaluations.
        if (f.failed())
            return s;
        if (std::fabs(next - lambda) <= kConvergenceTolerance) {
            s.converged = true;
            s.lambda = lambda;
            return s;
        }
        // Both factors are positive and far below the overflow limit here.
        lambda = next + (lambda - next) * kPreviousFactorWeight;
        // The counter reaches k after the k-th evaluation, so the loop gives up when k = 501.
        if (++counter > kMaxIterationCount)
            return s;
    }
}

double SpecificFriction(double lambda, double velocity, double hydraulic, TFaultTracker& f)
{
    const double num = f.Mul(f.Mul(lambda, velocity), velocity);
    return f.Mul(f.Div(num, f.Mul(hydraulic, 2.0)), kAirDensity);
}

double WaterColumn(double pascals, TFaultTracker& f)
{
    return f.Div(pascals, kPascalsPerMmWater);
}

double TotalFriction(double specificFriction, const std::optional<double>& lengthM, TFaultTracker& f)
{
    return lengthM ? f.Mul(*lengthM, specificFriction) : 0.0;
}

double DimensionEcho(double workingM, TFaultTracker& f)
{
    // 0.199 m becomes 199 + 1 = 200 mm, undoing WorkingDimension up to rounding.
    return f.Add(f.Mul(workingM, kMillimetresPerMetre), kEchoOffsetMm);
}

}  // namespace duct
