#pragma once

// The console program's own texts, in Chinese and in English: the one
// table of them. The schedule's own messages (the core's, the
// description's) are Chinese in both.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace cli {

enum class TLanguage { Chinese, English };

// {1}, {2}, ... in a text stand for its arguments, in order.
enum class TText {
    Usage,            // --help: {1} the program's name; the columns follow
    ColumnsHeading,   // before the columns' list in --help
    TryHelp,          // after a usage error: {1} the program's name
    UnknownOption,    // {1} the option as given
    MissingValue,     // {1} the option
    RepeatedOption,   // {1} the option
    BadFormat,        // {1} the value given to --format
    BadRectangle,     // {1} the value given to --rect
    TwoInputs,        // {1} {2} the two files
    NoInput,
    TwoShapes,
    SegmentAndFile,   // {1} the file
    NeedsShape,       // {1} the option that needs --round or --rect
    NeedsSchedule,    // {1} the option that needs a schedule file
    StandardInput,    // the name of "-" as the schedule file
    StandardOutput,   // the name of the output when there is no -o
    CannotRead,       // {1} the file
    CannotWrite,      // {1} the file
    FileProblem,      // {1} the file, {2} line, {3} column, {4} the reader's message
    SettingsProblem,  // {1} the message about the schedule's settings
    RowProblem,       // {1} the row's number, {2} its 编号, {3} its message
    OutOfMemory,
    Count,            // not a text: how many there are
};

std::string Text(TText text, TLanguage language, std::span<const std::string_view> arguments);
std::string Text(TText text, TLanguage language, std::initializer_list<std::string_view> arguments = {});

}  // namespace cli
