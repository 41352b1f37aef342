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
    return R"({"entries":{)" + std::string(entries) + R"(},"decimalSeparator":".","title":"Ductcalc"})";
}

TEST(RequestJson, ReadsTheEntriesTheSeparatorAndTheTitle)
{
    const auto read = ReadPageRequest(
        R"( {"title":"风管 \"x\"", "entries":{"RadioButton_yuan":true,"CheckBox_L":false,"ComboBox_D":"500"},)"
        "\n"
        R"( "decimalSeparator":","} )");
    ASSERT_TRUE(std::holds_alternative<TPageRequest>(read)) << std::get<TRequestJsonError>(read).message;
    const TPageRequest& r = std::get<TPageRequest>(read);
    EXPECT_EQ(r.entries, (design::TEntries{{"RadioButton_yuan", true}, {"CheckBox_L", false}, {"ComboBox_D", "500"s}}));
    EXPECT_EQ(r.decimalSeparator, ',');
    EXPECT_EQ(r.title, "风管 \"x\"");
}

// A text as JSON.stringify writes it, and the bytes it holds.
TEST(RequestJson, TextsArriveWhole)
{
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
    const std::string long_text(100000, 'x');
    const auto read = ReadPageRequest(WithEntries(R"("Edit_InG":")" + long_text + '"'));
    ASSERT_TRUE(std::holds_alternative<TPageRequest>(read));
    EXPECT_EQ(std::get<TPageRequest>(read).entries, (design::TEntries{{"Edit_InG", long_text}}));
}

TEST(RequestJson, RefusesAnythingElse)
{
    const std::string ok = WithEntries("");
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
        ASSERT_TRUE(std::holds_alternative<TRequestJsonError>(read));
        EXPECT_EQ(std::get<TRequestJsonError>(read).message, c.message);
        EXPECT_EQ(std::get<TRequestJsonError>(read).offset, c.offset);
    }
}

// A schedule as the cross-check gives it: the settings and each row's
// texts in place, or refused where it has other counts.
TEST(RequestJson, ReadsASchedule)
{
    const std::string row = R"(["A1","","圆形","500","","","5000\u0000","20","1,5","","","<b>"])";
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
    const auto none = ReadPageSchedule(R"({"settings":["",""],"rows":[],"decimalSeparator":"."})");
    ASSERT_TRUE(std::holds_alternative<TPageSchedule>(none));
    EXPECT_TRUE(std::get<TPageSchedule>(none).schedule.rows.empty());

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

}  // namespace
}  // namespace duct::web
