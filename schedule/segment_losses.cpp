/*
 * Turns the calculate command's v, R and Rl into a segment's velocity pressure, local loss and
 * loss, adds a row's loss to that of the row it joins, and gives a branch's imbalance. Every step
 * goes through the caller's TFaultTracker, so a fault in any step is recorded there.
 */
#include "schedule/segment_losses.h"

namespace duct::schedule {

TSegmentLosses SegmentLosses(double velocity, double specificFriction, double frictionLoss, double localCoefficient,
                             TFaultTracker& faults)
{
    TSegmentLosses losses;
    losses.velocity = velocity;
    losses.specificFriction = specificFriction;
    losses.frictionLoss = frictionLoss;
    const double square = faults.Mul(velocity, velocity);
    const double half = faults.Div(square, kVelocityPressureHalf);
    losses.velocityPressure = faults.Mul(half, kAirDensity);
    losses.localLoss = faults.Mul(localCoefficient, losses.velocityPressure);
    losses.segmentLoss = faults.Add(frictionLoss, losses.localLoss);
    return losses;
}

double ToFan(double segmentLoss, double toFanOfJoined, TFaultTracker& faults)
{
    return faults.Add(segmentLoss, toFanOfJoined);
}

double Imbalance(double pMax, double p, TFaultTracker& faults)
{
    // A zero pMax would be a division by zero; returning 0 at once keeps Imbalance(0, 0) at 0 with
    // no fault recorded.
    if (pMax == 0.0)
        return 0.0;
    const double difference = faults.Sub(pMax, p);
    const double share = faults.Div(difference, pMax);
    return faults.Mul(share, kPercent);
}

}  // namespace duct::schedule
