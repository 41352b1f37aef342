/*
 * Picks a standard size for a row whose size is left blank. ChooseSize lays out the candidates in
 * the order for the shape, and TSearch runs the row's calculation at each one until a result meets
 * the targets. TSearch keeps whether any candidate gave results and the first candidate's failure.
 * Its Result, taken once after the loop, turns these into the chosen size, that first failure, or
 * NoStandardSize.
 */
#include "schedule/sizing.h"

#include "calc/number_text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace duct::schedule {

namespace {

// Velocity and SpecificPa are read without a check, since only a calculation's results reach here;
// an unset target always passes.
bool Meets(const TResultValues& values, const TTargets& targets)
{
    const double v = *values[TResultField::Velocity];
    const double r = *values[TResultField::SpecificPa];
    return (!targets.velocity || v <= *targets.velocity) && (!targets.friction || r <= *targets.friction);
}

// Example with aspectLimit 4: 500 and 250 allow up to 1000, so they pass; 500 and 100 allow only
// 400, so they fail.
bool WithinAspect(double a, double b, double aspectLimit)
{
    const double allowed = std::min(a, b) * aspectLimit;
    return std::max(a, b) <= allowed;
}

struct TSide {
    std::string_view text;
    double value;
};

// Pairs each standard side's text with its number, parsed with '.' into a tracker whose faults are
// never looked at.
std::vector<TSide> Values(std::span<const std::string_view> texts)
{
    std::vector<TSide> sides;
    sides.reserve(texts.size());
    for (const std::string_view text : texts) {
        TFaultTracker faults;  // the standard sizes are numbers
        sides.push_back({text, ParseNumber(text, '.', faults)});
    }
    return sides;
}

// Tries the candidates in order, as sizing.h states.
class TSearch {
public:
    TSearch(const TCalcRequest& request, const TTargets& targets, char sep)
        : request_(request), targets_(targets), sep_(sep)
    {
    }

    // True when the size meets the target: the search is over.
    bool Try(const TSize& size)
    {
        TCalcRequest request = request_;
        request.diameterText = size.diameter;
        request.sideLengthText = size.sideLength;
        request.sideWidthText = size.sideWidth;
        TCalcValuesOutcome outcome = CalculateValues(request, sep_);
        // Taken before tried_ is set, so only the first candidate tried, the smallest in order,
        // can become smallest_.
        const bool first = !tried_;
        tried_ = true;
        if (const auto* values = std::get_if<TResultValues>(&outcome)) {
            anyResults_ = true;
            if (Meets(*values, targets_)) {
                result_ = TSized{size, *values};
                return true;
            }
            return false;
        }
        if (first)
            smallest_ = CalculationError(outcome);
        return false;
    }

    // Prefers a size that met the targets. Next comes the first candidate's error, where no
    // candidate gave results. Otherwise it gives NoStandardSize, which is also what comes back
    // when nothing was tried.
    std::variant<TSized, TSegmentError> Result() &&
    {
        if (result_)
            return std::move(*result_);
        if (!anyResults_ && smallest_)
            return std::move(*smallest_);
        return TSegmentError{TSegmentProblem::NoStandardSize, kNoStandardSizeMessage};
    }

private:
    const TCalcRequest& request_;
    const TTargets& targets_;
    char sep_;
    bool tried_ = false;
    bool anyResults_ = false;
    std::optional<TSegmentError> smallest_;
    std::optional<TSized> result_;
};

TSize Chosen(TDuctShape shape, std::string_view diameter, std::string_view length, std::string_view width)
{
    return TSize{shape, std::string(diameter), std::string(length), std::string(width), true};
}

}  // namespace

TSegmentError CalculationError(const TCalcValuesOutcome& outcome)
{
    if (const auto* stop = std::get_if<TStop>(&outcome))
        return {TSegmentProblem::Calculation, stop->message};
    return {TSegmentProblem::Calculation, std::get<TCalcError>(outcome).message};
}

std::variant<TSized, TSegmentError> ChooseSize(const TCalcRequest& request, const TTargets& targets,
                                               const TStandardSizes& sizes, double aspectLimit, char sep)
{
    TSearch search(request, targets, sep);
    if (request.shape == TDuctShape::Round) {
        for (const std::string_view d : sizes.diameters)
            if (search.Try(Chosen(TDuctShape::Round, d, {}, {})))
                break;
        return std::move(search).Result();
    }

    const std::vector<TSide> sides = Values(sizes.sides);
    const bool lengthTyped = !request.sideLengthText.empty();
    if (lengthTyped || !request.sideWidthText.empty()) {
        const std::string& typedText = lengthTyped ? request.sideLengthText : request.sideWidthText;
        TFaultTracker faults;
        // The typed side is parsed with the row's separator; a bad one ends sizing with its
        // conversion error before any candidate is tried.
        const double typed = ParseNumber(typedText, sep, faults);
        if (faults.failed())
            return TSegmentError{TSegmentProblem::Calculation, faults.error()->message};
        const std::string_view typedSize = Trimmed(typedText);
        for (const TSide& side : sides) {
            if (!WithinAspect(typed, side.value, aspectLimit))
                continue;
            // The typed side keeps its own axis: a typed length takes the standard value as width,
            // and a typed width takes it as length.
            const TSize size = lengthTyped ? Chosen(TDuctShape::Rectangular, {}, typedSize, side.text)
                                           : Chosen(TDuctShape::Rectangular, {}, side.text, typedSize);
            if (search.Try(size))
                break;
        }
        return std::move(search).Result();
    }

    struct TPair {
        const TSide* longer;
        const TSide* shorter;
        double perimeter;  // half of it, which orders alike
        double area;
    };
    std::vector<TPair> pairs;
    // Each pair once with a as the longer, plus each side with itself (the address test), so
    // squares are candidates too.
    for (const TSide& a : sides)
        for (const TSide& b : sides)
            if (a.value > b.value || (&a == &b)) {
                if (WithinAspect(a.value, b.value, aspectLimit))
                    pairs.push_back({&a, &b, a.value + b.value, a.value * b.value});
            }
    // Orders by half perimeter, then area. For example, 200+120 and 160+160 are both 320, and
    // 24000 < 25600, so 200x120 is tried first.
    std::sort(pairs.begin(), pairs.end(), [](const TPair& x, const TPair& y) {
        return x.perimeter != y.perimeter ? x.perimeter < y.perimeter : x.area < y.area;
    });
    for (const TPair& pair : pairs)
        if (search.Try(Chosen(TDuctShape::Rectangular, {}, pair.longer->text, pair.shorter->text)))
            break;
    return std::move(search).Result();
}

}  // namespace duct::schedule
