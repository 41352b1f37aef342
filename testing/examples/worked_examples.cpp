/*
 * Holds the worked examples' table and turns an example into what each test needs. The helpers
 * give the request typed with another decimal separator, the outcome the calculate command should
 * give with padded result texts, and the main window's entries by control name. Round and Rect
 * fill a request's shape, size, flow and segment texts. Numbers lays the expected texts over the
 * result fields.
 */
#include "testing/examples/worked_examples.h"

#include "calc/number_text.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace duct::examples {

namespace {

// Side texts stay empty. The segment switch defaults to off with an empty length, so two arguments
// give a request with no length.
TCalcRequest Round(std::string diameter, std::string flow, bool segmentOn = false, std::string segment = "")
{
    TCalcRequest r;
    r.shape = TDuctShape::Round;
    r.diameterText = std::move(diameter);
    r.flowText = std::move(flow);
    r.segmentOn = segmentOn;
    r.segmentText = std::move(segment);
    return r;
}

TCalcRequest Rect(std::string length, std::string width, std::string flow, bool segmentOn = false,
                  std::string segment = "")
{
    TCalcRequest r;
    r.shape = TDuctShape::Rectangular;
    r.sideLengthText = std::move(length);
    r.sideWidthText = std::move(width);
    r.flowText = std::move(flow);
    r.segmentOn = segmentOn;
    r.segmentText = std::move(segment);
    return r;
}

// In writing order: V, G, Z1, Z2, ZZ1, ZZ2, D, L, W.
TExpected Numbers(std::initializer_list<const char*> inOrder)
{
    TNumbers numbers;
    auto text = inOrder.begin();
    for (const TResultField field : kResultFields)
        if (text != inOrder.end())
            numbers[field] = *text++;
    return numbers;
}

// Replaces every '.'; the table's texts hold '.' only as a decimal point, so only that changes.
std::string WithSeparator(std::string text, char sep)
{
    std::replace(text.begin(), text.end(), '.', sep);
    return text;
}


}  // namespace

std::span<const TWorkedExample> WorkedExamples()
{
    // Made at its first use, so that a caller made before main() finds it.
    static const TWorkedExample examples[] = {
        {kRound500, "round 500 at 5000 m3/h over 20 m -> 7.10 ... 21.17", Round("500", "5000", true, "20"),
         Numbers({"7.10", "5000.00", "1.06", "0.11", "21.17", "2.16", "500.00", "", ""})},
        {kRect200, "rectangular 200 x 200 at 1000 m3/h -> 7.01 ... 200.00", Rect("200", "200", "1000"),
         Numbers({"7.01", "1000.00", "3.20", "0.33", "0.00", "0.00", "", "200.00", "200.00"})},
        {kRect200Over10, "rectangular 200 x 200 at 1000 m3/h over 10 m -> 31.98", Rect("200", "200", "1000", true, "10"),
         Numbers({"7.01", "1000.00", "3.20", "0.33", "31.98", "3.26", "", "200.00", "200.00"})},
        {kRect200Over20, "rectangular 200 x 200 at 1000 m3/h over 20 m -> 63.95", Rect("200", "200", "1000", true, "20"),
         Numbers({"7.01", "1000.00", "3.20", "0.33", "63.95", "6.52", "", "200.00", "200.00"})},
        // Unequal sides: length and width are not swapped on the way.
        {kRect2000, "rectangular 2000 x 1250 at 50000 m3/h over 100 m -> 5.56 ... 17.19",
         Rect("2000", "1250", "50000", true, "100"),
         Numbers({"5.56", "50000.00", "0.17", "0.02", "17.19", "1.75", "", "2000.00", "1250.00"})},
        {kNearlyStill, "round 100 at 0.001 m3/h -> all 0.00 but the echo", Round("100", "0.001"),
         Numbers({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "100.00", "", ""})},
        {kNoConvergence, "round 100 at 0.01 m3/h -> 出界", Round("100", "0.01"),
         TStop{TStopKind::NoConvergence, kNoConvergenceMark}},
        {kMissingFlow, "rectangular 200 x 200, no flow -> 请输入风量！", Rect("200", "200", ""),
         TStop{TStopKind::MissingFlow, kMissingFlowMessage}},
        {kMissingSegment, "rectangular 200 x 200 at 1000 m3/h, segment on and empty -> 请输入管段长度！",
         Rect("200", "200", "1000", true, ""), TStop{TStopKind::MissingSegmentLength, kMissingSegmentMessage}},
        {kBadDiameter, "round abc, no flow -> names abc", Round("abc", ""),
         TCalcError{TErrorKind::EConvertError, "'abc' is not a valid floating point value"}},
    };
    return examples;
}

const TWorkedExample& Example(std::string_view key)
{
    // Linear search over the table; each key constant names one example, so the first match is the
    // only one.
    for (const TWorkedExample& example : WorkedExamples())
        if (example.key == key)
            return example;
    throw std::out_of_range("no worked example " + std::string(key));
}

TCalcRequest RequestWith(const TWorkedExample& example, char decimalSeparator)
{
    // All five texts are rewritten, empty ones included, which stay empty.
    TCalcRequest r = example.request;
    for (std::string* t : {&r.diameterText, &r.sideLengthText, &r.sideWidthText, &r.flowText, &r.segmentText})
        *t = WithSeparator(*t, decimalSeparator);
    return r;
}

TCalcOutcome OutcomeWith(const TWorkedExample& example, char decimalSeparator)
{
    // Stops and errors come back as the table has them, whatever the separator.
    if (const auto* stop = std::get_if<TStop>(&example.expected))
        return *stop;
    if (const auto* error = std::get_if<TCalcError>(&example.expected))
        return *error;
    const TNumbers& numbers = std::get<TNumbers>(example.expected);
    TResultTexts texts;
    for (const TResultField field : kResultFields) {
        const std::string& number = numbers[field];
        // An empty text leaves the field unset, as for a field the shape does not show. Others are
        // right-aligned to kResultWidth with spaces: with a width of 22, "7.01" gets 18 spaces.
        if (!number.empty())
            texts[field] = std::string(kResultWidth > number.size() ? kResultWidth - number.size() : 0, ' ') +
                           WithSeparator(number, decimalSeparator);
    }
    return texts;
}

design::TEntries EntriesFor(const TCalcRequest& request)
{
    design::TEntries entries;
    // One entry per kRequestEntries item, keyed by its control name. Round carries the shape as a
    // checked state, so a rectangular request gives false.
    for (const design::TRequestEntry& entry : design::kRequestEntries) {
        design::TEntryValue value;
        switch (entry.field) {
        case design::TRequestField::Round: value = request.shape == TDuctShape::Round; break;
        case design::TRequestField::Diameter: value = request.diameterText; break;
        case design::TRequestField::SideLength: value = request.sideLengthText; break;
        case design::TRequestField::SideWidth: value = request.sideWidthText; break;
        case design::TRequestField::Flow: value = request.flowText; break;
        case design::TRequestField::SegmentOn: value = request.segmentOn; break;
        case design::TRequestField::Segment: value = request.segmentText; break;
        }
        entries.emplace(std::string(entry.control), std::move(value));
    }
    return entries;
}

}  // namespace duct::examples
