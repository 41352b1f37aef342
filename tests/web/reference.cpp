// The native core's answers, for the page's cross-checks. On standard
// input, one question a line; on standard output, a line for each.
//   duct_reference              a request of the main window, the JSON the
//                               page gives its core (web/request_json.h);
//                               answered {"outcome":OUTCOME,"shown":SHOWN},
//                               its outcome and what the window shows for it,
//                               as outcome_json.h writes them
//   duct_reference --schedules  a schedule as the page holds its texts
//                               (ReadPageSchedule); answered as the page's core
//                               answers it (duct_schedule_compute): each row's
//                               ShownRowJson and the summary,
//                               {"rows":[...],"summary":"..."}, or
//                               {"error":"..."} where a setting is no number
// A line that is no question ends the run with status 2, saying why.

#include "calc/calculation.h"
#include "design/schedule_design.h"
#include "design/shown.h"
#include "design/window_design.h"
#include "schedule/schedule.h"
#include "web/outcome_json.h"
#include "web/request_json.h"

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

namespace {

std::string RequestAnswer(const duct::web::TPageRequest& request)
{
    const duct::TCalcOutcome outcome =
        duct::RunCalculation(duct::design::RequestFrom(request.entries), request.decimalSeparator);
    return "{\"outcome\":" + duct::web::OutcomeJson(outcome) +
           ",\"shown\":" + duct::web::ShownJson(duct::design::ShownFor(outcome, request.title)) + "}";
}

std::string ScheduleAnswer(const duct::web::TPageSchedule& page)
{
    using duct::web::JsonString;
    const auto computed =
        duct::schedule::ComputeSchedule(page.schedule, duct::design::StandardSizes(), page.decimalSeparator);
    if (const auto* error = std::get_if<duct::TCalcError>(&computed))
        return "{\"error\":" + JsonString(error->message) + '}';
    const auto& outcome = std::get<duct::schedule::TScheduleOutcome>(computed);
    std::string out = "{\"rows\":[";
    for (std::size_t row = 0; row < page.schedule.rows.size(); ++row) {
        if (row)
            out += ',';
        out += duct::web::ShownRowJson(duct::design::ShownRow(outcome, row, page.decimalSeparator));
    }
    return out + "],\"summary\":" +
           JsonString(duct::design::ShownSummary(page.schedule, outcome, page.decimalSeparator)) + '}';
}

// Each line read by `read` and answered by `answer`; status 2 at the first that is none.
template <class Read, class Answer>
int AnswerLines(Read read, Answer answer)
{
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        const auto question = read(line);
        if (const auto* refused = std::get_if<duct::web::TRequestJsonError>(&question)) {
            std::cerr << "line " << number << ", byte " << refused->offset << ": " << refused->message << '\n';
            return 2;
        }
        std::cout << answer(std::get<0>(question)) << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 1)
        return AnswerLines(duct::web::ReadPageRequest, RequestAnswer);
    if (argc == 2 && std::string_view(argv[1]) == "--schedules")
        return AnswerLines(duct::web::ReadPageSchedule, ScheduleAnswer);
    std::cerr << "usage: duct_reference [--schedules]\n";
    return 2;
}
