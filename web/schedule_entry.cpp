// What the page's schedule view calls: the schedule computed, read from a
// file, written as one, a paste read into cells and cells written for a
// copy, all by the core's own rules (schedule.h, schedule_csv.h,
// schedule_design.h); the page keeps only the texts.
//
// A schedule or a block of cells comes from the page as one buffer of
// "texts": each a 4-byte little-endian byte count, then its UTF-8 bytes; a
// count alone is a 4-byte little-endian number. So any text arrives whole,
// NUL and any character included, with nothing to parse.
//   schedule: aspect limit, imbalance limit, count of extra columns, their
//             names, count of rows, then for each row its kEntryCount
//             entries, its count of extra cells and those cells
//   cells:    count of rows, then for each row its count of cells and those
// A buffer that ends early or says more than it holds is read as far as it
// holds whole texts; it never reads beyond its end.
//
// Each call returns a NUL-terminated text owned by this module until the
// next call, its byte count by duct_schedule_length(): JSON, or for a write
// the file's bytes.

#include "design/schedule_design.h"
#include "schedule/schedule.h"
#include "schedule/schedule_csv.h"
#include "web/outcome_json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace {

namespace design = duct::design;
namespace schedule = duct::schedule;
using duct::web::Array;
using duct::web::JsonString;

std::string lastText;  // what the last call returned

// Reads the page's buffer of texts and counts, never beyond its end.
class TBufferReader {
public:
    TBufferReader(const unsigned char* data, std::size_t length) : data_(data), length_(length) {}
    bool Whole() const { return whole_; }
    std::uint32_t Count()
    {
        if (length_ - at_ < 4) {
            whole_ = false;
            at_ = length_;
            return 0;
        }
        const std::uint32_t n = static_cast<std::uint32_t>(data_[at_]) | static_cast<std::uint32_t>(data_[at_ + 1]) << 8 |
                                static_cast<std::uint32_t>(data_[at_ + 2]) << 16 |
                                static_cast<std::uint32_t>(data_[at_ + 3]) << 24;
        at_ += 4;
        return n;
    }
    std::string Text()
    {
        const std::uint32_t n = Count();
        if (n > length_ - at_) {
            whole_ = false;
            at_ = length_;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return text;
    }

private:
    const unsigned char* data_;
    std::size_t length_;
    std::size_t at_ = 0;
    bool whole_ = true;
};

schedule::TSchedule ReadBufferSchedule(const unsigned char* data, std::size_t length)
{
    TBufferReader in(data, length);
    schedule::TSchedule s;
    s.settings.aspectLimit = in.Text();
    s.settings.imbalanceLimit = in.Text();
    for (std::uint32_t n = in.Count(); n > 0 && in.Whole(); --n)
        s.extraColumns.push_back(in.Text());
    for (std::uint32_t n = in.Count(); n > 0 && in.Whole(); --n) {
        schedule::TRow row;
        for (std::size_t e = 0; e < schedule::kEntryCount; ++e)
            row.entries[static_cast<schedule::TEntry>(e)] = in.Text();
        for (std::uint32_t k = in.Count(); k > 0 && in.Whole(); --k)
            row.extra.push_back(in.Text());
        if (in.Whole())
            s.rows.push_back(std::move(row));
    }
    return s;
}

std::string Texts(const std::vector<std::string>& texts)
{
    return Array(texts, [](const std::string& t) { return JsonString(t); });
}

constexpr std::size_t kKeyReserve = 96;  // bytes: a usual row's key, so that it is allocated once

// A row's entries as the key of its segment's outcome.
std::string SegmentKey(const schedule::TRow& row)
{
    std::string key;
    key.reserve(kKeyReserve);
    for (std::size_t e = 0; e < schedule::kEntryCount; ++e) {
        const std::string& text = row.entries[static_cast<schedule::TEntry>(e)];
        key += std::to_string(text.size());
        key += ':';
        key += text;
    }
    return key;
}

// The segments of the last computation, by their rows' entries, with the
// settings and separator they were computed under, and what each row
// showed for its sums: a change of one cell computes one segment again, and
// the sums, as the core's header advises, and renders again only the rows
// whose sums changed.
struct TCachedRow {
    schedule::TSegmentOutcome segment;
    schedule::TRowSums sums;
    std::string shown;  // the row's JSON, empty until it was shown
};
struct TSegmentCache {
    schedule::TSettings settings;
    char separator = 0;
    std::unordered_map<std::string, TCachedRow> segments;
};
TSegmentCache cache;
constexpr std::size_t kCacheSlack = 64;  // rows let go of at once, beyond twice the rows there are

const char* Returned(std::string text)
{
    lastText = std::move(text);
    return lastText.c_str();
}

}  // namespace

extern "C" {

// The byte count of what the last call returned, its terminating NUL not counted.
std::size_t duct_schedule_length() { return lastText.size(); }

// The schedule in `data` computed, as what each row shows: JSON
//   {"rows":[ShownRowJson,...],"summary":"最不利环路：..."}
// or, where a setting is no number it takes, {"error":"长宽比上限应为..."}.
const char* duct_schedule_compute(const unsigned char* data, std::size_t length, int separator)
{
    const schedule::TSchedule s = ReadBufferSchedule(data, length);
    const char decimal = static_cast<char>(separator);
    const auto values = schedule::SettingValues(s.settings, decimal);
    if (const auto* error = std::get_if<duct::TCalcError>(&values))
        return Returned("{\"error\":" + JsonString(error->message) + '}');
    const auto& settingValues = std::get<schedule::TSettingValues>(values);
    if (cache.settings != s.settings || cache.separator != decimal) {
        cache.segments.clear();
        cache.settings = s.settings;
        cache.separator = decimal;
    }
    schedule::TScheduleOutcome outcome;
    outcome.segments.reserve(s.rows.size());
    std::vector<std::string> keys;
    keys.reserve(s.rows.size());
    for (const schedule::TRow& row : s.rows) {
        keys.push_back(SegmentKey(row));
        const auto found = cache.segments.find(keys.back());
        outcome.segments.push_back(found != cache.segments.end()
            ? found->second.segment : schedule::ComputeSegment(row, settingValues, design::StandardSizes(), decimal));
    }
    outcome.sums = schedule::SumSchedule(s, outcome.segments, settingValues);
    std::string out = "{\"rows\":[";
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        // A row of the same entries and sums as one before shows the same.
        auto found = cache.segments.find(keys[i]);
        if (found == cache.segments.end())
            found = cache.segments.emplace(std::move(keys[i]), TCachedRow{outcome.segments[i], {}, {}}).first;
        TCachedRow& cached = found->second;
        if (cached.shown.empty() || !(cached.sums == outcome.sums.rows[i])) {
            cached.sums = outcome.sums.rows[i];
            cached.shown = duct::web::ShownRowJson(design::ShownRow(outcome, i, decimal));
        }
        if (i)
            out += ',';
        out += cached.shown;
    }
    // The rows no longer there let go of, now and then rather than at every call.
    if (cache.segments.size() > 2 * s.rows.size() + kCacheSlack) {
        std::unordered_map<std::string, TCachedRow> kept;
        for (const schedule::TRow& row : s.rows) {
            auto found = cache.segments.find(SegmentKey(row));
            if (found != cache.segments.end())
                kept.insert(cache.segments.extract(found));
        }
        cache.segments = std::move(kept);
    }
    return Returned(out + "],\"summary\":" + JsonString(design::ShownSummary(s, outcome, decimal)) + '}');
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

// The schedule in `data` as the file the program writes (schedule_csv.h),
// its results included: `csv` nonzero for a CSV, else the TSV of a paste.
// Returns the file's bytes.
const char* duct_schedule_write(const unsigned char* data, std::size_t length, int separator, int csv)
{
    const schedule::TSchedule s = ReadBufferSchedule(data, length);
    const char decimal = static_cast<char>(separator);
    const auto outcome = schedule::ComputeSchedule(s, design::StandardSizes(), decimal);
    const auto* computed = std::get_if<schedule::TScheduleOutcome>(&outcome);
    return Returned(schedule::WriteSchedule(s, computed, csv ? schedule::TFileKind::Csv : schedule::TFileKind::Tsv,
                                            decimal));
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

// The cells in `data` as tab-separated text for a copy (WriteCells), the
// numbers with `separator`. Returns the text.
const char* duct_schedule_copy(const unsigned char* data, std::size_t length, int separator)
{
    TBufferReader in(data, length);
    schedule::TCells cells;
    for (std::uint32_t n = in.Count(); n > 0 && in.Whole(); --n) {
        std::vector<std::string> row;
        for (std::uint32_t k = in.Count(); k > 0 && in.Whole(); --k)
            row.push_back(in.Text());
        if (in.Whole())
            cells.push_back(std::move(row));
    }
    return Returned(schedule::WriteCells(cells, '\t', static_cast<char>(separator)));
}

}  // extern "C"
