// The native core's answers, for the page's cross-check: one request a line
// on standard input; a line on standard output for each,
//   {"outcome":OUTCOME,"shown":SHOWN}
// its outcome, and what the window shows for it with the error box's caption
// TITLE, as outcome_json.h writes them. Usage: duct_reference TITLE. A
// request line is
//   ROUND SEGMENT_ON SEPARATOR DIAMETER LENGTH WIDTH FLOW SEGMENT
// ROUND and SEGMENT_ON 0 or 1, SEPARATOR a character code, and each text its
// UTF-8 bytes in hex, "-" for the empty text: any text, blanks and tabs
// included, stays one field.

#include "calc/calculation.h"
#include "web/outcome_json.h"
#include "design/shown.h"

#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int kHexBase = 16;

std::string FromHex(const std::string& hex)
{
    std::string text;
    if (hex == "-")
        return text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, kHexBase));
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: duct_reference TITLE\n";
        return 2;
    }
    const std::string title = argv[1];
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        int round = 0;
        int segmentOn = 0;
        int separator = 0;
        std::string diameter, length, width, flow, segment;
        if (!(fields >> round >> segmentOn >> separator >> diameter >> length >> width >> flow >> segment)) {
            std::cerr << "not a request: " << line << '\n';
            return 2;
        }
        duct::TCalcRequest request;
        request.shape = round ? duct::TDuctShape::Round : duct::TDuctShape::Rectangular;
        request.diameterText = FromHex(diameter);
        request.sideLengthText = FromHex(length);
        request.sideWidthText = FromHex(width);
        request.flowText = FromHex(flow);
        request.segmentOn = segmentOn != 0;
        request.segmentText = FromHex(segment);
        const duct::TCalcOutcome outcome = duct::RunCalculation(request, static_cast<char>(separator));
        std::cout << "{\"outcome\":" << duct::web::OutcomeJson(outcome)
                  << ",\"shown\":" << duct::web::ShownJson(duct::design::ShownFor(outcome, title)) << "}\n";
    }
    return 0;
}
