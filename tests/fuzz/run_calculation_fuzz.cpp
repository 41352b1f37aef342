// RunCalculation keeps to calculation.h for any request: one outcome, the
// same one every time ("no state"); the nine texts only for Results, filled
// as the shape asks; the fixed message of each stop; a conversion message
// naming one of the request's own texts (ParseNumber names the whole text);
// an arithmetic fault's fixed message (errors.h).
// Input: one byte of switches (bit 0 round, bit 1 segment on, bit 2 comma),
// then the five texts separated by newlines: diameter, length, width, flow,
// segment.

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "tests/fuzz/fuzz_check.h"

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
    const std::uint8_t flags = data[0];
    const std::vector<std::string> texts = Split(std::string(reinterpret_cast<const char*>(data + 1), size - 1), 5);
    duct::TCalcRequest request;
    request.shape = (flags & 1) ? duct::TDuctShape::Round : duct::TDuctShape::Rectangular;
    request.segmentOn = (flags & 2) != 0;
    const char sep = (flags & 4) ? ',' : '.';
    request.diameterText = texts[0];
    request.sideLengthText = texts[1];
    request.sideWidthText = texts[2];
    request.flowText = texts[3];
    request.segmentText = texts[4];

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
