#include "schedule/schedule_csv.h"

#include "calc/number_text.h"
#include "calc/utf8.h"
#include "design/filled_text.h"
#include "design/schedule_design.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace duct::schedule {

namespace {

using design::TScheduleColumn;
using design::TScheduleResult;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kQuote = '"';
constexpr char kTextMark = '\'';              // a spreadsheet's mark of a text cell
constexpr char kFileDecimal = '.';            // numbers in a file
constexpr char kCommaDecimal = ',';           // accepted as well with kDecimalCommaDelimiter
constexpr char kDecimalCommaDelimiter = ';';  // Excel's list separator under a decimal-comma locale
constexpr char kCsvDelimiter = ',';
constexpr char kTsvDelimiter = '\t';
constexpr std::array<char, 3> kDelimiters = {kCsvDelimiter, kDecimalCommaDelimiter, kTsvDelimiter};
constexpr std::string_view kFormulaStarts = "=+-@\t\r";  // OWASP's list for CSV injection
// The same by byte, as every cell written asks it of its first.
constexpr auto kStartsFormula = [] {
    std::array<bool, 256> starts{};
    for (const char c : kFormulaStarts)
        starts[static_cast<unsigned char>(c)] = true;
    return starts;
}();
constexpr std::size_t kMaxCell = design::kMaxCellCharacters;

struct TProblemText {
    TFileProblem problem;
    std::string_view text;
    std::string_view english;
};
constexpr std::array kProblemTexts = {
    TProblemText{TFileProblem::Utf16, "文件是 UTF-16 编码，请另存为 UTF-8 编码的 CSV",
                 "the file is UTF-16: save it as a CSV in UTF-8"},
    TProblemText{TFileProblem::BadUtf8, "不是有效的 UTF-8 文字（文件若是 GBK 编码，请另存为 UTF-8 编码的 CSV）",
                 "not valid UTF-8 text (if the file is GBK, save it as a CSV in UTF-8)"},
    TProblemText{TFileProblem::Nul, "含有空字符（NUL），不是文本", "holds a NUL character: not text"},
    TProblemText{TFileProblem::QuoteInCell,
                 "未加引号的单元格中有引号（含引号的单元格须整个放在引号中，其中的引号写两遍）",
                 "a quote in an unquoted cell (a cell with quotes is quoted whole, each quote in it doubled)"},
    TProblemText{TFileProblem::TextAfterQuote, "引号闭合后、分隔符前还有文字", "text after the closing quote, before the delimiter"},
    TProblemText{TFileProblem::UnclosedQuote, "引号未闭合", "a quote that is not closed"},
    TProblemText{TFileProblem::CellTooLong, "单元格超过 {1} 个字符（可能是引号未闭合）",
                 "a cell longer than {1} characters (perhaps a quote that is not closed)"},
    TProblemText{TFileProblem::TooManyColumns, "超过 {1} 列", "more than {1} columns"},
    TProblemText{TFileProblem::TooManyExtraColumns, "不认识的列超过 {1} 个", "more than {1} unknown columns"},
    TProblemText{TFileProblem::NoHeader, "缺少表头行", "no header row"},
    TProblemText{TFileProblem::NoEntryColumn, "表头中没有一个已知的列名（例如“{1}”）",
                 "the header names no known column (such as \"{1}\")"},
    TProblemText{TFileProblem::DuplicateColumn, "列名重复：与前面的一列是同一列",
                 "a column named twice: the same column as one before it"},
    TProblemText{TFileProblem::RowTooLong, "单元格多于表头", "more cells than the header"},
    TProblemText{TFileProblem::UnknownSetting, "不是已知的设置项", "not a known setting"},
    TProblemText{TFileProblem::DuplicateSetting, "设置项重复", "a setting given twice"},
};
// Every problem at its own place, so a text is found by its index.
static_assert(kProblemTexts.size() == static_cast<std::size_t>(TFileProblem::Count));
static_assert([] {
    for (std::size_t i = 0; i < kProblemTexts.size(); ++i)
        if (kProblemTexts[i].problem != static_cast<TFileProblem>(i))
            return false;
    return true;
}());

bool IsNumber(std::string_view text, char decimalSeparator)
{
    // A text with other characters is none: ParseNumber is not asked, so it
    // writes no message for every word of a note.
    constexpr std::string_view kNumberCharacters = " +-0123456789eE";
    if (text.empty() || !std::all_of(text.begin(), text.end(), [&](char c) {
            return c == decimalSeparator || kNumberCharacters.find(c) != std::string_view::npos;
        }))
        return false;
    TFaultTracker faults;
    ParseNumber(text, decimalSeparator, faults);
    return !faults.failed();
}

void ReplaceAll(std::string& text, char from, char to) { std::replace(text.begin(), text.end(), from, to); }

// The text after a byte-order mark, or the error of a UTF-16 one.
std::variant<std::string_view, TFileError> TextOf(std::string_view bytes)
{
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark))
        return TFileError{1, 1, TFileProblem::Utf16};
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

// One line's record: its cells and the line where each starts.
struct TRecord {
    std::vector<std::string> cells;
    std::vector<std::size_t> lines;
    // Nothing on its line.
    bool Blank() const { return cells.size() == 1 && cells[0].empty(); }
};

// The records of delimited text, one at a time, in one pass.
class TCellReader {
public:
    TCellReader(std::string_view text, char delimiter)
        : text_(text), delimiter_(delimiter), quotesInCells_(delimiter == kTsvDelimiter)
    {
        for (const char c : {delimiter, '\r', '\n', kQuote, '\0'})
            attention_[static_cast<unsigned char>(c)] = true;
        for (std::size_t b = 0x80; b < attention_.size(); ++b)
            attention_[b] = true;  // UTF-8 sequences, checked by Step
    }

    // The next record; false at the end or at an error.
    bool Next(TRecord& record)
    {
        record.cells.clear();
        record.lines.clear();
        if (pos_ == text_.size() || error_)
            return false;
        for (;;) {
            const std::size_t column = record.cells.size() + 1;
            if (column > kMaxColumns)
                return Fail(TFileProblem::TooManyColumns, line_, column);
            record.lines.push_back(line_);
            if (!ReadCell(record.cells.emplace_back(), column))
                return false;
            if (pos_ == text_.size())
                return true;
            const char c = text_[pos_++];
            if (c == delimiter_)
                continue;
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
            ++line_;
            return true;
        }
    }

    const std::optional<TFileError>& error() const { return error_; }
    std::size_t line() const { return line_; }

private:
    bool Fail(TFileProblem problem, std::size_t line, std::size_t column)
    {
        error_ = TFileError{line, column, problem};
        return false;
    }

    bool EndsCell(char c) const { return c == delimiter_ || c == '\r' || c == '\n'; }

    // Steps over one character of a cell's text, checking it.
    bool Step(std::size_t column)
    {
        const char c = text_[pos_];
        if (c == '\0')
            return Fail(TFileProblem::Nul, line_, column);
        if (static_cast<unsigned char>(c) < 0x80) {
            ++pos_;
            return true;
        }
        const std::size_t length = duct::Utf8SequenceLength(text_.substr(pos_));
        if (length == 0)
            return Fail(TFileProblem::BadUtf8, line_, column);
        pos_ += length;
        continuations_ += length - 1;
        return true;
    }

    // The most characters of a cell starting at `at`: a text mark is not
    // counted, so that every text read can be written with one.
    std::size_t LimitAt(std::size_t at) const
    {
        return kMaxCell + (at < text_.size() && text_[at] == kTextMark ? 1 : 0);
    }

    bool ReadCell(std::string& cell, std::size_t column)
    {
        const std::size_t startLine = line_;
        if (pos_ < text_.size() && text_[pos_] == kQuote)
            return ReadQuotedCell(cell, column);
        const std::size_t start = pos_;
        const std::size_t limit = LimitAt(start);
        // Plain bytes (ASCII, a character each), most of a file, skipped in
        // a tight loop; the rest checked one at a time below.
        const std::size_t plainEnd = std::min(text_.size(), start + limit);
        while (pos_ < plainEnd && !attention_[static_cast<unsigned char>(text_[pos_])])
            ++pos_;
        // The cell's characters: its bytes less the continuation bytes of
        // its UTF-8 sequences.
        const std::size_t continuationsBefore = continuations_;
        while (pos_ < text_.size() && !EndsCell(text_[pos_])) {
            if (text_[pos_] == kQuote && !quotesInCells_)
                return Fail(TFileProblem::QuoteInCell, line_, column);
            if (!Step(column))
                return false;
            if (pos_ - start - (continuations_ - continuationsBefore) > limit)
                return Fail(TFileProblem::CellTooLong, startLine, column);
        }
        cell.assign(text_.substr(start, pos_ - start));
        return true;
    }

    bool ReadQuotedCell(std::string& cell, std::size_t column)
    {
        const std::size_t startLine = line_;
        std::size_t span = ++pos_;  // the start of the text not yet in `cell`
        const std::size_t limit = LimitAt(span);
        const std::size_t continuationsBefore = continuations_;
        for (;;) {
            if (pos_ == text_.size())
                return Fail(TFileProblem::UnclosedQuote, startLine, column);
            const char c = text_[pos_];
            if (c == kQuote) {
                cell.append(text_.substr(span, pos_ - span));
                ++pos_;
                if (pos_ == text_.size() || text_[pos_] != kQuote)
                    break;
                span = pos_++;  // a doubled quote: the second one is text
            } else if (c == '\r' || c == '\n') {
                ++pos_;
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
                    ++pos_;
                ++line_;
            } else if (!Step(column)) {
                return false;
            }
            if (cell.size() + (pos_ - span) - (continuations_ - continuationsBefore) > limit)
                return Fail(TFileProblem::CellTooLong, startLine, column);
        }
        if (pos_ < text_.size() && !EndsCell(text_[pos_]))
            return Fail(TFileProblem::TextAfterQuote, line_, column);
        return true;
    }

    std::string_view text_;
    char delimiter_;
    bool quotesInCells_;
    std::array<bool, 256> attention_{};  // the bytes that end a plain cell's text or need Step's checks
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t continuations_ = 0;  // the continuation bytes of the UTF-8 sequences stepped over
    std::optional<TFileError> error_;
};

// Takes a leading text mark away; whether there was one.
bool TakeTextMark(std::string& cell)
{
    if (cell.empty() || cell[0] != kTextMark)
        return false;
    cell.erase(0, 1);
    return true;
}

// Whether `text`, standing in a file as it is, needs the text mark: a
// spreadsheet would run it as a formula, or a reader would take its own
// mark away.
bool NeedsTextMark(std::string_view text, char decimalSeparator)
{
    if (text.empty())
        return false;
    if (text[0] == kTextMark)
        return true;
    return kStartsFormula[static_cast<unsigned char>(text[0])] && !IsNumber(text, decimalSeparator);
}

// The lines of `text` with something on them: at least the records that
// are not blank (a quoted cell's line breaks count too), so that the rows
// are reserved once rather than moved as they grow. At most one for every
// two bytes, as a file of one-letter rows holds anyway.
std::size_t FilledLines(std::string_view text)
{
    std::size_t lines = 0;
    bool filled = false;  // the current line has something on it
    for (const char c : text) {
        const bool ends = c == '\n' || c == '\r';
        lines += ends && filled;
        filled = !ends;
    }
    return lines + filled;
}

// The delimiter of a file, from its first line that is not blank.
char DetectDelimiter(std::string_view text)
{
    std::array<std::size_t, kDelimiters.size()> counts{};
    std::array<std::size_t, kDelimiters.size()> firsts{};
    bool quoted = false;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kQuote) {
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == '\n')) {
            if (any)
                break;
            continue;
        } else if (!quoted) {
            for (std::size_t d = 0; d < kDelimiters.size(); ++d)
                if (c == kDelimiters[d] && counts[d]++ == 0)
                    firsts[d] = i;
        }
        any = true;
    }
    std::size_t best = 0;
    for (std::size_t d = 1; d < kDelimiters.size(); ++d)
        if (counts[d] > counts[best] || (counts[d] == counts[best] && counts[d] > 0 && firsts[d] < firsts[best]))
            best = d;
    return kDelimiters[best];
}

// A number cell's text from a file into memory: its separator, where it
// has one, turned into the edition's.
void NumberFromFile(std::string& cell, char delimiter, char decimalSeparator)
{
    if (decimalSeparator == kFileDecimal && delimiter != kDecimalCommaDelimiter)
        return;  // read as it is: asked of every number cell
    if (cell.find(kFileDecimal) != std::string::npos) {
        if (decimalSeparator != kFileDecimal && IsNumber(cell, kFileDecimal))
            ReplaceAll(cell, kFileDecimal, decimalSeparator);
    } else if (delimiter == kDecimalCommaDelimiter && cell.find(kCommaDecimal) != std::string::npos &&
               IsNumber(cell, kCommaDecimal)) {
        ReplaceAll(cell, kCommaDecimal, decimalSeparator);
    }
}

// A settings row's name as FindScheduleColumn takes a header's: the Chinese
// caption or the English name in any case, blanks around it ignored.
bool NamesSetting(std::string_view name, std::string_view caption, std::string_view english)
{
    const std::string_view trimmed = Trimmed(name);
    return trimmed == caption || EqualIgnoringAsciiCase(trimmed, english);
}

const design::TScheduleSetting* FindSetting(std::string_view name)
{
    for (const design::TScheduleSetting& setting : design::ScheduleSettings())
        if (NamesSetting(name, setting.caption, setting.english))
            return &setting;
    return nullptr;
}

// What a header's cell names.
struct TColumnUse {
    enum class TKind { Entry, Extra, Skipped } kind;
    TEntry entry = TEntry::Id;
    std::size_t extra = 0;  // index into extraColumns
    bool numeric = false;   // an entry's column's, asked once for the header, not for every cell
};

std::optional<TFileError> ReadSettings(TRecord& record, char delimiter, char decimalSeparator, TSettings& settings)
{
    std::vector<const design::TScheduleSetting*> given;
    for (std::size_t i = 1; i < record.cells.size(); i += 2) {
        std::string& name = record.cells[i];
        std::string text = i + 1 < record.cells.size() ? std::move(record.cells[i + 1]) : std::string();
        if (name.empty() && text.empty())
            continue;
        TakeTextMark(name);
        const design::TScheduleSetting* setting = FindSetting(name);
        if (!setting)
            return TFileError{record.lines[i], i + 1, TFileProblem::UnknownSetting};
        if (std::find(given.begin(), given.end(), setting) != given.end())
            return TFileError{record.lines[i], i + 1, TFileProblem::DuplicateSetting};
        given.push_back(setting);
        if (!TakeTextMark(text))
            NumberFromFile(text, delimiter, decimalSeparator);
        settings.*(setting->text) = std::move(text);
    }
    return std::nullopt;
}

std::optional<TFileError> ReadHeader(TRecord& record, std::vector<TColumnUse>& uses,
                                     std::vector<std::string>& extraColumns)
{
    std::array<bool, kEntryCount> named{};
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
        std::string& cell = record.cells[i];
        TakeTextMark(cell);
        const TScheduleColumn* column = design::FindScheduleColumn(cell);
        if (!column) {
            if (extraColumns.size() == kMaxExtraColumns)
                return TFileError{record.lines[i], i + 1, TFileProblem::TooManyExtraColumns};
            uses.push_back({TColumnUse::TKind::Extra, TEntry::Id, extraColumns.size()});
            extraColumns.push_back(std::move(cell));
        } else if (const auto* entry = std::get_if<TEntry>(&column->source)) {
            if (std::exchange(named[static_cast<std::size_t>(*entry)], true))
                return TFileError{record.lines[i], i + 1, TFileProblem::DuplicateColumn};
            uses.push_back({TColumnUse::TKind::Entry, *entry, 0, column->numeric});
        } else {
            uses.push_back({TColumnUse::TKind::Skipped});
        }
    }
    if (std::find(named.begin(), named.end(), true) == named.end())
        return TFileError{record.lines[0], 1, TFileProblem::NoEntryColumn};
    return std::nullopt;
}

std::optional<TFileError> ReadRow(TRecord& record, const std::vector<TColumnUse>& uses, char delimiter,
                                  char decimalSeparator, TRow& row)
{
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
        std::string& cell = record.cells[i];
        if (i >= uses.size()) {
            if (!cell.empty())
                return TFileError{record.lines[i], i + 1, TFileProblem::RowTooLong};
            continue;
        }
        const TColumnUse& use = uses[i];
        if (use.kind == TColumnUse::TKind::Skipped)
            continue;
        const bool marked = TakeTextMark(cell);
        if (use.kind == TColumnUse::TKind::Entry) {
            if (!marked && use.numeric)
                NumberFromFile(cell, delimiter, decimalSeparator);
            row.entries[use.entry] = std::move(cell);
        } else if (!cell.empty()) {
            row.extra.resize(use.extra + 1);
            row.extra[use.extra] = std::move(cell);
        }
    }
    return std::nullopt;
}

// `text` cut to at most kMaxCell characters, at a character's end: what a
// spreadsheet's cell holds. A character takes a byte at least, so a text
// of at most kMaxCell bytes is whole, and only a longer one is counted.
std::string_view WithinCell(std::string_view text)
{
    if (text.size() <= kMaxCell)
        return text;
    std::size_t end = 0;
    for (std::size_t characters = 0; characters < kMaxCell && end < text.size(); ++characters)
        end += std::max<std::size_t>(1, duct::Utf8SequenceLength(text.substr(end)));  // a stray byte as one
    return text.substr(0, end);
}

// Cells into a file's text, one line at a time.
class TFileWriter {
public:
    // A file quotes every delimiter a reader may take, so that its first
    // line's own are the only ones outside quotes; a copy only its own, so
    // that a spreadsheet's paste sees its numbers.
    enum class TQuoting { EveryDelimiter, OwnDelimiter };
    // Appends to `out`.
    TFileWriter(std::string& out, char delimiter, char decimalSeparator, TQuoting quoting)
        : out_(out), delimiter_(delimiter), decimalSeparator_(decimalSeparator)
    {
        for (const char c : {delimiter, kQuote, '\r', '\n'})
            Special(c) = true;
        if (quoting == TQuoting::EveryDelimiter)
            for (const char c : kDelimiters)
                Special(c) = true;
    }

    void Text(std::string_view text) { Cell(NeedsTextMark(text, kFileDecimal), text); }

    // A number column's text: a number with '.' for one with the edition's
    // separator; marked where it would read back as another.
    void Number(std::string_view text)
    {
        // With the file's separator, or without a separator, a number reads
        // the same in memory and in the file.
        if (decimalSeparator_ == kFileDecimal || (text.find(decimalSeparator_) == std::string_view::npos &&
                                                  text.find(kFileDecimal) == std::string_view::npos)) {
            Text(text);
        } else if (IsNumber(text, decimalSeparator_)) {
            buffer_.assign(text);
            ReplaceAll(buffer_, decimalSeparator_, kFileDecimal);
            Cell(false, buffer_);
        } else {
            Cell(IsNumber(text, kFileDecimal) || NeedsTextMark(text, kFileDecimal), text);
        }
    }

    // A cell for a copy: a number is one with the edition's separator, as
    // a spreadsheet's paste reads the locale's.
    void Paste(std::string_view text) { Cell(NeedsTextMark(text, decimalSeparator_), text); }

    void EndLine()
    {
        out_ += kLineEnd;
        lineStart_ = true;
    }

private:
    void Cell(bool marked, std::string_view text)
    {
        if (!std::exchange(lineStart_, false))
            out_ += delimiter_;
        text = WithinCell(text);
        if (text.empty())
            return;  // a row's many empty entries: nothing to check or mark
        if (std::none_of(text.begin(), text.end(), [&](char c) { return Special(c); })) {
            if (marked)
                out_ += kTextMark;
            out_ += text;
            return;
        }
        out_ += kQuote;
        if (marked)
            out_ += kTextMark;
        for (const char c : text) {
            if (c == kQuote)
                out_ += kQuote;
            out_ += c;
        }
        out_ += kQuote;
    }

    bool& Special(char c) { return specials_[static_cast<unsigned char>(c)]; }

    std::string& out_;
    char delimiter_;
    char decimalSeparator_;
    // What makes a cell quoted, by byte: a table, as find_first_of would
    // search the specials again for every byte of every cell.
    std::array<bool, 256> specials_{};
    bool lineStart_ = true;
    std::string buffer_;
};

}  // namespace

std::string FileProblemText(TFileProblem problem, TFileLanguage language)
{
    const TProblemText& texts = kProblemTexts[static_cast<std::size_t>(problem)];
    const std::string_view text = language == TFileLanguage::English ? texts.english : texts.text;
    switch (problem) {
    case TFileProblem::CellTooLong:
        return design::FilledText(text, {std::to_string(kMaxCell)});
    case TFileProblem::TooManyColumns:
        return design::FilledText(text, {std::to_string(kMaxColumns)});
    case TFileProblem::TooManyExtraColumns:
        return design::FilledText(text, {std::to_string(kMaxExtraColumns)});
    case TFileProblem::NoEntryColumn:
        return design::FilledText(text, {language == TFileLanguage::English ? design::ColumnOf(TEntry::Id).english
                                                                            : design::ColumnOf(TEntry::Id).caption});
    default:
        return std::string(text);
    }
}

std::string FileErrorText(const TFileError& error)
{
    return "第 " + std::to_string(error.line) + " 行第 " + std::to_string(error.column) + " 列：" +
           FileProblemText(error.problem);
}

std::variant<TCells, TFileError> ReadCells(std::string_view text, char delimiter)
{
    TCellReader reader(text, delimiter);
    TCells cells;
    TRecord record;
    while (reader.Next(record)) {
        for (std::string& cell : record.cells)
            TakeTextMark(cell);
        cells.push_back(std::move(record.cells));
    }
    if (reader.error())
        return *reader.error();
    return cells;
}

std::optional<TPasteHeader> PasteHeader(const TCells& cells)
{
    if (cells.size() < 2)
        return std::nullopt;
    const std::vector<std::string>& first = cells.front();
    TPasteHeader header;
    std::vector<bool> known;  // names a column, an entry's or a result's
    for (const std::string& cell : first) {
        const TScheduleColumn* column = design::FindScheduleColumn(cell);
        const auto* entry = column ? std::get_if<TEntry>(&column->source) : nullptr;
        header.entries.push_back(entry ? std::optional<TEntry>(*entry) : std::nullopt);
        known.push_back(column != nullptr);
    }
    if (std::none_of(header.entries.begin(), header.entries.end(), [](const auto& e) { return e.has_value(); }))
        return std::nullopt;
    std::size_t width = 0;
    for (const std::vector<std::string>& line : cells)
        width = std::max(width, line.size());
    for (std::size_t i = 0; i < width; ++i) {
        if (i < known.size() && known[i])
            continue;
        if (std::any_of(cells.begin() + 1, cells.end(),
                        [&](const auto& line) { return i < line.size() && !Trimmed(line[i]).empty(); }))
            header.unknown.push_back(i);
    }
    return header;
}

std::variant<TSchedule, TFileError> ReadSchedule(std::string_view bytes, char decimalSeparator)
{
    const auto start = TextOf(bytes);
    if (const auto* error = std::get_if<TFileError>(&start))
        return *error;
    const std::string_view text = std::get<std::string_view>(start);
    const char delimiter = DetectDelimiter(text);
    TCellReader reader(text, delimiter);
    TSchedule schedule;
    schedule.rows.reserve(FilledLines(text));
    std::vector<TColumnUse> uses;
    bool first = true;
    TRecord record;
    while (reader.Next(record)) {
        if (record.Blank())
            continue;
        std::optional<TFileError> error;
        if (std::exchange(first, false) && !record.cells[0].empty()) {
            std::string name = record.cells[0];
            TakeTextMark(name);
            if (NamesSetting(name, design::kSettingsRowCaption, design::kSettingsRowEnglish)) {
                if (const auto problem = ReadSettings(record, delimiter, decimalSeparator, schedule.settings))
                    return *problem;
                continue;
            }
        }
        if (uses.empty()) {
            error = ReadHeader(record, uses, schedule.extraColumns);
        } else {
            error = ReadRow(record, uses, delimiter, decimalSeparator, schedule.rows.emplace_back());
        }
        if (error)
            return *error;
    }
    if (reader.error())
        return *reader.error();
    if (uses.empty())
        return TFileError{reader.line(), 1, TFileProblem::NoHeader};
    return schedule;
}

namespace {

TFileWriter FileWriter(std::string& out, TFileKind kind, char decimalSeparator)
{
    return TFileWriter(out, kind == TFileKind::Csv ? kCsvDelimiter : kTsvDelimiter, decimalSeparator,
                       TFileWriter::TQuoting::EveryDelimiter);
}

}  // namespace

std::string WriteSchedule(const TSchedule& schedule, const TScheduleOutcome* outcome, TFileKind kind,
                          char decimalSeparator)
{
    std::string out;
    TFileWriter writer = FileWriter(out, kind, decimalSeparator);
    if (kind == TFileKind::Csv)
        out += kByteOrderMark;
    writer.Text(design::kSettingsRowCaption);
    for (const design::TScheduleSetting& setting : design::ScheduleSettings()) {
        writer.Text(setting.caption);
        writer.Number(schedule.settings.*(setting.text));
    }
    writer.EndLine();

    for (std::size_t e = 0; e < kEntryCount; ++e)
        writer.Text(design::ColumnOf(static_cast<TEntry>(e)).caption);
    for (const std::string& name : schedule.extraColumns)
        writer.Text(name);
    if (outcome)
        for (std::size_t r = 0; r < design::kScheduleResultCount; ++r)
            writer.Text(design::ColumnOf(static_cast<TScheduleResult>(r)).caption);
    writer.EndLine();

    AppendScheduleLines(out, schedule, outcome, kind, decimalSeparator, 0, schedule.rows.size());
    return out;
}

void AppendScheduleLines(std::string& out, const TSchedule& schedule, const TScheduleOutcome* outcome,
                         TFileKind kind, char decimalSeparator, std::size_t first, std::size_t last)
{
    TFileWriter writer = FileWriter(out, kind, decimalSeparator);
    design::TScheduleRowShown shown;  // one for every row, its texts' buffers kept
    std::array<bool, kEntryCount> numeric{};  // asked once, not for every cell
    for (std::size_t e = 0; e < kEntryCount; ++e)
        numeric[e] = design::ColumnOf(static_cast<TEntry>(e)).numeric;
    for (std::size_t i = first; i < last; ++i) {
        const TRow& row = schedule.rows[i];
        for (std::size_t e = 0; e < kEntryCount; ++e) {
            const TEntry entry = static_cast<TEntry>(e);
            if (numeric[e])
                writer.Number(row.entries[entry]);
            else
                writer.Text(row.entries[entry]);
        }
        for (std::size_t x = 0; x < schedule.extraColumns.size(); ++x)
            writer.Text(x < row.extra.size() ? std::string_view(row.extra[x]) : std::string_view());
        if (outcome) {
            design::ShowRow(*outcome, i, kFileDecimal, shown);
            for (const std::string& cell : shown.cells)
                writer.Text(cell);
        }
        writer.EndLine();
    }
}

std::string WriteCells(const TCells& cells, char delimiter, char decimalSeparator)
{
    std::string out;
    TFileWriter writer(out, delimiter, decimalSeparator, TFileWriter::TQuoting::OwnDelimiter);
    for (const std::vector<std::string>& row : cells) {
        for (const std::string& cell : row)
            writer.Paste(cell);
        writer.EndLine();
    }
    return out;
}

}  // namespace duct::schedule
