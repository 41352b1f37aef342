#include "duct_model.h"

#include <cmath>

namespace duct {

namespace {

// Carries out one formula operation by operation and keeps the first
// arithmetic fault, as a trapping FPU would stop at it. Later operations still
// run but their values no longer matter.
class TFaultTracker {
public:
    double Add(double a, double b) { return Checked(a + b); }
    double Sub(double a, double b) { return Checked(a - b); }
    double Mul(double a, double b) { return Checked(a * b); }

    double Div(double a, double b)
    {
        if (b == 0.0)
            Raise(a == 0.0 || std::isnan(a) ? TErrorKind::EInvalidOp : TErrorKind::EZeroDivide);
        return Checked(a / b);
    }

    double Sqrt(double x)
    {
        if (x < 0.0)
            Raise(TErrorKind::EInvalidOp);
        return std::sqrt(x);
    }

    double Log10(double x)
    {
        if (x == 0.0)
            Raise(TErrorKind::EZeroDivide);
        else if (x < 0.0)
            Raise(TErrorKind::EInvalidOp);
        return std::log10(x);
    }

    const std::optional<TCalcError>& error() const { return error_; }

    TNumberResult Result(double value) const { return {value, error_}; }

private:
    void Raise(TErrorKind kind)
    {
        if (!error_)
            error_ = TCalcError{kind, ArithmeticMessage(kind)};
    }

    // Operands are always finite while no fault has been raised, so an
    // infinite result is an overflow and a NaN an invalid operation.
    double Checked(double r)
    {
        if (std::isinf(r))
            Raise(TErrorKind::EOverflow);
        else if (std::isnan(r))
            Raise(TErrorKind::EInvalidOp);
        return r;
    }

    std::optional<TCalcError> error_;
};

}  // namespace

TNumberResult WorkingDimension(double nominalMm)
{
    TFaultTracker f;
    return f.Result(f.Sub(f.Div(nominalMm, kMillimetresPerMetre), kDimensionAllowance));
}

TNumberResult HydraulicDiameter(double sideA, double sideB)
{
    TFaultTracker f;
    return f.Result(f.Div(f.Mul(f.Mul(2.0, sideA), sideB), f.Add(sideA, sideB)));
}

TDuctGeometry RoundGeometry(double diameter)
{
    return {TDuctShape::Round, diameter, 0.0, 0.0, diameter};
}

TGeometryResult RectangularGeometry(double sideA, double sideB)
{
    const TNumberResult d = HydraulicDiameter(sideA, sideB);
    return {{TDuctShape::Rectangular, 0.0, sideA, sideB, d.value}, d.error};
}

TNumberResult Velocity(const TDuctGeometry& geometry, double flowM3h)
{
    TFaultTracker f;
    double area = 0.0;
    if (geometry.shape == TDuctShape::Round) {
        const double d = geometry.diameter;
        area = f.Mul(f.Mul(f.Mul(kCircleAreaFactor, d), d), kPi);
    } else {
        area = f.Mul(geometry.sideA, geometry.sideB);
    }
    return f.Result(f.Div(flowM3h, f.Mul(area, kSecondsPerHour)));
}

TNumberResult ReynoldsNumber(double velocity, double hydraulic)
{
    TFaultTracker f;
    return f.Result(f.Div(f.Mul(velocity, hydraulic), kAirViscosity));
}

TFrictionSolution SolveFrictionFactor(double reynolds, double hydraulic)
{
    TFrictionSolution s;
    double lambda = kStartFrictionFactor;
    for (int counter = 0;;) {
        if (!(lambda > 0.0))
            lambda = kFrictionFactorFloor;

        TFaultTracker f;
        ++s.evaluations;
        const double o = f.Add(f.Div(kColebrookReynoldsTerm, f.Mul(f.Sqrt(lambda), reynolds)),
                               f.Div(kWallRoughness, f.Mul(kColebrookRoughnessTerm, hydraulic)));
        const double lg = f.Log10(o);
        const double next = f.Div(1.0, f.Mul(4.0, f.Mul(lg, lg)));
        if (f.error()) {
            s.status = TSolveStatus::Fault;
            s.error = f.error();
            return s;
        }
        if (std::fabs(next - lambda) <= kConvergenceTolerance) {
            s.lambda = lambda;
            return s;
        }
        // Both factors are positive and far below the overflow limit here.
        lambda = next + (lambda - next) * kPreviousFactorWeight;
        if (++counter > kMaxIterationCount) {
            s.status = TSolveStatus::NoConvergence;
            s.lambda = lambda;
            return s;
        }
    }
}

TNumberResult SpecificFriction(double lambda, double velocity, double hydraulic)
{
    TFaultTracker f;
    const double num = f.Mul(f.Mul(lambda, velocity), velocity);
    return f.Result(f.Mul(f.Div(num, f.Mul(hydraulic, 2.0)), kAirDensity));
}

TNumberResult WaterColumn(double pascals)
{
    TFaultTracker f;
    return f.Result(f.Div(pascals, kPascalsPerMmWater));
}

TNumberResult TotalFriction(double specificFriction, const std::optional<double>& lengthM)
{
    if (!lengthM)
        return {0.0, std::nullopt};
    TFaultTracker f;
    return f.Result(f.Mul(*lengthM, specificFriction));
}

TNumberResult DimensionEcho(double workingM)
{
    TFaultTracker f;
    return f.Result(f.Add(f.Mul(workingM, kMillimetresPerMetre), kEchoOffsetMm));
}

}  // namespace duct
