#include "cli/schedule_run.h"

#include "calc/number_text.h"
#include "cli/json_text.h"
#include "design/schedule_design.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace cli {

namespace {

namespace schedule = duct::schedule;
namespace design = duct::design;

constexpr char kDecimalSeparator = '.';           // files use the full stop, whatever the locale
constexpr std::size_t kJsonChunkBytes = 1 << 20;  // written out as it fills, not held whole
constexpr std::size_t kBlockRows = 4096;          // a CSV's rows written at a time, not held whole

// A value as the table shows it: FormatResult without the leading blanks.
std::string Shown(double value) { return duct::FormatResultUnpadded(value, kDecimalSeparator); }

// The shortest text that reads back as `value`: 4 -> "4", 2.5 -> "2.5".
std::string ShortestText(double value)
{
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, error == std::errc{} ? end : digits);
}

// The "," before every member or item but the first.
class TSeparator {
public:
    std::string_view operator()() { return std::exchange(first_, false) ? "" : ","; }

private:
    bool first_ = true;
};

void AppendKey(std::string& out, std::string_view key)
{
    AppendJsonString(out, key);
    out += ':';
}

void AppendMember(std::string& out, std::string_view key, std::string_view text)
{
    AppendKey(out, key);
    AppendJsonString(out, text);
}

// A run's members, without the closing brace.
void AppendRun(std::string& out, const schedule::TSchedule& file, const schedule::TRun& run)
{
    out += "{\"end\":" + std::to_string(run.end + 1) + ',';
    AppendMember(out, "id", file.rows[run.end].entries[schedule::TEntry::Id]);
    out += ",\"resistance\":";
    if (run.resistance)
        AppendJsonString(out, Shown(*run.resistance));
    else
        out += "null";
}

// Row i, its results shown into `shown`, one for every row.
void AppendRow(std::string& out, const schedule::TSchedule& file, const schedule::TScheduleOutcome& outcome,
               std::size_t i, design::TScheduleRowShown& shown)
{
    const schedule::TRow& row = file.rows[i];
    design::ShowRow(outcome, i, kDecimalSeparator, shown);
    out += "{\"row\":" + std::to_string(i + 1) + ",\"entries\":{";
    TSeparator entries;
    for (const design::TScheduleColumn& column : design::ScheduleColumns())
        if (const auto* entry = std::get_if<schedule::TEntry>(&column.source)) {
            out += entries();
            AppendMember(out, column.key, row.entries[*entry]);
        }
    // The columns it does not know may repeat a header, or have none: a list, not an object.
    out += "},\"extra\":[";
    TSeparator extra;
    for (std::size_t j = 0; j < file.extraColumns.size(); ++j) {
        out += extra();
        out += '{';
        AppendMember(out, "header", file.extraColumns[j]);
        out += ',';
        AppendMember(out, "text", j < row.extra.size() ? std::string_view(row.extra[j]) : "");
        out += '}';
    }
    out += "],\"results\":{";
    TSeparator results;
    for (const design::TScheduleColumn& column : design::ScheduleColumns())
        if (const auto* result = std::get_if<design::TScheduleResult>(&column.source)) {
            out += results();
            AppendMember(out, column.key, shown.cells[static_cast<std::size_t>(*result)]);
        }
    out += '}';
    for (const auto& [key, flag] : {std::pair{"failed", shown.failed}, std::pair{"chosen", shown.chosen},
                                    std::pair{"critical", shown.critical}, std::pair{"flagged", shown.flagged}}) {
        out += ',';
        AppendKey(out, key);
        out += flag ? "true" : "false";
    }
    out += '}';
}

void WriteJson(const schedule::TSchedule& file, const schedule::TScheduleOutcome& outcome, std::ostream& stream)
{
    std::string out;
    const auto flushFull = [&] {
        if (out.size() >= kJsonChunkBytes) {
            stream.write(out.data(), static_cast<std::streamsize>(out.size()));
            out.clear();
        }
    };

    out += "{\n  \"settings\":{";
    TSeparator settings;
    for (const design::TScheduleSetting& setting : design::ScheduleSettings()) {
        out += settings();
        const std::string& text = file.settings.*setting.text;
        AppendMember(out, setting.key, text.empty() ? ShortestText(setting.defaultValue) : text);
    }

    out += "},\n  \"rows\":[";
    TSeparator rows;
    design::TScheduleRowShown shown;
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        out += rows();
        out += "\n    ";
        AppendRow(out, file, outcome, i, shown);
        flushFull();
    }

    const schedule::TScheduleSums& sums = outcome.sums;
    out += file.rows.empty() ? "],\n  \"runs\":[" : "\n  ],\n  \"runs\":[";
    TSeparator runs;
    for (const schedule::TRun& run : sums.runs) {
        out += runs();
        out += "\n    ";
        AppendRun(out, file, run);
        out += '}';
        flushFull();
    }

    out += sums.runs.empty() ? "],\n  \"critical_run\":" : "\n  ],\n  \"critical_run\":";
    if (sums.critical) {
        AppendRun(out, file, sums.runs[*sums.critical]);
        out += ",\"rows\":[";
        TSeparator critical;
        for (std::size_t i = 0; i < sums.rows.size(); ++i)
            if (sums.rows[i].critical) {
                out += critical();
                out += std::to_string(i + 1);
            }
        out += "]}";
    } else {
        out += "null";
    }
    out += ",\n  \"incomplete_runs\":";
    out += sums.incompleteRuns ? "true" : "false";
    out += ",\n  ";
    AppendMember(out, "summary", design::ShownSummary(file, outcome, kDecimalSeparator));
    out += "\n}\n";
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
}

// The core's file of the whole schedule, written a block of rows at a time
// so that it is never held whole: its prefix (byte-order mark, settings
// row, header), then each block's lines into one buffer that keeps its
// capacity (schedule_csv.h).
void WriteInBlocks(const schedule::TSchedule& file, const schedule::TScheduleOutcome& outcome,
                   schedule::TFileKind kind, std::ostream& out)
{
    const schedule::TSchedule noRows{file.settings, file.extraColumns, {}};
    const schedule::TScheduleOutcome noOutcomes;
    std::string text = schedule::WriteSchedule(noRows, &noOutcomes, kind, kDecimalSeparator);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    for (std::size_t first = 0; first < file.rows.size(); first += kBlockRows) {
        text.clear();
        schedule::AppendScheduleLines(text, file, &outcome, kind, kDecimalSeparator, first,
                                      std::min(first + kBlockRows, file.rows.size()));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

// The rows with no results, with their messages. ShownRow says which
// fail; it renders only the rows the outcome already gives no results.
std::vector<TFailedRow> FailedRows(const schedule::TSchedule& file, const schedule::TScheduleOutcome& outcome)
{
    std::vector<TFailedRow> failed;
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        if (std::holds_alternative<schedule::TSegment>(outcome.segments[i]) &&
            outcome.sums.rows[i].link == schedule::TLinkProblem::None)
            continue;
        design::TScheduleRowShown shown = design::ShownRow(outcome, i, kDecimalSeparator);
        if (shown.failed)
            failed.push_back({i + 1, file.rows[i].entries[schedule::TEntry::Id],
                              std::move(shown.cells[static_cast<std::size_t>(design::TScheduleResult::Message)])});
    }
    return failed;
}

}  // namespace

TScheduleRun RunSchedule(std::string bytes, TFormat format, std::ostream& out)
{
    auto read = schedule::ReadSchedule(bytes, kDecimalSeparator);
    std::string().swap(bytes);  // the rows hold their own texts now
    if (auto* error = std::get_if<schedule::TFileError>(&read))
        return std::move(*error);
    schedule::TSchedule& file = std::get<schedule::TSchedule>(read);

    auto computed = schedule::ComputeSchedule(file, design::StandardSizes(), kDecimalSeparator);
    if (auto* error = std::get_if<duct::TCalcError>(&computed))
        return std::move(*error);
    schedule::TScheduleOutcome& outcome = std::get<schedule::TScheduleOutcome>(computed);

    TComputedSchedule done{FailedRows(file, outcome)};
    if (format == TFormat::Json)
        WriteJson(file, outcome, out);
    else
        WriteInBlocks(file, outcome, format == TFormat::Csv ? schedule::TFileKind::Csv : schedule::TFileKind::Tsv,
                      out);
    return done;
}

}  // namespace cli
