#pragma once

// The duct friction model: nominal size and air flow to velocity, Darcy
// friction factor (Colebrook-White, damped fixed-point iteration) and
// friction losses. Every quantity is a 64-bit double, stored before the next
// step uses it; every operation is a pure function.
//
// Arithmetic faults are detected by explicit checks on each operation, so
// they are found at the same step whatever the compiler, its optimisation
// level or the CPU:
//   non-zero / 0, log of 0            -> EZeroDivide
//   0 / 0, log or sqrt of a negative  -> EInvalidOp
//   a finite operation giving +-inf   -> EOverflow
// Underflow and inexact results are not faults.

#include "errors.h"

#include <numbers>

namespace duct {

// --- Constants, with their units -------------------------------------------
inline constexpr double kMillimetresPerMetre = 1000.0;   // mm/m
inline constexpr double kDimensionAllowance = 0.001;     // m, off every working size
inline constexpr double kSecondsPerHour = 3600.0;        // s/h
inline constexpr double kCircleAreaFactor = 0.25;        // area = 0.25 * d * d * pi
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kAirViscosity = 1.506e-5;        // m^2/s, kinematic
inline constexpr double kWallRoughness = 0.00015;        // m, absolute
inline constexpr double kColebrookReynoldsTerm = 2.51;
inline constexpr double kColebrookRoughnessTerm = 3.71;
inline constexpr double kStartFrictionFactor = 0.02;
inline constexpr double kFrictionFactorFloor = 1e-7;     // replaces a factor <= 0
inline constexpr double kConvergenceTolerance = 1e-7;    // absolute, on the factor
inline constexpr double kPreviousFactorWeight = 0.2;     // damping of the update
inline constexpr int kMaxIterationCount = 500;           // more than this: no convergence
inline constexpr double kAirDensity = 1.204;             // kg/m^3
inline constexpr double kPascalsPerMmWater = 9.806;      // Pa per mm of water
inline constexpr double kEchoOffsetMm = 1.0;             // added back when a size is shown

enum class TDuctShape { Round, Rectangular };

// Working sizes in metres. Round uses diameter; Rectangular uses sideA
// (length) and sideB (width), neither required to be the larger. hydraulic
// is the diameter the friction formulas use.
struct TDuctGeometry {
    TDuctShape shape = TDuctShape::Round;
    double diameter = 0.0;
    double sideA = 0.0;
    double sideB = 0.0;
    double hydraulic = 0.0;
};

// Nominal size (mm) to working size (m): N / 1000 - 0.001.
// 200 -> 0.199; 1 -> 0 (exactly). Never fails for a finite N.
TNumberResult WorkingDimension(double nominalMm);

// Rectangle's hydraulic diameter (m): 2ab / (a + b).
// Fails with EInvalidOp when a = b = 0, EZeroDivide when a = -b != 0.
TNumberResult HydraulicDiameter(double sideA, double sideB);

// Geometry of a round duct from its working diameter (cannot fail).
TDuctGeometry RoundGeometry(double diameter);

// Geometry of a rectangular duct from its working sides; fails as
// HydraulicDiameter does.
struct TGeometryResult {
    TDuctGeometry geometry;
    std::optional<TCalcError> error;
};
TGeometryResult RectangularGeometry(double sideA, double sideB);

// Mean velocity (m/s) for a flow in m^3/h:
//   Round:        G / (0.25 * d * d * pi * 3600)
//   Rectangular:  G / (a * b * 3600), the true rectangular area.
// A zero area fails with EZeroDivide, or EInvalidOp when G is 0 too.
TNumberResult Velocity(const TDuctGeometry& geometry, double flowM3h);

// Reynolds number v * d / nu. Fails only on overflow.
TNumberResult ReynoldsNumber(double velocity, double hydraulic);

enum class TSolveStatus { Converged, NoConvergence, Fault };

struct TFrictionSolution {
    TSolveStatus status = TSolveStatus::Converged;
    double lambda = 0.0;    // the factor that entered the converged iteration
    int evaluations = 0;    // how many times o was formed
    std::optional<TCalcError> error;  // set when status is Fault
};

// Colebrook-White by damped iteration from lambda = 0.02:
//   o = 2.51 / (sqrt(lambda) * Re) + 0.00015 / (3.71 * d)
//   lambda' = 1 / (4 * log10(o)^2)
// converged when |lambda' - lambda| <= 1e-7, giving lambda (not lambda');
// otherwise lambda = lambda' + (lambda - lambda') * 0.2 and again, at most
// 501 evaluations. One equation at every Reynolds number.
// Round 100 mm at 0.001 m^3/h converges after 18 evaluations; at 0.01 m^3/h
// (Re ~ 2.4) it alternates and gives NoConvergence after 501.
// Re = 0 fails with EZeroDivide; o < 0 with EInvalidOp; o = 1 with EZeroDivide.
TFrictionSolution SolveFrictionFactor(double reynolds, double hydraulic);

// Specific friction R = lambda * v * v / (d * 2) * 1.204, in Pa/m.
TNumberResult SpecificFriction(double lambda, double velocity, double hydraulic);

// A loss in Pa (or Pa/m) as millimetres of water: pa / 9.806.
TNumberResult WaterColumn(double pascals);

// Total friction (Pa) of a segment: lengthM * R, or 0 with no length.
TNumberResult TotalFriction(double specificFriction, const std::optional<double>& lengthM);

// A working size (m) shown in millimetres again: w * 1000 + 1.
// 0.199 -> 200 up to rounding. Fails only on overflow.
TNumberResult DimensionEcho(double workingM);

}  // namespace duct
