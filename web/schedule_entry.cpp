// What the page's schedule view calls: the schedule it shows, held here
// row by row and computed by the core's own rules (schedule.h,
// schedule_design.h) as it changes; a file read (schedule_csv.h) and the
// schedule written as one; a paste read into cells and cells written for a
// copy. The page keeps the texts it shows, for undo, storage and links.
//
// The page sends each change it makes as JSON (request_json.h,
// ReadScheduleChanges), as the main window sends its calculation: one key
// typed is one cell, so that a change costs its own rows, the sums and the
// rows whose shown state changed, not the whole schedule. A text is
// any character, NUL included, and a message that is no list of changes
// is refused whole, read no further than its byte count.
//
// Each call returns a NUL-terminated text owned by this module until the
// next call, its byte count by duct_schedule_length(): JSON, or for a write
// and a copy the text itself.

#include "design/schedule_design.h"
#include "schedule/schedule.h"
#include "schedule/schedule_csv.h"
#include "web/outcome_json.h"
#include "web/request_json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

namespace design = duct::design;
namespace schedule = duct::schedule;
namespace web = duct::web;
using duct::web::Array;
using duct::web::JsonString;

std::string lastText;  // what the last call returned

std::string Texts(const std::vector<std::string>& texts)
{
    return Array(texts, [](const std::string& t) { return JsonString(t); });
}

const char* Returned(std::string text)
{
    lastText = std::move(text);
    return lastText.c_str();
}

// What the page was last told a row shows.
struct TShownRow {
    bool computed = false;    // its segment is computed for the entries, settings and separator held
    schedule::TRowSums sums;  // its sums when it was last shown
    std::string fields;       // its ShownRowJson; empty: the page shows no results
};

// The schedule the page shows, its outcome, one segment and one TShownRow
// for each row.
struct THeld {
    schedule::TSchedule schedule;
    char separator = 0;
    schedule::TScheduleOutcome outcome;
    std::vector<TShownRow> shown;
    design::TScheduleRowShown scratch;  // one row's texts, their buffers kept from row to row
};
THeld held;

void Apply(const web::TScheduleChange& change)
{
    auto& rows = held.schedule.rows;
    auto& segments = held.outcome.segments;
    const auto at = [](auto& v, std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    if (const auto* cell = std::get_if<web::TCellChange>(&change)) {
        rows[cell->row].entries[cell->entry] = cell->text;
        held.shown[cell->row].computed = false;
    } else if (const auto* setting = std::get_if<web::TSettingChange>(&change)) {
        held.schedule.settings.*(design::ScheduleSettings()[setting->setting].text) = setting->text;
        for (TShownRow& row : held.shown)
            row.computed = false;
    } else if (const auto* inserted = std::get_if<web::TRowsInserted>(&change)) {
        rows.insert(at(rows, inserted->at), inserted->rows.begin(), inserted->rows.end());
        segments.insert(at(segments, inserted->at), inserted->rows.size(), schedule::TSegmentOutcome{});
        held.shown.insert(at(held.shown, inserted->at), inserted->rows.size(), TShownRow{});
    } else if (const auto* removed = std::get_if<web::TRowsRemoved>(&change)) {
        rows.erase(at(rows, removed->at), at(rows, removed->at + removed->count));
        segments.erase(at(segments, removed->at), at(segments, removed->at + removed->count));
        held.shown.erase(at(held.shown, removed->at), at(held.shown, removed->at + removed->count));
    } else {
        held.schedule.extraColumns = std::get<web::TColumnsNamed>(change).names;
    }
}

// The rows whose shown state changed, and the summary; or the settings' error.
std::string Shown()
{
    const char decimal = held.separator;
    const auto values = schedule::SettingValues(held.schedule.settings, decimal);
    if (const auto* error = std::get_if<duct::TCalcError>(&values)) {
        for (TShownRow& row : held.shown)
            row = {};  // the page shows no results; all are shown again once the settings are good
        return "{\"error\":" + JsonString(error->message) + '}';
    }
    const auto& settingValues = std::get<schedule::TSettingValues>(values);
    const std::size_t count = held.schedule.rows.size();
    std::vector<bool> recomputed(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (!held.shown[i].computed) {
            held.outcome.segments[i] =
                schedule::ComputeSegment(held.schedule.rows[i], settingValues, design::StandardSizes(), decimal);
            held.shown[i].computed = true;
            recomputed[i] = true;
        }
    }
    held.outcome.sums = schedule::SumSchedule(held.schedule, held.outcome.segments, settingValues);
    std::string out = "{\"rows\":[";
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        TShownRow& row = held.shown[i];
        // A row of the same segment and sums as when it was last shown shows the same.
        if (!recomputed[i] && !row.fields.empty() && row.sums == held.outcome.sums.rows[i])
            continue;
        row.sums = held.outcome.sums.rows[i];
        design::ShowRow(held.outcome, i, decimal, held.scratch);
        std::string fields = duct::web::ShownRowJson(held.scratch);
        if (fields == row.fields)
            continue;
        row.fields = std::move(fields);
        // {"row":12,"cells":...}: the row's JSON, its number first.
        out += first ? "{\"row\":" : ",{\"row\":";
        first = false;
        out += std::to_string(i);
        out += ',';
        out.append(row.fields, 1);
    }
    return out + "],\"summary\":" + JsonString(design::ShownSummary(held.schedule, held.outcome, decimal)) + '}';
}

}  // namespace

extern "C" {

// The byte count of what the last call returned, its terminating NUL not counted.
std::size_t duct_schedule_length() { return lastText.size(); }

// The changes in `json` (request_json.h, ReadScheduleChanges) made to the
// schedule held, numbers read with `separator`, and what the page is to
// show after them: JSON
//   {"rows":[{"row":12,"cells":[...kScheduleResultCount texts],"failed":false,"chosen":false,
//             "critical":true,"flagged":false},...],"summary":"最不利环路：..."}
// naming only the rows whose shown state changed since the last call, a
// row inserted always; where a setting is no number it takes,
// {"error":"长宽比上限应为..."}, every row then without results; or, for a
// text that is no list of changes, {"refused":MESSAGE,"at":BYTE_OFFSET},
// the schedule as it was. A new separator computes every row again. An
// empty list shows the schedule as it stands.
const char* duct_schedule_change(const char* json, std::size_t length, int separator)
{
    const auto read = web::ReadScheduleChanges(std::string_view(json, length), held.schedule.rows.size());
    if (const auto* refused = std::get_if<web::TRequestJsonError>(&read))
        return Returned("{\"refused\":" + JsonString(refused->message) + ",\"at\":" + std::to_string(refused->offset) +
                        '}');
    if (static_cast<char>(separator) != held.separator) {
        held.separator = static_cast<char>(separator);
        for (TShownRow& row : held.shown)
            row.computed = false;
    }
    for (const web::TScheduleChange& change : std::get<std::vector<web::TScheduleChange>>(read))
        Apply(change);
    return Returned(Shown());
}

// A file's bytes read as a schedule (schedule_csv.h): JSON
//   {"settings":[aspect,imbalance],"extraColumns":[...],"rows":[{"entries":[...],"extra":[...]},...]}
// or {"error":"第 3 行第 2 列：引号未闭合"}.
const char* duct_schedule_read(const char* bytes, std::size_t length, int separator)
{
    const auto read = schedule::ReadSchedule(std::string_view(bytes, length), static_cast<char>(separator));
    if (const auto* error = std::get_if<schedule::TFileError>(&read))
        return Returned("{\"error\":" + JsonString(schedule::FileErrorText(*error)) + '}');
    const auto& s = std::get<schedule::TSchedule>(read);
    std::string out = "{\"settings\":[" + JsonString(s.settings.aspectLimit) + ',' +
                      JsonString(s.settings.imbalanceLimit) + "],\"extraColumns\":" + Texts(s.extraColumns) +
                      ",\"rows\":";
    out += Array(s.rows, [](const schedule::TRow& row) {
        std::vector<std::string> entries;
        for (std::size_t e = 0; e < schedule::kEntryCount; ++e)
            entries.push_back(row.entries[static_cast<schedule::TEntry>(e)]);
        return "{\"entries\":" + Texts(entries) + ",\"extra\":" + Texts(row.extra) + '}';
    });
    return Returned(out + '}');
}

// The schedule held as the file the program writes (schedule_csv.h), its
// results included: `csv` nonzero for a CSV, else the TSV of a paste.
// Returns the file's bytes.
const char* duct_schedule_write(int separator, int csv)
{
    const char decimal = static_cast<char>(separator);
    const auto outcome = schedule::ComputeSchedule(held.schedule, design::StandardSizes(), decimal);
    const auto* computed = std::get_if<schedule::TScheduleOutcome>(&outcome);
    return Returned(schedule::WriteSchedule(held.schedule, computed,
                                            csv ? schedule::TFileKind::Csv : schedule::TFileKind::Tsv, decimal));
}

// A paste's text (a spreadsheet's: tabs between cells) as cells, and, where
// its first line is a header (schedule::PasteHeader), that line's columns
// and what it says of those it leaves out: JSON
//   {"cells":[["A1","","500"],...],"columns":[0,1,3]|null,"unknown":"未识别的列：…"|null}
// a column being the entry's index, -1 for a result or an unknown one; or
// {"error":"第 1 行第 2 列：引号未闭合"}.
const char* duct_schedule_paste(const char* text, std::size_t length)
{
    const auto read = schedule::ReadCells(std::string_view(text, length), '\t');
    if (const auto* error = std::get_if<schedule::TFileError>(&read))
        return Returned("{\"error\":" + JsonString(schedule::FileErrorText(*error)) + '}');
    const auto& cells = std::get<schedule::TCells>(read);
    const auto header = schedule::PasteHeader(cells);
    const std::string columns = header ? Array(header->entries, [](const std::optional<schedule::TEntry>& e) {
        return e ? std::to_string(static_cast<std::size_t>(*e)) : std::string("-1");
    }) : "null";
    const std::string unknown = header && !header->unknown.empty()
        ? JsonString(design::UnknownColumnsMessage(cells.front(), header->unknown)) : "null";
    return Returned("{\"cells\":" + Array(cells, Texts) + ",\"columns\":" + columns + ",\"unknown\":" + unknown + '}');
}

// The cells of the held schedule's rows `top` to `bottom` and columns
// `left` to `right`, both ends included, as tab-separated text for a copy
// (WriteCells), the numbers with `separator`: a column is a TEntry's index,
// or beyond the entries a result's (TScheduleResult) after kEntryCount, as
// the page shows it (none where the page shows no results). Returns the
// text; empty for a block beyond the schedule.
const char* duct_schedule_copy(std::size_t top, std::size_t left, std::size_t bottom, std::size_t right, int separator)
{
    constexpr std::size_t kColumns = schedule::kEntryCount + design::kScheduleResultCount;
    if (top > bottom || left > right || bottom >= held.schedule.rows.size() || right >= kColumns)
        return Returned({});
    schedule::TCells cells;
    for (std::size_t r = top; r <= bottom; ++r) {
        std::vector<std::string>& row = cells.emplace_back();
        const bool shown = !held.shown[r].fields.empty();
        if (right >= schedule::kEntryCount && shown)
            design::ShowRow(held.outcome, r, held.separator, held.scratch);
        for (std::size_t c = left; c <= right; ++c)
            row.push_back(c < schedule::kEntryCount ? held.schedule.rows[r].entries[static_cast<schedule::TEntry>(c)]
                          : shown                   ? held.scratch.cells[c - schedule::kEntryCount]
                                                    : std::string());
    }
    return Returned(schedule::WriteCells(cells, '\t', static_cast<char>(separator)));
}

}  // extern "C"
