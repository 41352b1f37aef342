// The schedule's files keep to schedule_csv.h for any bytes: one outcome,
// the same every time; an error at a place in the text; a schedule read,
// written and read again is the same schedule, as CSV and as TSV, with its
// results or without; cells read, written and read again are the same
// cells. A crash, a hang or a sanitizer's report is a finding too.
// Input: one byte of switches (bit 0: the edition's decimal comma, bits 1-2:
// the cells' delimiter, ',' ';' or a tab), then the text.

#include "design/schedule_design.h"
#include "tests/fuzz/fuzz_check.h"
#include "schedule/schedule_csv.h"

#include <cstdint>
#include <string_view>
#include <variant>

namespace {

using namespace duct::schedule;

constexpr char kDelimiters[] = {',', ';', '\t', ','};

// Lines as a text editor counts them: CRLF, CR or LF ends one.
std::size_t LineCount(std::string_view text)
{
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

void CheckPlace(const TFileError& error, std::string_view text)
{
    Check(error.line >= 1 && error.line <= LineCount(text), "an error on a line of the text");
    Check(error.column >= 1 && error.column <= kMaxColumns + 1, "an error in a column of its line");
    Check(!FileErrorText(error).empty(), "an error's text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const char delimiter = kDelimiters[(data[0] >> 1) & 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto read = ReadSchedule(text, separator);
    Check(read == ReadSchedule(text, separator), "the same outcome every time");
    if (const auto* error = std::get_if<TFileError>(&read)) {
        CheckPlace(*error, text);
    } else {
        const TSchedule& schedule = std::get<TSchedule>(read);
        for (const TFileKind kind : {TFileKind::Csv, TFileKind::Tsv}) {
            const auto again = ReadSchedule(WriteSchedule(schedule, nullptr, kind, separator), separator);
            Check(again == read, "a schedule written reads back the same");
        }
        const auto computed = ComputeSchedule(schedule, duct::design::StandardSizes(), separator);
        if (const auto* outcome = std::get_if<TScheduleOutcome>(&computed)) {
            const auto again = ReadSchedule(WriteSchedule(schedule, outcome, TFileKind::Csv, separator), separator);
            Check(again == read, "a schedule written with its results reads back the same");
        }
    }

    const auto cells = ReadCells(text, delimiter);
    if (const auto* error = std::get_if<TFileError>(&cells)) {
        CheckPlace(*error, text);
    } else {
        const auto again = ReadCells(WriteCells(std::get<TCells>(cells), delimiter, separator), delimiter);
        Check(again == cells, "cells written read back the same");
    }
    return 0;
}
