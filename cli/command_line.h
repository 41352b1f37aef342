#pragma once

// The console program's command line, parsed strictly: every argument is
// an option it knows, with its value where it takes one, or the one
// schedule file; anything else is a usage error, named.
//
//   schedule.csv                         -> the schedule, CSV to standard output
//   --format json -o out.json -          -> standard input's schedule, JSON into out.json
//   --round 500 --flow 5000 --length 20  -> one round segment, 20 m long
//   --rect 200x200 --flow 1000           -> one rectangular segment (x, X or ×)
//   --output=out.csv in.csv              -> a long option's value after '=' as well
//   -- -odd.csv                          -> after "--", every argument is a file
//   --help, -h / --version               -> the help / the version, whatever else is valid
//   --bogus, a second file, --flow without a shape, --round with a file,
//   --format xml, --rect 200            -> TUsageError

#include "calc/calculation.h"
#include "cli/texts.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

enum class TFormat { Csv, Tsv, Json };

struct THelpCommand {};
struct TVersionCommand {};

struct TScheduleCommand {
    std::string input;                  // a file's name as given; "-": standard input
    std::optional<std::string> output;  // -o FILE; none: standard output
    TFormat format = TFormat::Csv;
};

// The main window's entries: the shape's size, the flow and, with
// --length, the segment switch on and its length; each text as given.
struct TSegmentCommand {
    duct::TCalcRequest request;
};

struct TUsageError {
    TText text;
    std::vector<std::string> arguments;  // the text's, in order
};

using TCommand = std::variant<THelpCommand, TVersionCommand, TScheduleCommand, TSegmentCommand, TUsageError>;

TCommand ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace cli
