#pragma once

// A segment's losses beyond the calculate command's friction, in this order
// of operations, every step a 64-bit double stored before the next uses it
// and checked by the calculation's TFaultTracker (calc/errors.h), as the
// friction model's own steps are:
//
//   Pd = v * v / 2 * 1.204          velocity pressure, Pa (kAirDensity)
//   Rl = l * R                      friction loss, Pa: the calculate command's
//                                   total with the segment switch on
//   Z  = Σζ * Pd                    local loss, Pa
//   ΔP = Rl + Z                     the segment's loss, Pa
//   ΣP = ΔP + ΣP of the row it joins (ΔP itself for one that joins the fan)
//   imbalance = (Pmax - P) / Pmax * 100, %
//
// Worked example: round 500 at 5000 m^3/h over 20 m with Σζ 1.5:
//   v = 7.1019323..., R = 1.0586067..., Rl = 21.1721341..., Pd = 30.3633407...,
//   Z = 45.5450110..., ΔP = 66.7171452...; rendered 7.10 1.06 21.17 30.36 45.55 66.72.

#include "calc/duct_model.h"
#include "calc/errors.h"

namespace duct::schedule {

inline constexpr double kVelocityPressureHalf = 2.0;  // Pd = v * v / 2 * density
inline constexpr double kPercent = 100.0;

struct TSegmentLosses {
    double velocity = 0.0;          // v, m/s
    double velocityPressure = 0.0;  // Pd, Pa
    double specificFriction = 0.0;  // R, Pa/m
    double frictionLoss = 0.0;      // Rl, Pa
    double localLoss = 0.0;         // Z, Pa
    double segmentLoss = 0.0;       // ΔP, Pa
    bool operator==(const TSegmentLosses&) const = default;
};

// Pd, Z and ΔP from the calculate command's v, R and Rl and the segment's
// Σζ. Only EOverflow (a huge Σζ or v).
TSegmentLosses SegmentLosses(double velocity, double specificFriction, double frictionLoss, double localCoefficient,
                             TFaultTracker& faults);

// ΣP of a row from its ΔP and the ΣP of the row it joins (0 for the fan):
// ΔP + toFanOfJoined. Only EOverflow.
double ToFan(double segmentLoss, double toFanOfJoined, TFaultTracker& faults);

// A branch's imbalance in %: (pMax - p) / pMax * 100; 0 when pMax is 0.
//   Imbalance(100, 80) -> 20    Imbalance(100, 100) -> 0    Imbalance(0, 0) -> 0
double Imbalance(double pMax, double p, TFaultTracker& faults);

}  // namespace duct::schedule
