// ductcalc-cli: the duct schedule, and one segment, on the command line
// (command_line.h), for spreadsheets and scripts.

#include "cli/command_line.h"
#include "cli/files.h"
#include "cli/platform.h"
#include "cli/schedule_run.h"
#include "cli/segment_shown.h"
#include "cli/texts.h"
#include "design/application_title.h"
#include "design/schedule_design.h"

#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <variant>

namespace {

using namespace cli;

// The exit statuses.
constexpr int kAllComputed = 0;
constexpr int kNotAllComputed = 1;  // rows, or the segment, without results; every other row still written
constexpr int kUsageOrFileError = 2;  // a usage error, or a file that cannot be read or written

// Taken from the build's DUCT_CLI_NAME; it starts every message and fills the usage and version
// texts.
constexpr std::string_view kProgramName = DUCT_CLI_NAME;

// One line on standard error, after the program's name.
void Say(const std::string& line) { std::cerr << kProgramName << ": " << line << '\n'; }

// Written by size, so the text goes out byte for byte, embedded NULs included.
void Print(const std::string& text) { std::cout.write(text.data(), static_cast<std::streamsize>(text.size())); }

// The help: the usage, then the entry columns a schedule's header names.
std::string Help(TLanguage language)
{
    std::string help = Text(TText::Usage, language, {kProgramName}) + "\n";
    help += Text(TText::ColumnsHeading, language) + "\n";
    // Only columns whose source is an entry are listed; result columns are left out.
    for (const auto& column : duct::design::ScheduleColumns())
        if (std::holds_alternative<duct::schedule::TEntry>(column.source)) {
            help += "  " + std::string(column.caption) + " / " + std::string(column.english);
            if (language == TLanguage::Chinese)  // the description's help is Chinese
                help += "：" + std::string(column.help);
            help += "\n";
        }
    return help;
}

int ComputeScheduleFile(const TScheduleCommand& command, TLanguage language)
{
    // Messages name standard input in the user's language instead of "-".
    const std::string inputName = command.input == "-" ? Text(TText::StandardInput, language) : command.input;
    std::optional<std::string> bytes = ReadInput(command.input);
    if (!bytes) {
        Say(Text(TText::CannotRead, language, {inputName}));
        return kUsageOrFileError;
    }

    // "-o -" means standard output, the same as giving no -o.
    const bool toFile = command.output && *command.output != "-";
    std::optional<TReplacingFile> file;
    if (toFile) {
        // The temporary file is made before computing, so an unwritable output is reported before
        // any work is done.
        file.emplace(*command.output);
        if (!file->opened()) {
            Say(Text(TText::CannotWrite, language, {*command.output}));
            return kUsageOrFileError;
        }
    }
    const TScheduleRun run = RunSchedule(std::move(*bytes), command.format, toFile ? file->stream() : std::cout);
    // When writing to a file, these early returns destroy the uncommitted file, which removes its
    // temporary and leaves the old output untouched.
    if (const auto* error = std::get_if<duct::schedule::TFileError>(&run)) {
        Say(Text(TText::FileProblem, language,
                 {inputName, std::to_string(error->line), std::to_string(error->column),
                  duct::schedule::FileProblemText(error->problem, language == TLanguage::English
                                                                     ? duct::schedule::TFileLanguage::English
                                                                     : duct::schedule::TFileLanguage::Chinese)}));
        return kUsageOrFileError;
    }
    if (const auto* error = std::get_if<duct::TCalcError>(&run)) {
        Say(Text(TText::SettingsProblem, language, {error->message}));
        return kUsageOrFileError;
    }
    // Committed even when rows failed: those rows are still written, and only the exit status
    // tells.
    if (toFile && !file->Commit()) {
        Say(Text(TText::CannotWrite, language, {*command.output}));
        return kUsageOrFileError;
    }
    const auto& computed = std::get<TComputedSchedule>(run);
    // Reported after the output is complete, each by its row number, its id and its message.
    for (const TFailedRow& row : computed.failed)
        Say(Text(TText::RowProblem, language, {std::to_string(row.row), row.id, row.message}));
    return computed.failed.empty() ? kAllComputed : kNotAllComputed;
}

int Run(int argc, char** argv, TLanguage language)
{
    const TCommand command = ParseCommandLine(platform::Arguments(argc, argv));
    if (const auto* error = std::get_if<TUsageError>(&command)) {
        // Text takes views, so the error's strings are viewed rather than passed as strings.
        const std::vector<std::string_view> arguments(error->arguments.begin(), error->arguments.end());
        Say(Text(error->text, language, arguments));
        Say(Text(TText::TryHelp, language, {kProgramName}));
        return kUsageOrFileError;
    }
    if (std::holds_alternative<THelpCommand>(command)) {
        Print(Help(language));
        return kAllComputed;
    }
    if (std::holds_alternative<TVersionCommand>(command)) {
        Print(std::string(kProgramName) + " " + DUCT_VERSION + "\n");
        return kAllComputed;
    }
    if (const auto* segment = std::get_if<TSegmentCommand>(&command)) {
        const TSegmentShown shown =
            ShowSegment(segment->request, duct::design::ApplicationTitle(platform::ProgramFileName(argc, argv)));
        Print(shown.results);
        // The segment's message goes to standard error as it stands, without the program's name.
        if (!shown.message.empty())
            std::cerr << shown.message << '\n';
        return shown.computed ? kAllComputed : kNotAllComputed;
    }
    // Every other alternative returned above, so only a schedule command remains.
    return ComputeScheduleFile(std::get<TScheduleCommand>(command), language);
}

}  // namespace

int main(int argc, char** argv)
{
    // Runs before any output, so that every stream is set up first.
    platform::PrepareConsole();
    // Chosen outside the try so that the handlers below can still speak the user's language.
    const TLanguage language = platform::ChineseUser() ? TLanguage::Chinese : TLanguage::English;
    try {
        const int status = Run(argc, argv, language);
        // Standard output is buffered, so a failed write may only show here; this check covers the
        // help and version output too.
        if (!std::cout.flush()) {  // a full disk, a closed pipe
            Say(Text(TText::CannotWrite, language, {Text(TText::StandardOutput, language)}));
            return kUsageOrFileError;
        }
        return status;
    } catch (const std::bad_alloc&) {
        Say(Text(TText::OutOfMemory, language));
    } catch (const std::exception& error) {
        Say(error.what());
    }
    // Any caught exception ends the program with the usage-or-file status.
    return kUsageOrFileError;
}
