// The schedules checked in under tests/schedules/, computed and written
// again: the bytes must be those checked in beside them, which
// ductcalc-cli writes too, on Linux and under Wine (tests/system/). Run
// wherever the core's tables run, they hold every compiler, CPU and
// platform to the same digits, messages and file format.

#include "design/schedule_design.h"
#include "schedule/schedule_csv.h"
#include "schedule_files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace duct::schedule {
namespace {

// The first line where two texts differ, both ways, for the failure message.
std::string FirstDifference(std::string_view actual, std::string_view expected)
{
    std::size_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()) && actual[i] == expected[i]; ++i)
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    const auto lineAt = [&](std::string_view text) {
        return std::string(text.substr(start, text.find('\n', start) - start));
    };
    return "line " + std::to_string(line) + ":\n  written:  " + lineAt(actual) + "\n  expected: " + lineAt(expected);
}

TEST(ScheduleExpected, ComputedAsCheckedIn)
{
    struct {
        const char* name;
        std::string_view schedule;
        std::string_view computed;
    } const files[] = {
        {"system.csv: runs, branches, sizing, English headers", test::files::kSystemCsv,
         test::files::kSystemComputedCsv},
        {"faults.csv: every kind of bad row, settings", test::files::kFaultsCsv, test::files::kFaultsComputedCsv},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto read = ReadSchedule(file.schedule, '.');
        ASSERT_TRUE(std::holds_alternative<TSchedule>(read));
        const TSchedule& schedule = std::get<TSchedule>(read);
        const auto computed = ComputeSchedule(schedule, design::StandardSizes(), '.');
        ASSERT_TRUE(std::holds_alternative<TScheduleOutcome>(computed));
        const std::string written = WriteSchedule(schedule, &std::get<TScheduleOutcome>(computed), TFileKind::Csv, '.');
        EXPECT_TRUE(written == file.computed) << FirstDifference(written, file.computed);
    }
}

}  // namespace
}  // namespace duct::schedule
