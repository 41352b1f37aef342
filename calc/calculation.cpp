/*
 * Turns the window's entry texts into one outcome through a single fault tracker that every parse
 * and model step shares. CalculateValues walks the steps in a fixed order and checks the tracker
 * only at step boundaries, so the steps within one group all run before a fault is looked at.
 * RenderResults turns the values into texts. RunCalculation runs the two in that order and hands a
 * stop or error through unchanged. The schedule calls CalculateValues directly, so it sees the
 * same numbers the window renders.
 */
#include "calc/calculation.h"

#include "calc/number_text.h"

#include <optional>
#include <utility>

namespace duct {

TCalcValuesOutcome CalculateValues(const TCalcRequest& request, char sep)
{
    TFaultTracker faults;
    // Parses a nominal size and reduces it to metres in one go. A parse fault stays in the
    // tracker, and the dimension step still runs on the meaningless value.
    const auto working = [&](const std::string& nominalText) {
        return WorkingDimension(ParseNumber(nominalText, sep, faults), faults);
    };

    // The size: the diameter, or the length and then the width.
    TDuctGeometry geometry;
    if (request.shape == TDuctShape::Round) {
        geometry = RoundGeometry(working(request.diameterText));
    } else {
        const double a = working(request.sideLengthText);
        const double b = working(request.sideWidthText);
        // Both sides are parsed before any check, so the hydraulic diameter is formed even when a
        // side failed. The check below catches that.
        geometry = RectangularGeometry(a, b, faults);
    }
    // This check comes before the empty-flow test. So Round "abc" with an empty flow yields the
    // conversion error, not MissingFlow.
    if (faults.failed())
        return *faults.error();

    // The flow, velocity and Reynolds number, and the friction factor.
    if (request.flowText.empty())
        return TStop{TStopKind::MissingFlow, kMissingFlowMessage};
    const double flow = ParseNumber(request.flowText, sep, faults);
    const double v = Velocity(geometry, flow, faults);
    const double re = ReynoldsNumber(v, geometry.hydraulic, faults);
    const TFrictionSolution friction = SolveFrictionFactor(re, geometry.hydraulic, faults);
    if (faults.failed())
        return *faults.error();
    // A non-converged factor is not a fault. It is reported as a stop, and no friction value is
    // formed.
    if (!friction.converged)
        return TStop{TStopKind::NoConvergence, kNoConvergenceMark};

    // The specific friction, and the segment's total when it has a length.
    const double r = SpecificFriction(friction.lambda, v, geometry.hydraulic, faults);
    if (faults.failed())
        return *faults.error();
    std::optional<double> segment;
    if (request.segmentOn) {
        // An empty text is refused only while the switch is on. With it off, segment stays empty
        // and the total is 0.
        if (request.segmentText.empty())
            return TStop{TStopKind::MissingSegmentLength, kMissingSegmentMessage};
        segment = ParseNumber(request.segmentText, sep, faults);
    }
    const double p = TotalFriction(r, segment, faults);

    // Every value is formed before any text, so a fault leaves no result.
    TResultValues values;
    values[TResultField::Velocity] = v;
    values[TResultField::Flow] = flow;
    values[TResultField::SpecificPa] = r;
    values[TResultField::SpecificMmWater] = WaterColumn(r, faults);
    values[TResultField::TotalPa] = p;
    values[TResultField::TotalMmWater] = WaterColumn(p, faults);
    // Only the fields this shape shows get a value. A rectangular duct leaves Diameter empty, and
    // RenderResults then leaves its text empty.
    if (geometry.shape == TDuctShape::Round) {
        values[TResultField::Diameter] = DimensionEcho(geometry.diameter, faults);
    } else {
        values[TResultField::SideLength] = DimensionEcho(geometry.sideA, faults);
        values[TResultField::SideWidth] = DimensionEcho(geometry.sideB, faults);
    }
    if (faults.failed())
        return *faults.error();
    return values;
}

TResultTexts RenderResults(const TResultValues& values, char sep)
{
    TResultTexts texts;
    for (const TResultField field : kResultFields) {
        // A field this shape does not show stays empty: the window clears it.
        if (const auto& value = values[field])
            texts[field] = FormatResult(*value, sep);
    }
    return texts;
}

TCalcOutcome RunCalculation(const TCalcRequest& request, char sep)
{
    TCalcValuesOutcome outcome = CalculateValues(request, sep);
    if (const auto* values = std::get_if<TResultValues>(&outcome))
        return RenderResults(*values, sep);
    if (auto* stop = std::get_if<TStop>(&outcome))
        return std::move(*stop);
    return std::get<TCalcError>(std::move(outcome));
}

}  // namespace duct
