#pragma once

// What the page asks its core, as JSON, the one form of every message from
// the page's script to its core: the main window's calculation, and the
// changes to the schedule the core holds for the schedule view.
//
// A calculation is one JSON object: the
// main window's entries by control name (the description's TEntries), the
// decimal separator and the error box's caption,
//   {"entries":{"RadioButton_yuan":true,"ComboBox_D":"500","Edit_InG":"5000",
//               "CheckBox_L":false,"Edit_InL":""},
//    "decimalSeparator":".","title":"Ductcalc"}
// as the page's script writes it (JSON.stringify) and the cross-check's
// reference program reads it too. A text is any UTF-8, its escapes decoded:
// "\u0000" is a NUL, a pair of surrogates one character, and a surrogate
// without its partner U+FFFD, as a browser encodes it.

#include "design/window_design.h"
#include "schedule/schedule.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::web {

struct TPageRequest {
    design::TEntries entries;
    char decimalSeparator = '.';
    std::string title;
};

// Why a text is no request, and the byte offset where that shows.
struct TRequestJsonError {
    std::size_t offset;
    std::string_view message;  // "expected ':'"
};

// Reads one request. Fails on anything else: text that is not JSON or
// continues after the object; an object without exactly the three keys
// above, each once; an entry named twice, or neither a string nor true or
// false; a decimal separator that is not one byte.
//   {"entries":{},"decimalSeparator":",","title":""} -> no entries, ','
//   {"entries":{"Edit_InG":5000},...}                -> error at the 5
std::variant<TPageRequest, TRequestJsonError> ReadPageRequest(std::string_view json);

// A schedule as the page holds its texts, and the decimal separator it is
// computed with, for the cross-check's reference program: the settings in
// the description's order (design::ScheduleSettings()), then each row's
// entries in TEntry's order,
//   {"settings":["","10"],"rows":[["A1","","圆形","500",...kEntryCount texts],...],
//    "decimalSeparator":","}
// Its texts are read as a request's. Fails as ReadPageRequest does, and on
// a setting or a row of another count of texts.
//   {"settings":["",""],"rows":[],"decimalSeparator":"."}  -> no rows, '.'
//   {"settings":[""],...}                                   -> error at the ]
struct TPageSchedule {
    schedule::TSchedule schedule;
    char decimalSeparator = '.';
};
std::variant<TPageSchedule, TRequestJsonError> ReadPageSchedule(std::string_view json);

// The schedule view's changes, as one JSON array of changes in the order
// they are made, each an array naming what it changes, rows and columns
// counted from 0 (a column is a TEntry's index, a setting one of
// design::ScheduleSettings()):
//   ["cell",ROW,COLUMN,"text"]     a row's entry
//   ["setting",SETTING,"text"]
//   ["insert",AT,[ROW,...]]        rows inserted before row AT (at the
//                                  end when AT is the count of rows),
//                                  each {"entries":[kEntryCount texts],
//                                  "extra":[texts]}
//   ["remove",AT,COUNT]            COUNT rows removed from row AT
//   ["columns",["name",...]]       the extra columns' names
// so that one key typed sends one cell, a paste the cells it changes,
// 插入行 one row. Texts are read as ReadPageRequest reads them; a number
// is digits only, without a sign, fraction, exponent or leading zero.
// The changes are read against a schedule of `rows` rows, whose count each
// change alters as it is read. Fails on anything else: a change of another
// name or form, an entry or setting beyond those there are, a row beyond
// the schedule's at that point ("1" of one row), a row of other than
// kEntryCount entries; then none of the changes is made.
//   [["cell",0,6,"5000"]] over 1 row  -> entry 6 of row 0 is "5000"
//   [["insert",1,[...]],["cell",1,0,"A"]] over 1 row -> a second row, its 编号 "A"
//   [["cell",1,0,"A"]] over 1 row     -> error at the 1
struct TCellChange {
    std::size_t row = 0;
    schedule::TEntry entry{};
    std::string text;
};
struct TSettingChange {
    std::size_t setting = 0;
    std::string text;
};
struct TRowsInserted {
    std::size_t at = 0;
    std::vector<schedule::TRow> rows;
};
struct TRowsRemoved {
    std::size_t at = 0;
    std::size_t count = 0;
};
struct TColumnsNamed {
    std::vector<std::string> names;
};
using TScheduleChange = std::variant<TCellChange, TSettingChange, TRowsInserted, TRowsRemoved, TColumnsNamed>;
std::variant<std::vector<TScheduleChange>, TRequestJsonError> ReadScheduleChanges(std::string_view json,
                                                                                   std::size_t rows);

}  // namespace duct::web
