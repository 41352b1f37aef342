#pragma once

// The duct friction model: nominal size and air flow to velocity, Darcy
// friction factor (Colebrook-White, damped fixed-point iteration) and
// friction losses. Every quantity is a 64-bit double, stored before the next
// step uses it; every operation is a pure function of its arguments.
//
// Each operation records an arithmetic fault in the calculation's
// TFaultTracker (errors.h) and goes on; its value then means nothing. The
// faults each one can raise are listed with it.

#include "calc/errors.h"

#include <numbers>
#include <optional>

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
// 200 -> 0.199; 1 -> 0 (exactly). No fault for a finite N.
double WorkingDimension(double nominalMm, TFaultTracker& faults);

// Rectangle's hydraulic diameter (m): 2ab / (a + b).
// EInvalidOp when a = b = 0, EZeroDivide when a = -b != 0.
double HydraulicDiameter(double sideA, double sideB, TFaultTracker& faults);

// Geometry of a round duct from its working diameter (no fault).
TDuctGeometry RoundGeometry(double diameter);

// Geometry of a rectangular duct from its working sides; faults as
// HydraulicDiameter.
TDuctGeometry RectangularGeometry(double sideA, double sideB, TFaultTracker& faults);

// Mean velocity (m/s) for a flow in m^3/h:
//   Round:        G / (0.25 * d * d * pi * 3600)
//   Rectangular:  G / (a * b * 3600), the true rectangular area.
// A zero area: EZeroDivide, or EInvalidOp when G is 0 too.
double Velocity(const TDuctGeometry& geometry, double flowM3h, TFaultTracker& faults);

// Reynolds number v * d / nu. Only EOverflow.
double ReynoldsNumber(double velocity, double hydraulic, TFaultTracker& faults);

struct TFrictionSolution {
    bool converged = false;  // false on no convergence, or when a fault stopped it
    double lambda = 0.0;     // the factor that entered the converged iteration
    int evaluations = 0;     // how many times o was formed
};

// Colebrook-White by damped iteration from lambda = 0.02:
//   o = 2.51 / (sqrt(lambda) * Re) + 0.00015 / (3.71 * d)
//   lambda' = 1 / (4 * log10(o)^2)
// converged when |lambda' - lambda| <= 1e-7, giving lambda (not lambda');
// otherwise lambda = lambda' + (lambda - lambda') * 0.2 and again, at most
// 501 evaluations. One equation at every Reynolds number; a factor that is
// not positive is replaced by 1e-7, so the root is always of a positive
// number. A fault stops the iteration at the evaluation that raised it, as
// does one already in `faults` at the start.
// Round 100 mm at 0.001 m^3/h converges after 18 evaluations; at 0.01 m^3/h
// (Re ~ 2.4) it alternates and does not converge within 501.
// Re = 0: EZeroDivide; o < 0: EInvalidOp; o = 1: EZeroDivide.
TFrictionSolution SolveFrictionFactor(double reynolds, double hydraulic, TFaultTracker& faults);

// Specific friction R = lambda * v * v / (d * 2) * 1.204, in Pa/m.
double SpecificFriction(double lambda, double velocity, double hydraulic, TFaultTracker& faults);

// A loss in Pa (or Pa/m) as millimetres of water: pa / 9.806.
double WaterColumn(double pascals, TFaultTracker& faults);

// Total friction (Pa) of a segment: lengthM * R, or 0 with no length.
double TotalFriction(double specificFriction, const std::optional<double>& lengthM, TFaultTracker& faults);

// A working size (m) shown in millimetres again: w * 1000 + 1.
// 0.199 -> 200 up to rounding. Only EOverflow.
double DimensionEcho(double workingM, TFaultTracker& faults);

}  // namespace duct
