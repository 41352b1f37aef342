// The page's request as its core reads it (web/request_json.h): every text
// whole, its escapes decoded as a browser encodes them, and anything else
// refused with where it shows.
#include "web/request_json.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

namespace duct::web {
namespace {

using namespace std::string_literals;

// A request with these entries, as the page writes it.
std::string WithEntries(std::string_view entries)
{
    // The prefix {"entries":{ is 12 bytes, so an entry given here starts at offset 12; for
    // "Edit_InG": its colon falls at 22 and its value at 23, the offsets the refusals below are
    // counted from.
    return R"({"entries":{)" + std::string(entries) + R"(},"decimalSeparator":".","title":"Ductcalc"})";
}

TEST(RequestJson, ReadsTheEntriesTheSeparatorAndTheTitle)
{
    // The keys come in another order than WithEntries writes them, with blanks and a newline
    // between tokens, so the reader takes any key order and JSON whitespace; the entries mix
    // booleans with a string.
    const auto read = ReadPageRequest(
        R"( {"title":"风管 \"x\"", "entries":{"RadioButton_yuan":true,"CheckBox_L":false,"ComboBox_D":"500"},)"
        "\n"
        R"( "decimalSeparator":","} )");
    // The streamed message is only evaluated when the assertion fails, which is exactly when the
    // error alternative is held, so the std::get there cannot throw.
    ASSERT_TRUE(std::holds_alternative<TPageRequest>(read)) << std::get<TRequestJsonError>(read).message;
    const TPageRequest& r = std::get<TPageRequest>(read);
    // The s suffix makes "500" a std::string, matching the string alternative the reader keeps for
    // a text value.
    EXPECT_EQ(r.entries, (design::TEntries{{"RadioButton_yuan", true}, {"CheckBox_L", false}, {"ComboBox_D", "500"s}}));
    EXPECT_EQ(r.decimalSeparator, ',');
    // The escaped quotes arrive as bare quote characters inside the UTF-8 title.
    EXPECT_EQ(r.title, "风管 \"x\"");
}

// A text as JSON.stringify writes it, and the bytes it holds.
TEST(RequestJson, TextsArriveWhole)
{
    // Expected texts that hold a NUL use the s suffix, so "1000\0"s keeps its fifth byte instead
    // of ending at it; unpaired or reversed surrogates each become U+FFFD, and a high surrogate
    // followed by a plain A keeps the A.
    const struct {
        std::string_view json;
        std::string text;
    } cases[] = {
        {R"("")", ""},
        {R"("1000\u0000")", "1000\0"s},
        {R"("\t1 \n\r\b\f\\\/\"")", "\t1 \n\r\b\f\\/\""},
        {R"("\u001f\u007F\u00e9\u4e2D")", "\x1f\x7f" "é中"},
        {R"("１２ 😀 é")", "１２ 😀 é"},                 // UTF-8 as it is
        {R"("\ud83d\ude00")", "😀"},                      // a surrogate pair: one character
        {R"("\ud83d")", "\uFFFD"},                        // a surrogate without its partner
        {R"("\ude00\ud83d")", "\uFFFD\uFFFD"},            // in the wrong order
        {R"("\ud83dA\ud83d\u0041")", "\uFFFD" "A" "\uFFFD" "A"},
        {R"("<b>1</b>")", "<b>1</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = ReadPageRequest(WithEntries(R"("Edit_InG":)" + std::string(c.json)));
        ASSERT_TRUE(std::holds_alternative<TPageRequest>(read)) << std::get<TRequestJsonError>(read).message;
        EXPECT_EQ(std::get<TPageRequest>(read).entries, (design::TEntries{{"Edit_InG", c.text}}));
    }
    // A 100000-byte text must come through unshortened, in the same Edit_InG entry.
    const std::string long_text(100000, 'x');
    const auto read = ReadPageRequest(WithEntries(R"("Edit_InG":")" + long_text + '"'));
    ASSERT_TRUE(std::holds_alternative<TPageRequest>(read));
    EXPECT_EQ(std::get<TPageRequest>(read).entries, (design::TEntries{{"Edit_InG", long_text}}));
}

TEST(RequestJson, RefusesAnythingElse)
{
    // ok is the shortest accepted request; anything appended to it is refused at ok.size(), where
    // the request ends.
    const std::string ok = WithEntries("");
    // Offsets follow from WithEntries: in "Edit_InG":"1","Edit_InG":"2" the second value starts at
    // 38, so a duplicate entry, like a duplicate or unknown key, is reported where its value
    // begins; a bad decimal separator is reported just past its string, and a missing key at the
    // end of the object.
    const struct {
        std::string json;
        std::size_t offset;
        std::string_view message;
    } cases[] = {
        {"", 0, "expected '{'"},
        {"[]", 0, "expected '{'"},
        {WithEntries(R"("Edit_InG":5000)"), 23, "expected '\"'"},
        {WithEntries(R"("Edit_InG":null)"), 23, "expected '\"'"},
        {WithEntries(R"("Edit_InG":"1","Edit_InG":"2")"), 38, "an entry named twice"},
        {WithEntries(R"("Edit_InG")"), 22, "expected ':'"},
        {WithEntries(R"("Edit_InG":"1",)"), 27, "expected '\"'"},
        {WithEntries(R"("Edit_InG":"a)" "\n" R"(")"), 25, "a control character in a string"},
        {WithEntries(R"("Edit_InG":"\x")"), 25, "no such escape"},
        {WithEntries(R"("Edit_InG":"\u12")"), 28, "a \\u escape without its four digits"},
        {WithEntries(R"("Edit_InG":"\ud83d\u12")"), 34, "a \\u escape without its four digits"},
        {R"({"entries":{"Edit_InG":"1)", 25, "a string without its end"},
        {R"({"entries":{},"decimalSeparator":"","title":""})", 35, "a decimal separator of other than one byte"},
        {R"({"entries":{},"decimalSeparator":"，","title":""})", 38, "a decimal separator of other than one byte"},
        {R"({"entries":{},"title":""})", 25, "a request without its entries, decimal separator or title"},
        {R"({"entries":{},"entries":{},"decimalSeparator":".","title":""})", 24, "a key given twice"},
        {R"({"entries":{},"decimalSeparator":".","title":"","x":1})", 52, "no such key"},
        {R"({"entries":{},"decimalSeparator":".","title":1})", 45, "expected '\"'"},
        {ok + "{}", ok.size(), "more after the request"},
        {ok + ",", ok.size(), "more after the request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = ReadPageRequest(c.json);
        // ASSERT ends the whole test at the first case wrongly accepted, before std::get could
        // throw on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<TRequestJsonError>(read));
        EXPECT_EQ(std::get<TRequestJsonError>(read).message, c.message);
        EXPECT_EQ(std::get<TRequestJsonError>(read).offset, c.offset);
    }
}

// A schedule as the cross-check gives it: the settings and each row's
// texts in place, or refused where it has other counts.
TEST(RequestJson, ReadsASchedule)
{
    // Twelve texts, a row's full count (eleven is refused below); "1,5" and "<b>" are kept as
    // written, with no number read or markup touched.
    const std::string row = R"(["A1","","圆形","500","","","5000\u0000","20","1,5","","","<b>"])";
    // The two settings land in order, as aspectLimit and then imbalanceLimit.
    const auto read = ReadPageSchedule(R"({"rows":[)" + row + ',' + row + R"(],"decimalSeparator":",","settings":["","10"]})");
    ASSERT_TRUE(std::holds_alternative<TPageSchedule>(read)) << std::get<TRequestJsonError>(read).message;
    const TPageSchedule& page = std::get<TPageSchedule>(read);
    EXPECT_EQ(page.decimalSeparator, ',');
    EXPECT_EQ(page.schedule.settings.aspectLimit, "");
    EXPECT_EQ(page.schedule.settings.imbalanceLimit, "10");
    ASSERT_EQ(page.schedule.rows.size(), 2u);
    EXPECT_EQ(page.schedule.rows[1].entries[schedule::TEntry::Id], "A1");
    EXPECT_EQ(page.schedule.rows[1].entries[schedule::TEntry::Flow], "5000\0"s);
    EXPECT_EQ(page.schedule.rows[1].entries[schedule::TEntry::Note], "<b>");
    // Keys in another order and an empty row list are accepted.
    const auto none = ReadPageSchedule(R"({"settings":["",""],"rows":[],"decimalSeparator":"."})");
    ASSERT_TRUE(std::holds_alternative<TPageSchedule>(none));
    EXPECT_TRUE(std::get<TPageSchedule>(none).schedule.rows.empty());

    // Eleven texts, one short: counting from the row's '[' at 28, the row spans 34 bytes to 61, so
    // "fewer texts" is reported at 62, just past its ']', as the one-setting list is at 16; too
    // many texts are instead reported at the first text over the count, 19 for a third setting.
    const std::string eleven = R"(["","","","","","","","","","",""])";
    const struct {
        std::string json;
        std::size_t offset;
        std::string_view message;
    } refused[] = {
        {R"({"settings":[""],"rows":[],"decimalSeparator":"."})", 16, "fewer texts than it takes"},
        {R"({"settings":["","",""],"rows":[],"decimalSeparator":"."})", 19, "more texts than it takes"},
        {R"({"settings":["",""],"rows":[)" + eleven + R"(],"decimalSeparator":"."})", 62, "fewer texts than it takes"},
        {R"({"settings":["",""],"rows":[[1]],"decimalSeparator":"."})", 29, "expected '\"'"},
        {R"({"settings":["",""],"rows":{},"decimalSeparator":"."})", 27, "expected '['"},
        {R"({"settings":["",""],"rows":[)", 28, "expected '['"},
        {R"({"settings":["",""],"rows":[],"decimalSeparator":".."})", 53, "a decimal separator of other than one byte"},
        {R"({"settings":["",""],"rows":[]})", 30, "a schedule without its settings, rows or decimal separator"},
        {R"({"settings":["",""],"rows":[],"decimalSeparator":".","title":""})", 61, "no such key"},
        {R"({"settings":["",""],"rows":[],"decimalSeparator":"."}x)", 53, "more after the request"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.json);
        const auto wrong = ReadPageSchedule(c.json);
        ASSERT_TRUE(std::holds_alternative<TRequestJsonError>(wrong));
        EXPECT_EQ(std::get<TRequestJsonError>(wrong).message, c.message);
        EXPECT_EQ(std::get<TRequestJsonError>(wrong).offset, c.offset);
    }
}

// The schedule view's changes: each read as the page writes it (JSON.stringify).
using schedule::TEntry;

// A row inserted, as the page writes it: the first entries given, the rest empty.
std::string RowJson(std::string_view first, std::string_view extra = "")
{
    std::string entries(first);
    // The loop starts at 1 because first fills entry 0; the remaining kEntryCount-1 entries are
    // empty texts.
    for (std::size_t e = 1; e < schedule::kEntryCount; ++e)
        entries += ",\"\"";
    return R"({"entries":[)" + entries + R"(],"extra":[)" + std::string(extra) + "]}";
}

TEST(ScheduleChangesJson, ReadsEachChangeInOrder)
{
    // Each change is checked against the row count as earlier changes leave it: starting from 1
    // row, inserting 2 at 1 makes 3, so cell row 2 is valid; removing 1 leaves 2, and inserting at
    // 2 is allowed as the end.
    const std::string json = R"( [["cell",0,6,"5000\u0000"], ["setting",1,"12,5"],["insert",1,[)" + RowJson(R"("A")") +
                             "," + RowJson(R"("\ud83d")", R"("x","y")") + R"(]],["cell",2,0,"B"],["remove",0,1],)" +
                             R"(["columns",["备注2",""]],["insert",2,[]]] )";
    // The second argument is the schedule's row count before the changes.
    const auto read = ReadScheduleChanges(json, 1);
    ASSERT_TRUE((std::holds_alternative<std::vector<TScheduleChange>>(read))) << std::get<TRequestJsonError>(read).message;
    const auto& changes = std::get<std::vector<TScheduleChange>>(read);
    ASSERT_EQ(changes.size(), 7u);
    const auto& cell = std::get<TCellChange>(changes[0]);
    EXPECT_EQ(cell.row, 0u);
    EXPECT_EQ(cell.entry, static_cast<TEntry>(6));
    EXPECT_EQ(cell.text, "5000\0"s);
    EXPECT_EQ(std::get<TSettingChange>(changes[1]).setting, 1u);
    EXPECT_EQ(std::get<TSettingChange>(changes[1]).text, "12,5");
    const auto& inserted = std::get<TRowsInserted>(changes[2]);
    EXPECT_EQ(inserted.at, 1u);
    ASSERT_EQ(inserted.rows.size(), 2u);
    EXPECT_EQ(inserted.rows[0].entries[TEntry::Id], "A");
    // A lone surrogate inside an inserted row becomes U+FFFD, as it does in request texts.
    EXPECT_EQ(inserted.rows[1].entries[TEntry::Id], "\uFFFD");
    EXPECT_EQ(inserted.rows[1].extra, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(std::get<TCellChange>(changes[3]).row, 2u);  // a row the insert made
    EXPECT_EQ(std::get<TRowsRemoved>(changes[4]).count, 1u);
    EXPECT_EQ(std::get<TColumnsNamed>(changes[5]).names, (std::vector<std::string>{"备注2", ""}));
    EXPECT_EQ(std::get<TRowsInserted>(changes[6]).at, 2u);  // at the end of the 2 rows left
    // An empty change list against an empty schedule is accepted.
    const auto none = ReadScheduleChanges("[]", 0);
    ASSERT_TRUE((std::holds_alternative<std::vector<TScheduleChange>>(none)));
    EXPECT_TRUE(std::get<std::vector<TScheduleChange>>(none).empty());
}

TEST(ScheduleChangesJson, RefusesAnythingElseWhole)
{
    const std::string row = RowJson(R"("A")");
    // rows is the count before the changes, and each offset points at the offending token: in
    // [["cell",1,0,"A"]] the row number sits at 9 and the entry at 11, and for remove the start is
    // at 11 and the count at 13.
    const struct {
        std::string json;
        std::size_t rows;
        std::size_t offset;
        std::string_view message;
    } cases[] = {
        {"", 1, 0, "expected '['"},
        {"{}", 1, 0, "expected '['"},
        {"[", 1, 1, "expected '['"},  // neither a change nor the end
        {"[[]]", 1, 2, "expected '\"'"},
        {R"([["cell",0,6,"1"])", 1, 17, "expected ']'"},
        {R"([["paint",0]])", 1, 9, "no such change"},
        {R"([["cell",1,0,"A"]])", 1, 9, "a row beyond the schedule"},
        {R"([["cell",0,0,"A"]])", 0, 9, "a row beyond the schedule"},
        {R"([["cell",0,12,"A"]])", 1, 11, "no such entry"},
        {R"([["cell",0,-1,"A"]])", 1, 11, "no such entry"},
        {R"([["cell",0,1.0,"A"]])", 1, 11, "no such entry"},
        {R"([["cell",0,1e0,"A"]])", 1, 11, "no such entry"},
        {R"([["cell",00,1,"A"]])", 1, 9, "a row beyond the schedule"},
        {R"([["cell",4294967296,1,"A"]])", 1, 9, "a row beyond the schedule"},
        {R"([["cell",18446744073709551617,1,"A"]])", 1, 9, "a row beyond the schedule"},
        {R"([["cell",0,1,5000]])", 1, 13, "expected '\"'"},
        {R"([["cell",0,1,"A","B"]])", 1, 16, "expected ']'"},
        {R"([["setting",2,"1"]])", 1, 12, "no such setting"},
        {R"([["remove",0,2]])", 1, 13, "a row beyond the schedule"},
        {R"([["remove",2,0]])", 1, 11, "a row beyond the schedule"},
        {R"([["remove",0,1],["cell",0,0,"A"]])", 1, 24, "a row beyond the schedule"},
        {R"([["insert",2,[]]])", 1, 11, "a row beyond the schedule"},
        {R"([["insert",0,[{"entries":["A"],"extra":[]}]]])", 1, 30, "a row of other than its entries"},
        {R"([["insert",0,[{"extra":[],"extra":[]}]]])", 1, 34, "a key given twice"},
        {R"([["insert",0,[{"extra":[]}]]])", 1, 26, "a row without its entries or extra cells"},
        {R"([["insert",0,[)" + row + R"(]],["cell",1,0,"B"],["cell",2,0,"C"]])", 1, row.size() + 42,
         "a row beyond the schedule"},
        {R"([["columns",["a",1]]])", 1, 17, "expected '\"'"},
        {R"([["cell",0,0,"A"]],)", 1, 18, "more after the changes"},
        {R"([["cell",0,0,"A)", 1, 15, "a string without its end"},
    };
    // Row numbers with a leading zero or beyond 64 bits are refused as beyond the schedule;
    // 4294967296 is 2^32, which cut to 32 bits would read as row 0, a valid one. A list cut short
    // is reported at its end: "[" at 1 as expected '[', and the unclosed 17-byte list at 17 as
    // expected ']'.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = ReadScheduleChanges(c.json, c.rows);
        ASSERT_TRUE(std::holds_alternative<TRequestJsonError>(read));
        EXPECT_EQ(std::get<TRequestJsonError>(read).message, c.message);
        EXPECT_EQ(std::get<TRequestJsonError>(read).offset, c.offset);
    }
    // A row of one entry too many: refused at the entry beyond them.
    std::string entries = R"("")";
    // kEntryCount more texts after the first make one entry too many.
    for (std::size_t e = 0; e < schedule::kEntryCount; ++e)
        entries += R"(,"")";
    const std::string tooMany = R"([["insert",0,[{"entries":[)" + entries + R"(],"extra":[]}]]])";
    const auto read = ReadScheduleChanges(tooMany, 1);
    ASSERT_TRUE(std::holds_alternative<TRequestJsonError>(read));
    EXPECT_EQ(std::get<TRequestJsonError>(read).message, "a row of other than its entries");
    // The -2 steps back from ],"extra" over the last "", so the error points at the first entry
    // past the count.
    EXPECT_EQ(std::get<TRequestJsonError>(read).offset, tooMany.find(R"(],"extra")") - 2);
}

}  // namespace
}  // namespace duct::web
