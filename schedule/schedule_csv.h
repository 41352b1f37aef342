#pragma once

// The schedule's files: CSV (RFC 4180) as Excel, WPS and LibreOffice Calc
// read and write it, and the tab-separated text a spreadsheet puts on the
// clipboard. Columns are matched by the description's header names
// (design/schedule_design.h), Chinese or English, in any order; columns it
// does not know are kept in the rows' `extra` and written back after the
// entries.
//
// A file the program writes (TFileKind::Csv):
//   - UTF-8 with a byte-order mark, CRLF after every line, ',' between cells;
//   - first, the settings row: each setting's caption and its text as it is
//     (empty: the default), e.g. 设置,长宽比上限,4,不平衡率上限(%),
//   - then the header: every entry column's Chinese caption, whatever the
//     locale, then the extra columns, then with an outcome the result
//     columns' captions;
//   - then a line for each row: its entries, its extra cells (as many as
//     extraColumns; a row's `extra` holds its cells up to its last
//     non-empty one, the rest are empty), its result cells.
// TFileKind::Tsv is the same with tabs and without the byte-order mark,
// for a spreadsheet's paste.
//
// Numbers in a file use '.'; in memory they use `decimalSeparator`, the
// edition's, so that a window shows them as typed. The cells of number
// columns (the description's `numeric` entries, and the settings) that are
// numbers (ParseNumber) are turned from one to the other. A cell is quoted
// when it holds the delimiter, ',', ';', a tab, a quote, a CR or a LF, its
// quotes doubled.
//
// A text that a spreadsheet would take for a formula is written with a "'"
// before it, as OWASP advises against CSV injection: one starting with '=',
// '+', '-', '@', a tab or a CR that is not a number; so is one starting with
// "'", and, in a number column, one that is a number with '.' but not with
// `decimalSeparator` (so that it reads back as typed). A reader takes one
// leading "'" away, and a cell that had one is not turned into a number.
//   "=HYPERLINK(...)" -> '=HYPERLINK(...)     "-5", "+1.5e3" -> as they are
//   "@SUM(A1)" -> '@SUM(A1)                   "'x" -> ''x
//   with decimalSeparator ',', flow "1,5" -> 1.5, flow "1.5" -> '1.5
//
// A file read:
//   - with or without a byte-order mark; CRLF, LF or CR line ends, the last
//     line's end or none; blank lines (nothing on them) are skipped;
//   - ',' ';' or a tab between cells: of those outside quotes on the first
//     line that is not blank, the one there most often (of equally frequent
//     ones, the first; none: ','). With ';' (what Excel writes under a
//     decimal-comma locale) a number cell with ',' is read as one with '.'.
//     With a tab a quote inside a cell that does not start with one is
//     part of it, as a spreadsheet's copy leaves it;
//   - the settings row optional (no settings row: the defaults); its first
//     cell kSettingsRowCaption or kSettingsRowEnglish, then pairs of a
//     setting's caption or English name and its text; a pair of empty
//     cells is skipped (a spreadsheet pads a row to the widest);
//   - the header required: its cells name the columns; the result columns
//     are known and skipped (they are computed again); a header naming no
//     entry column is an error;
//   - a row shorter than the header has empty cells for the rest; a longer
//     one is an error where a cell beyond the header is not empty;
//   - a cell of at most design::kMaxCellCharacters characters (code
//     points), a leading text mark not counted: what a spreadsheet's cell
//     and the editions' editors hold.
// Nothing is read partly: an error gives no schedule, only where the first
// problem is (TFileError): its line as a text editor counts them (line
// breaks inside quoted cells count), where the cell with the problem
// starts for an unclosed quote or a cell too long, and the cell's place in
// its line's record, both 1-based.
//   a,"b\r\nc\r\n        -> line 1, column 2, UnclosedQuote
//   a,b"c\r\n            -> line 1, column 2, QuoteInCell
//   x\r\n"y\r\nz\0"      -> line 3, column 1, Nul
// Reading takes time and memory linear in the bytes read.

#include "design/schedule_design.h"
#include "schedule/schedule.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::schedule {

inline constexpr std::size_t kMaxColumns = 1024;  // cells in a line's record
// Columns it does not know: as many as fit beside every entry and result
// column in a line of kMaxColumns cells, so that every file read can be
// written with its results.
inline constexpr std::size_t kMaxExtraColumns = kMaxColumns - kEntryCount - design::kScheduleResultCount;

enum class TFileProblem {
    Utf16,               // a UTF-16 byte-order mark: Excel's "Unicode text"
    BadUtf8,             // a byte sequence that is not UTF-8 (GBK, say)
    Nul,                 // a NUL byte
    QuoteInCell,         // a quote inside a cell that does not start with one (',' or ';')
    TextAfterQuote,      // after a quoted cell's closing quote, not the delimiter or a line end
    UnclosedQuote,       // a quoted cell the text ends in
    CellTooLong,         // a cell over design::kMaxCellCharacters, a leading text mark not counted
    TooManyColumns,      // a record over kMaxColumns cells
    TooManyExtraColumns, // a header with columns it does not know beyond kMaxExtraColumns
    NoHeader,            // no header row
    NoEntryColumn,       // a header naming no entry column
    DuplicateColumn,     // a header naming an entry column twice
    RowTooLong,          // a non-empty cell beyond the header
    UnknownSetting,      // a settings row's name that is no setting's
    DuplicateSetting,    // a setting given twice
    Count,               // not a problem: how many there are
};

struct TFileError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, the cell's
    TFileProblem problem = TFileProblem::BadUtf8;
    bool operator==(const TFileError&) const = default;
};

// The problem in Chinese, e.g. UnclosedQuote -> "引号未闭合", or in English
// ("a quote that is not closed") for a program whose user reads English.
enum class TFileLanguage { Chinese, English };
std::string FileProblemText(TFileProblem problem, TFileLanguage language = TFileLanguage::Chinese);

// Where and what: "第 3 行第 2 列：引号未闭合".
std::string FileErrorText(const TFileError& error);

// A schedule from a file's bytes.
std::variant<TSchedule, TFileError> ReadSchedule(std::string_view bytes, char decimalSeparator);

using TCells = std::vector<std::vector<std::string>>;

// Cells from delimited text, for a paste: RFC 4180 quoting, `delimiter`
// (ASCII, not a quote, CR or LF) between cells,
// CRLF, LF or CR between lines, the last line's end optional; every line a
// row, an empty one a row of one empty cell; one leading "'" taken away
// from each cell. The same errors as a file's, but for a byte-order mark,
// which is text here.
//   "a,\"b,c\"\r\n\r\n" -> {{"a", "b,c"}, {""}}     "" -> {}
std::variant<TCells, TFileError> ReadCells(std::string_view text, char delimiter);

// The header of pasted cells: a block of two lines or more whose first
// line names an entry column (design::FindScheduleColumn) has one, and its
// columns go where their names say; the others are left out, those that
// name a result (computed again) and those that name nothing known.
struct TPasteHeader {
    // For each of the first line's cells, the entry it names, if any.
    std::vector<std::optional<TEntry>> entries;
    // The places, 0-based and ascending, of the columns left out that name
    // no column and hold text below the header (those beyond the first
    // line's cells too): their data is not pasted, which the editions say
    // (design::UnknownColumnsMessage).
    std::vector<std::size_t> unknown;
};
//   {{"序号", "编号", "风量", "流速"}, {"1", "A", "5000", "7.1"}}
//     -> entries {none, Id, Flow, none}, unknown {0}
//   {{"编号"}, {"A"}} -> entries {Id}
//   {{"编号", "风量"}}, or {{"A", "B"}, {"C"}} -> none
std::optional<TPasteHeader> PasteHeader(const TCells& cells);

enum class TFileKind {
    Csv,  // the file above
    Tsv,  // the same with tabs and no byte-order mark: what a spreadsheet's paste takes
};

// The file of `schedule`; with `outcome` (ComputeSchedule's for it), its
// result columns too, as the description shows them (design::ShownRow),
// with '.'. A cell longer than design::kMaxCellCharacters (a result: an
// error's message quoting a long text, say) is cut to that many
// characters, as a spreadsheet's cell holds no more; ReadSchedule computes
// the results again. ReadSchedule gives `schedule` back, whatever its
// texts, where it is one that ReadSchedule could give: texts of UTF-8
// without NUL, of at most design::kMaxCellCharacters characters; extra
// columns that name no column of the description; each row's `extra` no
// longer than extraColumns and not ending in an empty text; at most
// kMaxExtraColumns extra columns.
std::string WriteSchedule(const TSchedule& schedule, const TScheduleOutcome* outcome, TFileKind kind,
                          char decimalSeparator);

// The lines of rows [first, last) (last at most the rows) of WriteSchedule's
// file, appended to `out`. That file is what it writes for no rows, then a
// line for each row from that row and its outcome alone, so a long schedule
// can be written a block of rows at a time into one buffer:
//   WriteSchedule(s, o, k, d) == WriteSchedule(s without its rows, o, k, d)
//                                + the lines of [0, n)
void AppendScheduleLines(std::string& out, const TSchedule& schedule, const TScheduleOutcome* outcome,
                         TFileKind kind, char decimalSeparator, std::size_t first, std::size_t last);

// Cells as delimited text, for a copy: marked as in a file, a number
// being one with `decimalSeparator` (a spreadsheet's paste reads the
// locale's); quoted where a cell holds the delimiter, a quote, a CR or a
// LF; cut as a file's; lines ended by CRLF. ReadCells gives `cells` back
// where every row has a cell and every cell is UTF-8 without NUL, of at
// most design::kMaxCellCharacters characters.
std::string WriteCells(const TCells& cells, char delimiter, char decimalSeparator);

}  // namespace duct::schedule
