#include "calculation.h"

#include "number_text.h"

#include <optional>

namespace duct {

namespace {

TCalcOutcome Failure(const TCalcError& error)
{
    TCalcOutcome out;
    out.kind = TOutcomeKind::Failed;
    out.errorKind = error.kind;
    out.message = error.message;
    return out;
}

TCalcOutcome Stop(TOutcomeKind kind, const char* message)
{
    TCalcOutcome out;
    out.kind = kind;
    out.message = message;
    return out;
}

// The working size of a nominal size text.
TNumberResult ParseWorkingDimension(const std::string& text, char sep)
{
    const TNumberResult nominal = ParseNumber(text, sep);
    return nominal.ok() ? WorkingDimension(nominal.value) : nominal;
}

}  // namespace

TCalcOutcome RunCalculation(const TCalcRequest& request, char sep)
{
    TDuctGeometry geometry;
    if (request.shape == TDuctShape::Round) {
        const TNumberResult d = ParseWorkingDimension(request.diameterText, sep);
        if (!d.ok())
            return Failure(*d.error);
        geometry = RoundGeometry(d.value);
    } else {
        const TNumberResult a = ParseWorkingDimension(request.sideLengthText, sep);
        if (!a.ok())
            return Failure(*a.error);
        const TNumberResult b = ParseWorkingDimension(request.sideWidthText, sep);
        if (!b.ok())
            return Failure(*b.error);
        const TGeometryResult rect = RectangularGeometry(a.value, b.value);
        if (rect.error)
            return Failure(*rect.error);
        geometry = rect.geometry;
    }

    if (request.flowText.empty())
        return Stop(TOutcomeKind::MissingFlow, kMissingFlowMessage);
    const TNumberResult flow = ParseNumber(request.flowText, sep);
    if (!flow.ok())
        return Failure(*flow.error);

    const TNumberResult v = Velocity(geometry, flow.value);
    if (!v.ok())
        return Failure(*v.error);
    const TNumberResult re = ReynoldsNumber(v.value, geometry.hydraulic);
    if (!re.ok())
        return Failure(*re.error);

    const TFrictionSolution lambda = SolveFrictionFactor(re.value, geometry.hydraulic);
    if (lambda.status == TSolveStatus::Fault)
        return Failure(*lambda.error);
    if (lambda.status == TSolveStatus::NoConvergence)
        return Stop(TOutcomeKind::NoConvergence, kNoConvergenceMark);

    const TNumberResult r = SpecificFriction(lambda.lambda, v.value, geometry.hydraulic);
    if (!r.ok())
        return Failure(*r.error);

    std::optional<double> segment;
    if (request.segmentOn) {
        if (request.segmentText.empty())
            return Stop(TOutcomeKind::MissingSegmentLength, kMissingSegmentMessage);
        const TNumberResult length = ParseNumber(request.segmentText, sep);
        if (!length.ok())
            return Failure(*length.error);
        segment = length.value;
    }
    const TNumberResult p = TotalFriction(r.value, segment);
    if (!p.ok())
        return Failure(*p.error);

    // Every value is formed before any text, so a fault leaves no result.
    std::array<std::optional<TNumberResult>, kResultFieldCount> values;
    auto set = [&values](TResultField field, const TNumberResult& value) {
        values[static_cast<std::size_t>(field)] = value;
    };
    set(TResultField::Velocity, v);
    set(TResultField::Flow, flow);
    set(TResultField::SpecificPa, r);
    set(TResultField::SpecificMmWater, WaterColumn(r.value));
    set(TResultField::TotalPa, p);
    set(TResultField::TotalMmWater, WaterColumn(p.value));
    if (geometry.shape == TDuctShape::Round) {
        set(TResultField::Diameter, DimensionEcho(geometry.diameter));
    } else {
        set(TResultField::SideLength, DimensionEcho(geometry.sideA));
        set(TResultField::SideWidth, DimensionEcho(geometry.sideB));
    }

    TCalcOutcome out;
    for (std::size_t i = 0; i < kResultFieldCount; ++i) {
        if (!values[i])
            continue;  // not shown for this shape: the field is cleared
        if (!values[i]->ok())
            return Failure(*values[i]->error);
        out.results.texts[i] = FormatResult(values[i]->value, sep);
    }
    return out;
}

}  // namespace duct
