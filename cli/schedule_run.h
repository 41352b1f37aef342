#pragma once

// A schedule file computed and written again with its results: the
// console program's work on a file, apart from its command line and its
// streams, so that the benchmark measures exactly it.
//
// CSV and TSV are the core's files (schedule/schedule_csv.h). The JSON is
// one object:
//   settings        each setting's text, by its key, the default's where the
//                   schedule leaves it empty: {"aspect_limit": "4", ...}
//   rows            for each row: "row" (its number, from 1), "entries"
//                   (each entry's text, by its column's key), "extra" (the
//                   columns the schedule does not know, in order, each as
//                   {"header": ..., "text": ...}: headers may repeat),
//                   "results" (each result cell as the table shows it, by
//                   its column's key, the message among them), and the
//                   flags "failed", "chosen", "critical", "flagged"
//   runs            for each run: "end" (its end row's number), "id" (that
//                   row's 编号), "resistance" (null when incomplete)
//   critical_run    the most unfavourable run as a run, with "rows" (the
//                   numbers of the rows on it); null when there is none
//   incomplete_runs whether some run is incomplete
//   summary         the line under the table
// Every value is a text, as typed or as the table shows it, so that no
// reader rounds the digits again; row numbers are numbers.

#include "calc/errors.h"
#include "cli/command_line.h"
#include "schedule/schedule_csv.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace cli {

// A row that has no results: a segment error or a link problem.
struct TFailedRow {
    std::size_t row = 0;  // from 1
    std::string id;       // its 编号
    std::string message;  // its message cell
};

struct TComputedSchedule {
    std::vector<TFailedRow> failed;
};

// The schedule computed, or why not: a file that cannot be read (its line
// and column), or settings that are not numbers (nothing is written then).
using TScheduleRun = std::variant<TComputedSchedule, duct::schedule::TFileError, duct::TCalcError>;

// Reads `bytes`, which it lets go once read, computes every row with the
// description's standard sizes, and writes the schedule in `format` to
// `out`. Numbers are read and written with a full stop.
TScheduleRun RunSchedule(std::string bytes, TFormat format, std::ostream& out);

}  // namespace cli
