// The native core's answers, for the page's cross-check: on standard input,
// one request a line, the JSON the page gives its core (web/request_json.h);
// on standard output, a line for each,
//   {"outcome":OUTCOME,"shown":SHOWN}
// its outcome, and what the window shows for it, as outcome_json.h writes
// them. A line that is no request ends the run with status 2, saying why.
// Usage: duct_reference

#include "calc/calculation.h"
#include "design/shown.h"
#include "design/window_design.h"
#include "web/outcome_json.h"
#include "web/request_json.h"

#include <iostream>
#include <string>
#include <variant>

int main(int argc, char**)
{
    if (argc != 1) {
        std::cerr << "usage: duct_reference\n";
        return 2;
    }
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        const auto read = duct::web::ReadPageRequest(line);
        if (const auto* refused = std::get_if<duct::web::TRequestJsonError>(&read)) {
            std::cerr << "line " << number << ", byte " << refused->offset << ": " << refused->message << '\n';
            return 2;
        }
        const duct::web::TPageRequest& request = std::get<duct::web::TPageRequest>(read);
        const duct::TCalcOutcome outcome =
            duct::RunCalculation(duct::design::RequestFrom(request.entries), request.decimalSeparator);
        std::cout << "{\"outcome\":" << duct::web::OutcomeJson(outcome)
                  << ",\"shown\":" << duct::web::ShownJson(duct::design::ShownFor(outcome, request.title)) << "}\n";
    }
    return 0;
}
