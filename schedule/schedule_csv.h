#pragma once

// The schedule's files: CSV (RFC 4180) as Excel, WPS and LibreOffice Calc
// read and write it, and the tab-separated text a spreadsheet puts on the
// clipboard. Columns are matched by the description's header names
// (design/schedule_design.h), Chinese or English, in any order; columns it
// does not know are kept in the rows' `extra` and written back after the
// entries.
//
// A file the program writes:
//   - UTF-8 with a byte-order mark, CRLF after every line, ',' between cells;
//   - first, a settings row: 设置,长宽比上限,4,不平衡率上限(%),15 (each
//     setting's caption and text; an empty text is written as the default);
//   - then the header: every entry column's Chinese caption, the extra
//     columns, and with an outcome the result columns' captions;
//   - then a row for each row.
// Numbers are written with '.'. A cell that a spreadsheet would run as a
// formula (starting with '=', '+', '-', '@', a tab or a CR) and that is not
// a number (ParseNumber) is written with a "'" before it, as OWASP advises;
// so is a cell that starts with "'". A reader takes one leading "'" away.
//
// A file read:
//   - with or without a byte-order mark, CRLF, LF or CR line ends, the last
//     line's end or none;
//   - ',' ';' or a tab between cells: the first of them outside quotes in
//     the header line; where it is ';' (Excel under a decimal-comma locale),
//     a number cell written with ',' as its separator is read as with '.';
//   - the settings row optional (the defaults without it), the header row
//     required: its cells name the columns; a header that names no entry
//     column at all is an error; result columns are known and skipped (they
//     are computed again);
//   - blank lines at the end are ignored; a row shorter than the header has
//     empty cells for the rest; a longer one is an error of its line.
// Errors name the line and the column, 1-based, of the first problem:
// malformed UTF-8, a NUL, a quote inside an unquoted cell, an unclosed
// quote (at the line where it opened), a cell longer than kMaxCellBytes, more
// than kMaxColumns columns, a duplicate header, a row longer than the
// header. Nothing is read partly: an error gives no schedule.
//
// The entries in memory are written with `decimalSeparator`, the edition's
// (the file's '.' is turned into it in the cells of number columns that are
// numbers, and back when writing), so that a window shows them as typed.

#include "schedule/schedule.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::schedule {

inline constexpr std::size_t kMaxCellBytes = 1 << 16;  // 64 KiB
inline constexpr std::size_t kMaxColumns = 1024;

struct TFileError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, the cell's
    std::string message;     // Chinese, e.g. "引号未闭合"
    bool operator==(const TFileError&) const = default;
};

// A schedule from a file's bytes.
std::variant<TSchedule, TFileError> ReadSchedule(std::string_view bytes, char decimalSeparator);

// Cells from delimited text: RFC 4180 quoting, `delimiter` between cells,
// CRLF, LF or CR between lines, the last line's end optional. For a paste.
std::variant<std::vector<std::vector<std::string>>, TFileError> ReadCells(std::string_view text, char delimiter);

enum class TFileKind {
    Csv,  // the file above
    Tsv,  // what a spreadsheet's paste takes: tabs, CRLF, no byte-order mark, no settings row
};

// The file of `schedule`; with `outcome`, its result columns too, as the
// description shows them (design::ShownRow).
std::string WriteSchedule(const TSchedule& schedule, const TScheduleOutcome* outcome, TFileKind kind,
                          char decimalSeparator);

// Cells as delimited text: each quoted where it holds the delimiter, a
// quote, a CR or a LF; lines ended by CRLF. For a copy.
std::string WriteCells(const std::vector<std::vector<std::string>>& cells, char delimiter);

}  // namespace duct::schedule
