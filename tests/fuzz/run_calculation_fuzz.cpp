// RunCalculation keeps to calculation.h for any request: one outcome, the
// same one every time ("no state"); the nine texts only for Results, filled
// as the shape asks; the fixed message of each stop; a conversion message
// naming one of the request's own texts (ParseNumber names the whole text);
// an arithmetic fault's fixed message (errors.h).
// Input: one byte of switches, then the texts separated by newlines: the
// entries of the description's kRequestEntries in its order, the switches
// from bit 0 up (round, segment on), the texts (diameter, length, width,
// flow, segment); the next bit, a comma for the decimal separator.

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "design/window_design.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

using duct::TResultField;

std::vector<std::string> Split(const std::string& s, std::size_t count)
{
    std::vector<std::string> parts(count);
    std::size_t i = 0;
    for (char c : s) {
        if (c == '\n' && i + 1 < count)
            ++i;
        else
            parts[i] += c;
    }
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 512)
        return 0;
    namespace design = duct::design;
    const std::uint8_t flags = data[0];
    const auto textCount = static_cast<std::size_t>(std::count_if(
        design::kRequestEntries.begin(), design::kRequestEntries.end(),
        [](const design::TRequestEntry& entry) { return !design::IsSwitch(entry.field); }));
    const std::vector<std::string> texts =
        Split(std::string(reinterpret_cast<const char*>(data + 1), size - 1), textCount);
    design::TEntries entries;
    int bit = 0;
    std::size_t text = 0;
    for (const design::TRequestEntry& entry : design::kRequestEntries) {
        if (design::IsSwitch(entry.field))
            entries.emplace(std::string(entry.control), ((flags >> bit++) & 1) != 0);
        else
            entries.emplace(std::string(entry.control), texts[text++]);
    }
    const duct::TCalcRequest request = design::RequestFrom(entries);
    const char sep = ((flags >> bit) & 1) ? ',' : '.';

    const duct::TCalcOutcome out = duct::RunCalculation(request, sep);
    Check(out == duct::RunCalculation(request, sep), "the same outcome every time");

    if (const auto* results = std::get_if<duct::TResultTexts>(&out)) {
        const bool round = request.shape == duct::TDuctShape::Round;
        for (const TResultField field : duct::kResultFields) {
            const bool shown = field == TResultField::Diameter ? round
                               : (field == TResultField::SideLength || field == TResultField::SideWidth) ? !round
                                                                                                        : true;
            Check((*results)[field].empty() != shown, "the fields the shape shows, and only those");
            Check((*results)[field].size() <= duct::kResultMaxLength, "renderings of at most kResultMaxLength characters");
        }
        Check(!request.flowText.empty(), "no results without a flow");
        Check(!request.segmentOn || !request.segmentText.empty(), "no results without a segment length");
    } else if (const auto* stop = std::get_if<duct::TStop>(&out)) {
        switch (stop->kind) {
        case duct::TStopKind::MissingFlow:
            Check(request.flowText.empty() && stop->message == "请输入风量！", "a missing flow");
            break;
        case duct::TStopKind::MissingSegmentLength:
            Check(request.segmentOn && request.segmentText.empty() && stop->message == "请输入管段长度！",
                  "a missing segment length");
            break;
        case duct::TStopKind::NoConvergence:
            Check(stop->message == "出界", "the no-convergence mark");
            break;
        }
    } else {
        const auto& error = std::get<duct::TCalcError>(out);
        if (error.kind == duct::TErrorKind::EConvertError) {
            bool named = false;
            for (const std::string& t : texts)
                named = named || error.message == "'" + t + "' is not a valid floating point value";
            Check(named, "a conversion message naming one of the texts");
        } else {
            Check(error.message == duct::ArithmeticMessage(error.kind), "an arithmetic fault's message");
        }
    }
    return 0;
}
