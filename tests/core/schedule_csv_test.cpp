// The schedule's files (schedule/schedule_csv.h): the cells of delimited
// text and their errors, the schedule as a spreadsheet writes it, the file
// the program writes, the formula marks both ways, and round trips. Headers
// and settings are the description's (design/schedule_design.h).

#include "schedule/schedule_csv.h"

#include "design/schedule_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace duct::schedule {
namespace {

using design::ColumnOf;

// The UTF-8 byte-order mark. ReadCells keeps it as text in the first cell, while ReadSchedule
// takes away only a leading one (a second is text, so the header then names no entry column), and
// WriteSchedule puts one at the start of a CSV file but not of a TSV file.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Column captions and English names come from the description as views and are copied into
// strings, so that cases can join them into lines and compare them with the cells read.
std::string Caption(TEntry entry) { return std::string(ColumnOf(entry).caption); }
std::string English(TEntry entry) { return std::string(ColumnOf(entry).english); }
std::string Caption(design::TScheduleResult result) { return std::string(ColumnOf(result).caption); }

// Finds the description's setting whose `text` member pointer is the given field of TSettings, so
// a case can name a setting by the field it fills (aspectLimit or imbalanceLimit) and get its
// caption or English name.
const design::TScheduleSetting& Setting(std::string schedule::TSettings::*text)
{
    const auto settings = design::ScheduleSettings();
    return *std::find_if(settings.begin(), settings.end(), [&](const auto& s) { return s.text == text; });
}
std::string Caption(std::string schedule::TSettings::*text) { return std::string(Setting(text).caption); }

// Raw cells (quoted as the case needs) joined by `delimiter`, the line
// ended by `end`. Views, so that a case's cells are pointers rather than
// strings to build.
std::string Line(std::initializer_list<std::string_view> cells, char delimiter = ',', std::string_view end = "\r\n")
{
    // Each cell is joined as given, so a case quotes or doubles quotes itself; Line({"a",
    // "\"b\""}) gives a,"b" followed by CR LF.
    std::string line;
    for (const std::string_view& cell : cells) {
        // The first cell is found by its address: the range-for binds each cell by reference into
        // the list's own array, so only the first element sits at cells.begin() and only it goes
        // without a delimiter before it.
        if (&cell != cells.begin())
            line += delimiter;
        line += cell;
    }
    // An empty `end` leaves the last line without its line end, which cases use for files that
    // stop mid-line.
    return line.append(end);
}

// The cell limit counts characters, not bytes: the cases below let a cell of kMaxCell 3-byte
// characters pass, count a doubled quote once and leave a leading text mark out of the count.
constexpr std::size_t kMaxCell = design::kMaxCellCharacters;

// A text of `characters` characters, two 3-byte ones then a quote: in a
// file, quoted and its quotes doubled, over twice as many bytes.
std::string ChineseAndQuotes(std::size_t characters)
{
    std::string text;
    for (std::size_t i = 0; i < characters; ++i)
        text += i % 3 == 2 ? "\"" : "风";
    return text;
}

std::string Chinese(std::size_t characters)
{
    // Only 3-byte characters, so `characters` of them take three times as many bytes; a limit
    // counted in bytes would reject the largest such cell.
    std::string text;
    for (std::size_t i = 0; i < characters; ++i)
        text += "风";
    return text;
}

// A cell as a file quotes it.
std::string Quoted(std::string_view text)
{
    // The opening quote, then each character, with a quote written twice: 5" becomes "5""" with
    // its closing quote.
    std::string quoted(1, '"');
    for (const char c : text)
        quoted.append(c == '"' ? 2 : 1, c);
    return quoted += '"';
}

// A name with a blank on either side.
std::string Blanked(std::string_view name)
{
    // Used to check that a header name is matched with the blanks around it taken away.
    std::string blanked(1, ' ');
    blanked += name;
    blanked += ' ';
    return blanked;
}

// Pairs an entry column with its text; the view lets cases list string literals, and Row copies
// each into the row.
struct TEntryText {
    TEntry entry;
    std::string_view text;
};
// Entries not named keep their default text, and `extra` holds the cells under columns that name
// no entry, in column order.
TRow Row(std::initializer_list<TEntryText> entries, std::vector<std::string> extra = {})
{
    TRow row;
    for (const TEntryText& e : entries)
        row.entries[e.entry] = e.text;
    row.extra = std::move(extra);
    return row;
}

// Line, column and text of an error, for the failure messages below.
std::string Describe(const TFileError& e)
{
    return std::to_string(e.line) + ":" + std::to_string(e.column) + " " + FileErrorText(e);
}

// Brackets each cell and braces each row, so empty cells, blanks and line breaks stay visible in a
// failure message.
std::string Describe(const TCells& cells)
{
    std::string s;
    for (const auto& row : cells) {
        s += "{";
        for (const auto& cell : row)
            s += "[" + cell + "]";
        s += "}";
    }
    return s;
}

// Shows both settings, the extra column names and, for each row, every entry by its index cast to
// TEntry, followed by its extra cells.
std::string Describe(const TSchedule& schedule)
{
    std::string s = "settings [" + schedule.settings.aspectLimit + "] [" + schedule.settings.imbalanceLimit +
                    "] extra columns:";
    for (const auto& name : schedule.extraColumns)
        s += " [" + name + "]";
    for (const TRow& row : schedule.rows) {
        s += "\n  row:";
        for (std::size_t e = 0; e < kEntryCount; ++e)
            s += " [" + row.entries[static_cast<TEntry>(e)] + "]";
        s += " extra:";
        for (const auto& cell : row.extra)
            s += " [" + cell + "]";
    }
    return s;
}

// Shows whichever side of a read's outcome it holds: std::visit calls the Describe overload for
// the cells, the schedule or the error.
template <class T>
std::string Describe(const std::variant<T, TFileError>& outcome)
{
    return std::visit([](const auto& v) { return Describe(v); }, outcome);
}

// ---- Cells -------------------------------------------------------------

TEST(ScheduleCsvCells, ReadsDelimitedText)
{
    // Each case pairs a text and delimiter with the cells expected. The cases show the rules
    // ReadCells keeps: CR, LF and CRLF each end a line; an empty text gives no rows; an empty line
    // is a row of one empty cell; inside quotes, line breaks are kept as typed; blanks are text;
    // one leading text mark is taken away; with a tab delimiter a quote inside an unquoted cell is
    // text.
    const struct {
        const char* name;
        std::string text;
        char delimiter;
        TCells cells;
    } cases[] = {
        {"CRLF", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}},
        {"LF, the last line without its end", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"CR alone", "a,b\rc,d\r", ',', {{"a", "b"}, {"c", "d"}}},
        {"mixed line ends", "a\r\nb\nc\rd", ',', {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"no text, no rows", "", ',', {}},
        {"an empty line is a row of one empty cell", "a\r\n\r\nb\r\n", ',', {{"a"}, {""}, {"b"}}},
        {"an empty last line", "a\r\n\r\n", ',', {{"a"}, {""}}},
        {"a delimiter at the end", "a,\r\n,", ',', {{"a", ""}, {"", ""}}},
        {"quoted: delimiters, doubled quotes, line breaks kept as they are",
         "\"a,b\",\"say \"\"hi\"\"\",\"x\r\ny\",\"c\nd\",\"e\rf\"\r\n",
         ',',
         {{"a,b", "say \"hi\"", "x\r\ny", "c\nd", "e\rf"}}},
        {"quoted empty cells", "\"\",\"\"\r\n\"\"", ',', {{"", ""}, {""}}},
        {"a byte-order mark is text", std::string(kBom) + "a,b", ',', {{std::string(kBom) + "a", "b"}}},
        {"blanks are text", " a , b ", ',', {{" a ", " b "}}},
        {"Chinese", "风量,备注：见图\r\n", ',', {{"风量", "备注：见图"}}},
        {"';': a comma is text", "a;b,c", ';', {{"a", "b,c"}}},
        {"tab: a quote inside a cell is text, as a spreadsheet copies 5\"",
         "5\"\tb\"c\"\r\n",
         '\t',
         {{"5\"", "b\"c\""}}},
        {"tab: quoted tabs and line breaks", "\"a\tb\nc\"\td\r\n", '\t', {{"a\tb\nc", "d"}}},
        {"one leading text mark taken away", "'=1,''x,',a'b", ',', {{"=1", "'x", "", "a'b"}}},
        {"UTF-8 at the edges of its ranges",
         "\xC2\x80,\xDF\xBF,\xE0\xA0\x80,\xED\x9F\xBF,\xEE\x80\x80,\xEF\xBF\xBF,\xF0\x90\x80\x80,\xF4\x8F\xBF\xBF",
         ',',
         {{"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80",
           "\xF4\x8F\xBF\xBF"}}},
        {"a cell of the largest size", std::string(kMaxCell, 'x'), ',', {{std::string(kMaxCell, 'x')}}},
        {"a quoted cell of the largest size",
         std::string(1, '"') + std::string(kMaxCell - 1, 'x') + std::string(3, '"'),
         ',',
         {{std::string(kMaxCell - 1, 'x') + "\""}}},
        {"a text mark not counted in the largest size",
         std::string(kMaxCell, 'x').insert(0, 1, '\''),
         ',',
         {{std::string(kMaxCell, 'x')}}},
        {"the largest cell of 3-byte characters and quotes, quoted", Quoted(ChineseAndQuotes(kMaxCell)), ',',
         {{ChineseAndQuotes(kMaxCell)}}},
        {"the largest cell of 3-byte characters", Chinese(kMaxCell), ',', {{Chinese(kMaxCell)}}},
        {"the most columns", std::string(kMaxColumns - 1, ','), ',', {TCells::value_type(kMaxColumns)}},
    };
    // ReadCells returns either the cells or a TFileError; a null from get_if means it failed, and
    // the error is printed instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadCells(c.text, c.delimiter);
        const auto* cells = std::get_if<TCells>(&read);
        ASSERT_NE(cells, nullptr) << Describe(read);
        EXPECT_EQ(*cells, c.cells) << Describe(*cells);
    }
}

TEST(ScheduleCsvCells, NamesTheLineAndColumnOfAMalformedText)
{
    using enum TFileProblem;
    // 10 << 20 is 10,485,760 bytes, far past the cell limit; the cases below expect CellTooLong at
    // the cell's start, whether the cell is plain or follows an unclosed quote.
    const std::string tenMegabytes(10 << 20, 'x');
    const struct {
        const char* name;
        std::string text;
        char delimiter;
        TFileError error;
    } cases[] = {
        {"an unclosed quote, where it opened", "a,\"b\r\nc\r\nd", ',', {1, 2, UnclosedQuote}},
        {"an unclosed quote on the second line", "x\r\ny,\"z", ',', {2, 2, UnclosedQuote}},
        {"a quote inside a cell", "a,b\"c", ',', {1, 2, QuoteInCell}},
        {"a quote inside a cell, with ';'", "a;b\"c", ';', {1, 2, QuoteInCell}},
        {"a quote after a blank", "a, \"b,c\"", ',', {1, 2, QuoteInCell}},
        {"lines counted inside quoted cells", "\"a\nb\",c\r\nd\"", ',', {3, 1, QuoteInCell}},
        {"text after the closing quote", "\"a\"b,c", ',', {1, 1, TextAfterQuote}},
        {"text after a closing quote on the cell's second line", "\"a\r\nb\"c", ',', {2, 1, TextAfterQuote}},
        {"text after a closing quote, with tabs", "\"a\"b\tc", '\t', {1, 1, TextAfterQuote}},
        {"a NUL", std::string("a,b\0", 4), ',', {1, 2, Nul}},
        {"a NUL on a quoted cell's third line", std::string("x\r\n\"y\r\nz\0\"", 10), ',', {3, 1, Nul}},
        {"a lone continuation byte", "a\r\nb,\x80", ',', {2, 2, BadUtf8}},
        {"GBK's 风", "a\r\nb,\xB7\xE7", ',', {2, 2, BadUtf8}},
        {"an overlong NUL", "a\r\nb,\xC0\x80", ',', {2, 2, BadUtf8}},
        {"an overlong 2-byte form", "a\r\nb,\xC1\xBF", ',', {2, 2, BadUtf8}},
        {"an overlong 3-byte form", "a\r\nb,\xE0\x9F\xBF", ',', {2, 2, BadUtf8}},
        {"an overlong 4-byte form", "a\r\nb,\xF0\x8F\xBF\xBF", ',', {2, 2, BadUtf8}},
        {"a surrogate", "a\r\nb,\xED\xA0\x80", ',', {2, 2, BadUtf8}},
        {"beyond U+10FFFF", "a\r\nb,\xF4\x90\x80\x80", ',', {2, 2, BadUtf8}},
        {"a lead byte of no sequence", "a\r\nb,\xF5\x80\x80\x80", ',', {2, 2, BadUtf8}},
        {"a sequence cut by the end", "a\r\nb,\xE9\xA3", ',', {2, 2, BadUtf8}},
        {"a sequence cut by a delimiter", "a\r\nb,\xE9\xA3,c", ',', {2, 2, BadUtf8}},
        {"a sequence cut in a quoted cell", "a\r\n\"\xE9\"", ',', {2, 1, BadUtf8}},
        {"UTF-16 text", std::string("\xFF\xFE" "a\0", 4), ',', {1, 1, BadUtf8}},
        {"a cell over the limit", std::string(kMaxCell + 1, 'x'), ',', {1, 1, CellTooLong}},
        {"a quoted cell over the limit, where it starts", "a\r\nb,\"" + std::string(kMaxCell, '\n') + "x\"",
         ',', {2, 2, CellTooLong}},
        {"a marked cell over the limit", std::string(kMaxCell + 1, 'x').insert(0, 1, '\''), ',',
         {1, 1, CellTooLong}},
        {"a cell of 3-byte characters and quotes over the limit", "a\r\n" + Quoted(ChineseAndQuotes(kMaxCell + 1)),
         ',', {2, 1, CellTooLong}},
        {"a cell of 3-byte characters over the limit", "a," + Chinese(kMaxCell + 1), ',', {1, 2, CellTooLong}},
        {"an unquoted cell of 3-byte characters and quotes over the limit, with tabs",
         "a\t" + ChineseAndQuotes(kMaxCell + 1), '\t', {1, 2, CellTooLong}},
        {"a field of 10 MB", "a," + tenMegabytes, ',', {1, 2, CellTooLong}},
        {"10 MB after an unclosed quote", "\"" + tenMegabytes, ',', {1, 1, CellTooLong}},
        {"a column over the limit", std::string(kMaxColumns, ','), ',', {1, kMaxColumns + 1, TooManyColumns}},
        {"a million columns", "a\r\n" + std::string(1'000'000, ','), ',', {2, kMaxColumns + 1, TooManyColumns}},
    };
    // Each malformed text must fail, and with exactly the line, column and problem listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadCells(c.text, c.delimiter);
        const auto* error = std::get_if<TFileError>(&read);
        ASSERT_NE(error, nullptr) << Describe(read);
        EXPECT_EQ(*error, c.error) << Describe(*error);
    }
}

TEST(ScheduleCsvCells, ErrorTextsNameTheirPlace)
{
    std::vector<std::string> texts;
    // Loops over every problem up to the Count marker.
    for (std::size_t p = 0; p < static_cast<std::size_t>(TFileProblem::Count); ++p) {
        const TFileProblem problem = static_cast<TFileProblem>(p);
        SCOPED_TRACE(p);
        const std::string text = FileProblemText(problem);
        // The text in each language must be non-empty and keep no '{', and none may equal any text
        // seen before, across problems and languages, since `texts` keeps them all.
        for (const TFileLanguage language : {TFileLanguage::Chinese, TFileLanguage::English}) {
            const std::string inLanguage = FileProblemText(problem, language);
            EXPECT_FALSE(inLanguage.empty());
            EXPECT_EQ(inLanguage.find('{'), std::string::npos) << inLanguage;
            EXPECT_EQ(std::find(texts.begin(), texts.end(), inLanguage), texts.end()) << inLanguage;
            texts.push_back(inLanguage);
        }
        const std::string where = FileErrorText({12, 345, problem});
        EXPECT_NE(where.find("12"), std::string::npos) << where;
        EXPECT_NE(where.find("345"), std::string::npos) << where;
        EXPECT_TRUE(where.ends_with(text)) << where;
    }
}

TEST(ScheduleCsvCells, WritesQuotedAndMarkedText)
{
    // WriteCells quotes a cell only where it holds the file's own delimiter, a quote, a CR or a
    // LF; a comma or tab in a '|' file stays unquoted. A cell starting with =, +, -, @, a tab or a
    // CR gets a leading text mark, and one starting with a mark gets a second one; the mark goes
    // inside the quotes. A cell that reads as a number with the given decimal separator keeps its
    // sign unmarked: with ',' the text -1,5 stays as it is while -1.5 is marked.
    const struct {
        const char* name;
        TCells cells;
        char delimiter;
        char decimalSeparator;
        std::string text;
    } cases[] = {
        {"plain", {{"a", "b"}, {"c"}}, ',', '.', "a,b\r\nc\r\n"},
        {"no rows", {}, ',', '.', ""},
        {"an empty cell", {{""}}, ',', '.', "\r\n"},
        {"quoted where it holds the delimiter, a quote, a CR or a LF",
         {{"a,b", "say \"hi\"", "x\ny", "c\rd", "a b"}},
         ',',
         '.',
         "\"a,b\",\"say \"\"hi\"\"\",\"x\ny\",\"c\rd\",a b\r\n"},
        {"its own delimiter quoted", {{"a,b", "c\td", "e;f", "g|h"}}, '|', '.', "a,b|c\td|e;f|\"g|h\"\r\n"},
        {"formulas marked", {{"=1+1", "+A1", "-A1", "@SUM(A1)", "\tx", "'x"}}, ',', '.',
         "'=1+1,'+A1,'-A1,'@SUM(A1),'\tx,''x\r\n"},
        {"the mark inside the quotes", {{"\rx", "=A1,B1"}}, ',', '.', "\"'\rx\",\"'=A1,B1\"\r\n"},
        {"numbers stay numbers", {{"-5", "+1.5", "-1e3", "-.5", "+0"}}, ',', '.', "-5,+1.5,-1e3,-.5,+0\r\n"},
        {"numbers with the edition's separator", {{"-1,5", "-1.5"}}, '\t', ',', "-1,5\t'-1.5\r\n"},
        {"not numbers", {{"-", "- 5", "-5a", "+"}}, ',', '.', "'-,'- 5,'-5a,'+\r\n"},
    };
    // The whole text must match, line ends included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteCells(c.cells, c.delimiter, c.decimalSeparator), c.text);
    }
}

TEST(ScheduleCsvCells, ReadBackAsWritten)
{
    const TCells cells[] = {
        {},
        {{""}},
        {{"a"}, {""}, {""}},
        {{"a,b", "c;d", "e\tf", "\"", "\"\"", "x\r\ny", "\r", "\n", "\r\n", " ", ""}},
        {{"=1", "+1", "-1", "@1", "\t1", "\r1", "'", "''", "'=1", "-", "-1,5", "-1.5", "1e5"}},
        {{"风量", "备注：\"见图\"", "５０００"}, {"", "", ""}},
    };
    // Every cell must come back as it was for each delimiter and separator, the comma delimiter
    // with the decimal comma among them, so each quote and mark WriteCells adds must be taken away
    // by ReadCells.
    for (const char delimiter : {',', ';', '\t'})
        for (const char separator : {'.', ','})
            for (const TCells& c : cells) {
                SCOPED_TRACE("delimiter [" + std::string(1, delimiter) + "] separator " + separator + ": " +
                             Describe(c));
                const std::string text = WriteCells(c, delimiter, separator);
                const auto read = ReadCells(text, delimiter);
                const auto* back = std::get_if<TCells>(&read);
                ASSERT_NE(back, nullptr) << Describe(read);
                EXPECT_EQ(*back, c) << Describe(*back);
            }
}

TEST(ScheduleCsvCells, PasteHeaderMapsItsColumnsAndNamesThoseLeftOut)
{
    using enum TEntry;
    using TEntries = std::vector<std::optional<TEntry>>;
    // Shorthand for a column that maps to no entry.
    constexpr std::nullopt_t none = std::nullopt;
    // PasteHeader takes the first line as a header only if it names an entry column, by caption or
    // English name, without units, in any case and with blanks around it; a header with no line
    // below it, or a first line naming only results, gives no header. `entries` maps each header
    // column to its entry, and `unknown` lists, from 0, columns outside the header or named by no
    // entry that hold text below; a result column and a column of only blanks are left out.
    const struct {
        const char* name;
        std::string text;
        bool header;
        TEntries entries;
        std::vector<std::size_t> unknown;
    } cases[] = {
        {"captions without their units, blanks around", " 编号 \t风量\t直径\r\nA\t5000\t500\r\n", true,
         {Id, Flow, Diameter}, {}},
        {"English names without their units, in any case", "ID\tflow\r\nA\t5000\r\n", true, {Id, Flow}, {}},
        {"a spreadsheet's own column and a result", "序号\t编号\t风量(m3/h)\t流速\r\n1\tA\t5000\t7.1\r\n", true,
         {none, Id, Flow, none}, {0}},
        {"an unknown column with nothing below it, or blanks", "编号\t合计\t楼层\r\nA\t\t \r\nB\r\n", true,
         {Id, none, none}, {}},
        {"text under a blank header cell and beyond the header", "编号\t\r\nA\tx\ty\r\n", true, {Id, none}, {1, 2}},
        {"a header alone is a line of texts", "编号\t风量\r\n", false, {}, {}},
        {"a first line naming only results", "流速\t序号\r\n7.1\t1\r\n", false, {}, {}},
        {"no names", "A\t5000\r\nB\t6000\r\n", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadCells(c.text, '\t');
        const auto* cells = std::get_if<TCells>(&read);
        ASSERT_NE(cells, nullptr) << Describe(read);
        const std::optional<TPasteHeader> header = PasteHeader(*cells);
        // Cases that expect no header stop here; the others also check the mapping and the unknown
        // columns.
        ASSERT_EQ(header.has_value(), c.header);
        if (!header)
            continue;
        EXPECT_EQ(header->entries, c.entries);
        EXPECT_EQ(header->unknown, c.unknown);
    }

    // What the editions say of them: each by its name, or by its place where
    // it has none.
    const std::vector<std::string> header{"序号", "编号", " ", "风速\u202E"};
    // Indexes 0, 2 and 3 are named: the first by its name, the blank one by its place (3, counted
    // from 1), and the one ending in U+202E with a U+202C after it to close the override. The one
    // at index 1 is not listed and must not appear.
    const std::string said = design::UnknownColumnsMessage(header, std::vector<std::size_t>{0, 2, 3});
    for (const std::string_view part : {"序号", "3", "风速\u202E\u202C"})
        EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
    EXPECT_EQ(said.find("编号"), std::string::npos) << said;
    EXPECT_EQ(said.find('{'), std::string::npos) << said;
}

// ---- Schedules read -----------------------------------------------------

TEST(ScheduleCsvRead, ReadsWhatSpreadsheetsWrite)
{
    using enum TEntry;
    const std::string aspect = Caption(&TSettings::aspectLimit);
    const std::string imbalance = Caption(&TSettings::imbalanceLimit);
    const std::string aspectEnglish(Setting(&TSettings::aspectLimit).english);
    const std::string imbalanceEnglish(Setting(&TSettings::imbalanceLimit).english);
    const std::string settingsRow(design::kSettingsRowCaption);
    // Only a to z are raised, so any other byte, including those of a UTF-8 sequence, passes
    // through unchanged.
    std::string upperFlow = English(Flow);
    std::transform(upperFlow.begin(), upperFlow.end(), upperFlow.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    // ReadSchedule finds the header under an optional settings row, skips blank lines and result
    // columns, keeps unknown columns as extras in order, and gives numbers in number columns and
    // settings the edition's decimal separator; notes and extras keep what was typed. As the ';'
    // case shows, with '.' as the edition's separator, Flow 5000,5 becomes 5000.5 while the Note's
    // 1,5 and the quoted 1,2,3 stay as typed. A cell with a text mark loses the mark and is not
    // converted: under ',' the marked '1.5 stays 1.5 while the plain 1.5 becomes 1,5.
    const struct {
        const char* name;
        std::string file;
        char decimalSeparator;
        TSchedule schedule;
    } cases[] = {
        {"Excel, WPS: a byte-order mark, CRLF, quoted cells with commas, quotes, tabs and line breaks",
         std::string(kBom) +
             Line({Caption(Id), Caption(Joins), Caption(Shape), Caption(Diameter), Caption(SideLength),
                   Caption(SideWidth), Caption(Flow), Caption(Length), Caption(LocalLoss), Caption(Note)}) +
             Line({"A1", "", "圆形", "500", "", "", "5000", "20", "1.5", "\"主管, 见图 \"\"1\"\"\""}) +
             Line({"A2", "A1", "矩形", "", "630", "400", "3000", "", "", "\"第一行\n第二行\t制表\""}) +
             Line({"\"A,3\"", "A1", "矩", "", "", "", "\"2000\"", "7.5", "0", ""}),
         '.',
         {{},
          {},
          {Row({{Id, "A1"},
                {Shape, "圆形"},
                {Diameter, "500"},
                {Flow, "5000"},
                {Length, "20"},
                {LocalLoss, "1.5"},
                {Note, "主管, 见图 \"1\""}}),
           Row({{Id, "A2"},
                {Joins, "A1"},
                {Shape, "矩形"},
                {SideLength, "630"},
                {SideWidth, "400"},
                {Flow, "3000"},
                {Note, "第一行\n第二行\t制表"}}),
           Row({{Id, "A,3"}, {Joins, "A1"}, {Shape, "矩"}, {Flow, "2000"}, {Length, "7.5"}, {LocalLoss, "0"}})}}},
        {"English names in any case and order, LF, no last line end",
         Line({upperFlow, English(Id), Blanked(English(Shape)), English(Diameter), English(Joins)}, ',', "\n") +
             Line({"5000", "A1", "round", "500", ""}, ',', "\n") + Line({"800", "A2", "Round", "200", "A1"}, ',', ""),
         '.',
         {{},
          {},
          {Row({{Id, "A1"}, {Shape, "round"}, {Diameter, "500"}, {Flow, "5000"}}),
           Row({{Id, "A2"}, {Joins, "A1"}, {Shape, "Round"}, {Diameter, "200"}, {Flow, "800"}})}}},
        {"columns it does not know kept in order; short rows; empty cells beyond the header",
         Line({Caption(Id), "楼层", Caption(Flow), "系统", Caption(Diameter), ""}) +
             Line({"A1", "3F", "5000", "送风", "500", "", "", ""}) + Line({"A2", "", "800", "", "200", ""}) +
             Line({"A3", "2F"}),
         '.',
         {{},
          {"楼层", "系统", ""},
          {Row({{Id, "A1"}, {Flow, "5000"}, {Diameter, "500"}}, {"3F", "送风"}),
           Row({{Id, "A2"}, {Flow, "800"}, {Diameter, "200"}}), Row({{Id, "A3"}}, {"2F"})}}},
        {"the settings row, padded as a spreadsheet pads it",
         Line({settingsRow, aspect, "3", imbalance, "10", "", "", ""}) + Line({Caption(Id), Caption(Flow)}) +
             Line({"A1", "5000"}),
         '.',
         {{"3", "10"}, {}, {Row({{Id, "A1"}, {Flow, "5000"}})}}},
        {"the settings row in English, one setting given, with the edition's separator",
         Line({"settings", Blanked(imbalanceEnglish), "12.5"}) + Line({Caption(Id), Caption(Flow)}) +
             Line({"A1", "5000.5"}),
         ',',
         {{"", "12,5"}, {}, {Row({{Id, "A1"}, {Flow, "5000,5"}})}}},
        {"';' with the decimal comma, in number columns and settings only",
         Line({settingsRow, aspect, "3,5"}, ';') +
             Line({Caption(Id), Caption(Flow), Caption(Length), Caption(Note), "项目"}, ';') +
             Line({"A1", "5000,5", "12.25", "1,5", "2,5"}, ';') + Line({"A2", "1,5e3", "\"1,2,3\"", "", ""}, ';'),
         '.',
         {{"3.5", ""},
          {"项目"},
          {Row({{Id, "A1"}, {Flow, "5000.5"}, {Length, "12.25"}, {Note, "1,5"}}, {"2,5"}),
           Row({{Id, "A2"}, {Flow, "1.5e3"}, {Length, "1,2,3"}})}}},
        {"';' into the edition's ','",
         Line({Caption(Id), Caption(Flow)}, ';') + Line({"A1", "5000,5"}, ';'),
         ',',
         {{}, {}, {Row({{Id, "A1"}, {Flow, "5000,5"}})}}},
        {"',': a quoted decimal comma stays as typed",
         Line({Caption(Id), Caption(Flow)}) + Line({"A1", "\"1,5\""}),
         '.',
         {{}, {}, {Row({{Id, "A1"}, {Flow, "1,5"}})}}},
        {"the delimiter is the one the first line has most, outside quotes",
         Line({"\"a,b,c\"", "x,y", Caption(Id), Caption(Flow)}, ';') + Line({"", "", "A1", "5"}, ';'),
         '.',
         {{}, {"a,b,c", "x,y"}, {Row({{Id, "A1"}, {Flow, "5"}})}}},
        {"of delimiters as frequent, the first",
         Line({Caption(Id), Caption(Flow), "备注;x;y"}) + Line({"A1", "5", "a;b"}),
         '.',
         {{}, {"备注;x;y"}, {Row({{Id, "A1"}, {Flow, "5"}}, {"a;b"})}}},
        {"a spreadsheet's copy: tabs, CRLF, a quote inside a cell",
         Line({Caption(Id), Caption(Flow), Caption(Note)}, '\t') + Line({"A1", "5000", "5\" 管"}, '\t') +
             Line({"A2", "800", "\"两行\r\n备注\""}, '\t'),
         '.',
         {{},
          {},
          {Row({{Id, "A1"}, {Flow, "5000"}, {Note, "5\" 管"}}),
           Row({{Id, "A2"}, {Flow, "800"}, {Note, "两行\r\n备注"}})}}},
        {"a spreadsheet's copy without the last line end",
         Line({Caption(Id), Caption(Flow)}, '\t') + Line({"A1", "5000"}, '\t', ""),
         '.',
         {{}, {}, {Row({{Id, "A1"}, {Flow, "5000"}})}}},
        {"result columns skipped",
         Line({Caption(Id), Caption(design::TScheduleResult::Velocity), Caption(Flow),
               Caption(design::TScheduleResult::Message), "Velocity (M/S)"}) +
             Line({"A1", "7.07", "5000", "\"x, y\"", "1"}),
         '.',
         {{}, {}, {Row({{Id, "A1"}, {Flow, "5000"}})}}},
        {"blank lines skipped anywhere",
         "\r\n\n" + Line({settingsRow, aspect, "3"}) + "\r\n" + Line({Caption(Id)}) + "\r\n" + Line({"A1"}) +
             "\r\n\r\n" + Line({"A2"}) + "\r\n\r\n",
         '.',
         {{"3", ""}, {}, {Row({{Id, "A1"}}), Row({{Id, "A2"}})}}},
        {"a row of empty cells is a row",
         Line({Caption(Id), Caption(Flow)}) + Line({"", ""}) + Line({"A1", "5"}),
         '.',
         {{}, {}, {Row({}), Row({{Id, "A1"}, {Flow, "5"}})}}},
        {"text marks taken away, and not read as numbers",
         Line({Caption(Id), Caption(Flow), Caption(Note), "'=x"}) + Line({"'=A1", "'1.5", "'@SUM(A1)", "''y"}) +
             Line({"'-A2", "1.5", "'-1", "-1"}),
         ',',
         {{},
          {"=x"},
          {Row({{Id, "=A1"}, {Flow, "1.5"}, {Note, "@SUM(A1)"}}, {"'y"}),
           Row({{Id, "-A2"}, {Flow, "1,5"}, {Note, "-1"}}, {"-1"})}}},
        {"numbers with blanks and exponents keep them",
         Line({Caption(Id), Caption(Flow)}) + Line({"A1", " 2.5e3 "}),
         ',',
         {{}, {}, {Row({{Id, "A1"}, {Flow, " 2,5e3 "}})}}},
    };
    // Each file must read as a schedule equal to the one listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadSchedule(c.file, c.decimalSeparator);
        const auto* schedule = std::get_if<TSchedule>(&read);
        ASSERT_NE(schedule, nullptr) << Describe(read);
        EXPECT_EQ(*schedule, c.schedule) << Describe(*schedule) << "\nexpected " << Describe(c.schedule);
    }
}

TEST(ScheduleCsvRead, NamesTheLineAndColumnOfAMalformedFile)
{
    using enum TFileProblem;
    // The settings row's caption, the first setting's caption and a two-column header of Id and
    // Flow are the pieces the cases build on.
    const std::string settingsRow(design::kSettingsRowCaption);
    const std::string aspect = Caption(&TSettings::aspectLimit);
    const std::string header = Line({Caption(TEntry::Id), Caption(TEntry::Flow)});
    const struct {
        const char* name;
        std::string file;
        TFileError error;
    } cases[] = {
        {"an empty file", "", {1, 1, NoHeader}},
        {"a byte-order mark alone", std::string(kBom), {1, 1, NoHeader}},
        {"blank lines alone", "\r\n\r\n", {3, 1, NoHeader}},
        {"the settings row alone", Line({settingsRow, aspect, "3"}), {2, 1, NoHeader}},
        {"a header naming no entry column", Line({"项目", "日期"}) + Line({"x", "y"}), {1, 1, NoEntryColumn}},
        {"a header of result columns only", Line({Caption(design::TScheduleResult::Velocity)}), {1, 1, NoEntryColumn}},
        {"a title row above the header", Line({"某项目风管水力计算表"}) + header, {1, 1, NoEntryColumn}},
        {"a column named twice",
         Line({Caption(TEntry::Id), Caption(TEntry::Flow), English(TEntry::Id)}),
         {1, 3, DuplicateColumn}},
        {"a column named twice after the settings row",
         Line({settingsRow}) + Line({Caption(TEntry::Flow), Caption(TEntry::Flow)}),
         {2, 2, DuplicateColumn}},
        {"a cell beyond the header", header + Line({"A1", "5"}) + Line({"A2", "5", "", "x"}), {3, 4, RowTooLong}},
        {"a text mark beyond the header", header + Line({"A1", "5", "'"}), {2, 3, RowTooLong}},
        {"a setting it does not know", Line({settingsRow, aspect, "3", "风速", "5"}) + header, {1, 4, UnknownSetting}},
        {"a value without a setting's name",
         Line({settingsRow, aspect, "3", "", "5"}) + header,
         {1, 4, UnknownSetting}},
        {"a setting given twice",
         Line({settingsRow, aspect, "3", std::string(Setting(&TSettings::aspectLimit).english), "4"}) + header,
         {1, 4, DuplicateSetting}},
        {"an unclosed quote in a row", header + Line({"A1", "5"}) + Line({"A2", "\"5"}), {3, 2, UnclosedQuote}},
        {"lines counted through a quoted cell",
         header + Line({"\"A\r\n1\"", "5"}) + Line({"A2", "5\""}),
         {4, 2, QuoteInCell}},
        {"GBK", "\xB1\xE0\xBA\xC5,\xB7\xE7\xC1\xBF\r\n", {1, 1, BadUtf8}},
        {"UTF-16, little-endian", std::string("\xFF\xFE\x16\x7F", 4), {1, 1, Utf16}},
        {"UTF-16, big-endian", std::string("\xFE\xFF\x7F\x16", 4), {1, 1, Utf16}},
        {"a second byte-order mark is text",
         std::string(kBom) + std::string(kBom) + Line({Caption(TEntry::Id)}),
         {1, 1, NoEntryColumn}},
        {"a NUL in a row", header + std::string("A1,5\0", 5), {2, 2, Nul}},
        {"the first problem: the header's before a later line's",
         Line({Caption(TEntry::Id), Caption(TEntry::Id)}) + "\"",
         {1, 2, DuplicateColumn}},
        {"the first problem: a line's before the end's", header + Line({"A1", "5", "x"}) + "\"", {2, 3, RowTooLong}},
        {"a million columns",
         Line({Caption(TEntry::Id)}) + std::string(1'000'000, ','),
         {2, kMaxColumns + 1, TooManyColumns}},
        {"more extra columns than a file written with its results holds",
         Line({Caption(TEntry::Id), std::string(kMaxExtraColumns, ',')}),
         {1, kMaxExtraColumns + 2, TooManyExtraColumns}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each error must be the same under either decimal separator.
        for (const char separator : {'.', ','}) {
            const auto read = ReadSchedule(c.file, separator);
            const auto* error = std::get_if<TFileError>(&read);
            ASSERT_NE(error, nullptr) << Describe(read);
            EXPECT_EQ(*error, c.error) << Describe(*error);
        }
    }
}

// ---- Schedules written ----------------------------------------------------

TEST(ScheduleCsvWrite, WritesTheFileSpreadsheetsOpen)
{
    using enum TEntry;
    // The settings and the flow hold ',' as the decimal separator, and the note holds a comma and
    // quotes, so the file must quote it in CSV.
    TSchedule schedule{
        {"3", "12,5"},
        {"楼层"},
        {Row({{Id, "A1"}, {Shape, "圆形"}, {Diameter, "500"}, {Flow, "5000,5"}, {Note, "主管, \"甲\""}}, {"3F"})}};
    for (const TFileKind kind : {TFileKind::Csv, TFileKind::Tsv}) {
        const bool csv = kind == TFileKind::Csv;
        SCOPED_TRACE(csv ? "CSV" : "TSV");
        // A null outcome writes no result columns.
        const std::string file = WriteSchedule(schedule, nullptr, kind, ',');
        EXPECT_EQ(file.starts_with(kBom), csv);
        const std::string_view text = csv ? std::string_view(file).substr(kBom.size()) : std::string_view(file);
        // CRLF after every line, a LF never alone outside quotes.
        EXPECT_TRUE(text.ends_with("\r\n"));
        const char delimiter = csv ? ',' : '\t';
        const auto read = ReadCells(text, delimiter);
        const auto* cells = std::get_if<TCells>(&read);
        ASSERT_NE(cells, nullptr) << Describe(read);
        // One line each for the settings, the header and the row.
        ASSERT_EQ(cells->size(), 3u) << Describe(*cells);

        // The settings row: its caption, then each setting's caption followed by its value; the
        // value 12,5 is written as 12.5 in the file.
        std::vector<std::string> settings{std::string(design::kSettingsRowCaption)};
        for (const auto& setting : design::ScheduleSettings())
            settings.push_back(std::string(setting.caption));
        settings.insert(settings.begin() + 2, "3");
        settings.push_back("12.5");
        EXPECT_EQ((*cells)[0], settings);

        // The header lists the caption of every entry column in description order, then the extra
        // column.
        std::vector<std::string> header;
        for (const auto& column : design::ScheduleColumns())
            if (std::holds_alternative<TEntry>(column.source))
                header.push_back(std::string(column.caption));
        header.push_back("楼层");
        EXPECT_EQ((*cells)[1], header);

        // Entry cells in header order, the flow's 5000,5 written as 5000.5, then the extra cell
        // 3F.
        const std::vector<std::string> row{"A1", "", "圆形", "500",          "",  "", "5000.5", "",
                                           "",   "", "",     "主管, \"甲\"", "3F"};
        EXPECT_EQ((*cells)[2], row);
        // Exactly three LFs and three CRs: one CRLF at the end of each line, with no line break
        // anywhere else.
        EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
        EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 3);
    }
}

TEST(ScheduleCsvWrite, MarksFormulasAsTextAndReadsThemBack)
{
    using enum TEntry;
    const struct {
        TEntry entry;
        std::string text;
        char decimalSeparator;
        // The expected cell is the text with its quotes doubled, its mark added and, in number
        // columns, its decimal separator made '.'. Under ',' a Flow of 1.5 gets a mark, since the
        // reader would otherwise take it as a number and give it a comma; a Flow of =1 is marked
        // like any text; a Note of -1,5 is marked under either separator; and a Flow of -.5 is a
        // number and keeps its sign unmarked.
        std::string written;  // the cell as it stands in the file
    } cases[] = {
        {Note, "=HYPERLINK(\"http://x\")", '.', "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {Note, "+A1", '.', "'+A1"},
        {Note, "-A1", '.', "'-A1"},
        {Note, "@SUM(A1)", '.', "'@SUM(A1)"},
        {Note, "\tcmd", '.', "\"'\tcmd\""},
        {Note, "a;b", '.', "\"a;b\""},
        {Note, "\rcmd", '.', "\"'\rcmd\""},
        {Note, "'x", '.', "''x"},
        {Note, "'", '.', "''"},
        {Note, "x=1", '.', "x=1"},
        {Note, " =1", '.', " =1"},
        {Note, "-5", '.', "-5"},
        {Note, "+1.5e3", '.', "+1.5e3"},
        {Note, "-", '.', "'-"},
        {Note, "-1,5", '.', "\"'-1,5\""},
        {Note, "-1,5", ',', "\"'-1,5\""},
        {Id, "=A1", '.', "'=A1"},
        {Joins, "@A1", '.', "'@A1"},
        {Shape, "-圆形", '.', "'-圆形"},
        {Flow, "-1,5", ',', "-1.5"},
        {Flow, "1.5", ',', "'1.5"},
        {Flow, "-1.5", ',', "'-1.5"},
        {Flow, "1,5", '.', "\"1,5\""},
        {Flow, "=1", ',', "'=1"},
        {Flow, "'1,5", ',', "\"''1,5\""},
        {Flow, "-.5", '.', "-.5"},
        {Flow, " 2,5 ", ',', " 2.5 "},
        {TargetFriction, "+1", ',', "+1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Caption(c.entry) + " [" + c.text + "] separator " + c.decimalSeparator);
        const TSchedule schedule{{}, {}, {Row({{c.entry, c.text}})}};
        const std::string file = WriteSchedule(schedule, nullptr, TFileKind::Csv, c.decimalSeparator);
        // The entry's index in the row, where its cell sits among the kEntryCount entry cells.
        const std::size_t at = static_cast<std::size_t>(c.entry);
        // The row has no extras, so its line is `at` empty cells before the written one and
        // kEntryCount - 1 - at after it, each ended by a comma: an entry at index 2 gives two
        // commas, the cell, then the rest.
        const std::string line = std::string(at, ',') + c.written + std::string(kEntryCount - 1 - at, ',') + "\r\n";
        // Preceded by CRLF, so the row must be the whole last line.
        EXPECT_TRUE(file.ends_with("\r\n" + line)) << file;
        const auto read = ReadSchedule(file, c.decimalSeparator);
        // Reading the file back must give the schedule unchanged, so each mark, quote and
        // separator change made by writing is undone by reading.
        EXPECT_EQ(read, (std::variant<TSchedule, TFileError>(schedule))) << Describe(read);
    }
}

// ---- Round trips ------------------------------------------------------------

TEST(ScheduleCsvRoundTrip, ReadsBackTheScheduleWritten)
{
    using enum TEntry;
    // Texts that need quoting, marking or separator handling; each row below puts one of them in
    // every entry and in its extra cell.
    const std::string hostile[] = {"a,b", "\"",  "say \"hi\"", "x\r\ny",   "\r",        "\n",  "\t",
                                   "=1",  "+A1", "-A1",        "@A1",      "'",         "''=", " 5 ",
                                   "-5",  "1e5", "-.",         "５０００", "主管；见图"};
    std::vector<TRow> hostileRows;
    for (const std::string& text : hostile) {
        TRow row;
        for (std::size_t e = 0; e < kEntryCount; ++e)
            row.entries[static_cast<TEntry>(e)] = text;
        row.extra = {text};
        hostileRows.push_back(row);
    }
    const struct {
        const char* name;
        TSchedule schedule;
    } cases[] = {
        {"nothing", {}},
        {"settings alone", {{"3", "10"}, {}, {}}},
        {"a row of empty entries", {{}, {}, {TRow{}}}},
        {"a system",
         {{"", "10"},
          {},
          {Row({{Id, "A1"}, {Shape, "圆形"}, {Diameter, "500"}, {Flow, "5000"}, {Length, "20"}, {LocalLoss, "1.5"}}),
           Row({{Id, "A2"},
                {Joins, "A1"},
                {Shape, "矩形"},
                {SideLength, "630"},
                {SideWidth, "400"},
                {Flow, "3000"},
                {Length, "12.5"}}),
           Row({{Id, "A3"},
                {Joins, "A1"},
                {Shape, "round"},
                {Flow, "2000"},
                {TargetVelocity, "6"},
                {TargetFriction, "1.2"}})}}},
        {"extra columns, rows with fewer extra cells",
         {{},
          {"楼层", "", "=系统"},
          {Row({{Id, "A1"}}, {"3F", "", "x"}), Row({{Id, "A2"}}, {"", "y"}), Row({{Id, "A3"}})}}},
        {"hostile texts everywhere", {{"=1", "'"}, {"x"}, hostileRows}},
        {"settings with more of another delimiter than the file's",
         {{"a;b;c;d;e;f", "1\t2\t3\t4\t5\t6,,,,,,"}, {}, {}}},
        {"numbers with the other separator",
         {{"2,5", "1.5"}, {}, {Row({{Flow, "1,5"}, {Length, "1.5"}, {Note, "1,5"}})}}},
    };
    // Every schedule is written and read back in CSV and TSV under both separators, and must come
    // back exactly.
    for (const auto& c : cases)
        for (const TFileKind kind : {TFileKind::Csv, TFileKind::Tsv})
            for (const char separator : {'.', ','}) {
                SCOPED_TRACE(std::string(c.name) + (kind == TFileKind::Csv ? ", CSV" : ", TSV") + ", separator " +
                             separator);
                const std::string file = WriteSchedule(c.schedule, nullptr, kind, separator);
                const auto read = ReadSchedule(file, separator);
                EXPECT_EQ(read, (std::variant<TSchedule, TFileError>(c.schedule)))
                    << Describe(read) << "\nexpected " << Describe(c.schedule) << "\nfile " << file;
            }
}

TEST(ScheduleCsvRoundTrip, ReadsBackTheComputedScheduleWithoutItsResults)
{
    using enum TEntry;
    const TSchedule schedule{
        {"", "10"},
        {"楼层"},
        {Row({{Id, "A1"}, {Shape, "圆形"}, {Diameter, "500"}, {Flow, "5000"}, {Length, "20"}, {LocalLoss, "1.5"}},
             {"1F"}),
         Row({{Id, "A2"}, {Joins, "A1"}, {Shape, "矩形"}, {SideLength, "630"}, {SideWidth, "400"}, {Flow, "3000"}}),
         Row({{Id, "A3"}, {Joins, "A1"}, {Shape, "圆形"}, {Flow, "2000"}, {TargetVelocity, "6"}}),
         Row({{Id, "A4"}, {Joins, "A9"}, {Shape, "圆形"}, {Diameter, "x"}, {Flow, "-5"}})}};
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        // The last row joins a missing row and holds an unreadable diameter and a negative flow;
        // the test still expects an outcome, not a failure.
        const auto computed = ComputeSchedule(schedule, design::StandardSizes(), separator);
        const auto* outcome = std::get_if<TScheduleOutcome>(&computed);
        ASSERT_NE(outcome, nullptr);
        for (const TFileKind kind : {TFileKind::Csv, TFileKind::Tsv}) {
            const std::string file = WriteSchedule(schedule, outcome, kind, separator);
            const char delimiter = kind == TFileKind::Csv ? ',' : '\t';
            // std::get throws if the written file cannot be read as cells.
            const auto cells = std::get<TCells>(ReadCells(file, delimiter));
            // The settings line and the header, then one line per row.
            ASSERT_EQ(cells.size(), 2 + schedule.rows.size());
            // The result columns after the entries and the extra ones, as the
            // description shows them, with '.'.
            std::vector<std::string> header = cells[1];
            // The kEntryCount entry cells and the one extra column are dropped, leaving the result
            // columns.
            header.erase(header.begin(), header.begin() + kEntryCount + 1);
            std::vector<std::string> results;
            for (std::size_t r = 0; r < design::kScheduleResultCount; ++r)
                results.push_back(Caption(static_cast<design::TScheduleResult>(r)));
            EXPECT_EQ(header, results);
            for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
                std::vector<std::string> shown = cells[2 + i];
                shown.erase(shown.begin(), shown.begin() + kEntryCount + 1);
                // Results are written as the description shows them with '.', under either
                // separator.
                EXPECT_EQ(shown, design::ShownRow(*outcome, i, '.').cells) << "row " << i;
            }
            const auto read = ReadSchedule(file, separator);
            // Reading the file back drops the result columns and gives the schedule that was
            // computed.
            EXPECT_EQ(read, (std::variant<TSchedule, TFileError>(schedule))) << Describe(read);
        }
    }
}

TEST(ScheduleCsvRoundTrip, ReadsBackTheLongestMarkedCellsAndTheMostColumnsWithResults)
{
    using enum TEntry;
    // Every extra column allowed, named x0, x1 and so on.
    TSchedule schedule;
    for (std::size_t i = 0; i < kMaxExtraColumns; ++i)
        schedule.extraColumns.push_back(std::to_string(i).insert(0, 1, 'x'));
    // The Id is = followed by kMaxCell - 1 characters, kMaxCell in all, and must be marked when
    // written; the Note is kMaxCell characters with a third of them quotes.
    TRow row = Row({{Id, ChineseAndQuotes(kMaxCell - 1).insert(0, 1, '=')}, {Shape, "圆形"}, {Diameter, "500"},
                    {Flow, "5000"}, {Note, ChineseAndQuotes(kMaxCell)}});
    // Extra cells before the last stay empty; the last is a mark and kMaxCell - 1 characters, so
    // writing adds a second mark, which the limit must not count.
    row.extra.resize(kMaxExtraColumns);
    row.extra.back() = ChineseAndQuotes(kMaxCell - 1).insert(0, 1, '\'');
    schedule.rows.push_back(row);
    // A flow that is no number: its message quotes it, longer than a cell,
    // and is cut where it is written.
    schedule.rows.push_back(Row({{Id, "B"}, {Shape, "圆形"}, {Diameter, "500"}, {Flow, ChineseAndQuotes(kMaxCell)}}));
    // Computed with '.' so the file gets its result columns beside the most extra columns.
    const auto computed = ComputeSchedule(schedule, design::StandardSizes(), '.');
    const auto* outcome = std::get_if<TScheduleOutcome>(&computed);
    ASSERT_NE(outcome, nullptr);
    for (const TFileKind kind : {TFileKind::Csv, TFileKind::Tsv}) {
        SCOPED_TRACE(kind == TFileKind::Csv ? "CSV" : "TSV");
        // With the results written, the row holds entries, every extra column and the result
        // columns, and must still read back within the file's column limit.
        const auto read = ReadSchedule(WriteSchedule(schedule, outcome, kind, '.'), '.');
        ASSERT_TRUE(std::holds_alternative<TSchedule>(read)) << Describe(std::get<TFileError>(read));
        EXPECT_TRUE(std::get<TSchedule>(read) == schedule);
    }
}
}  // namespace
}  // namespace duct::schedule
