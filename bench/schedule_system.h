#pragma once

// The system the schedule's benchmarks compute: kRows typed segments, each
// joining row (i - 1) / 2 (a binary tree of runs 14 rows deep), half round
// and half rectangular, from the standard sizes, with lengths and local
// losses (none on every third row). With `sized`, every fourth row is sized
// by a velocity instead.

#include "design/schedule_design.h"
#include "schedule/schedule.h"

#include <cstddef>
#include <string>

namespace duct::bench {

inline constexpr std::size_t kRows = 10'000;

// prefix, then n, then suffix (appended, not added: gcc 12 warns of
// operator+ on a literal at -O3).
inline std::string Text(const char* prefix, std::size_t n, const char* suffix = "")
{
    std::string text = prefix;
    text += std::to_string(n);
    text += suffix;
    return text;
}

inline schedule::TSchedule System(bool sized)
{
    using schedule::TEntry;
    const schedule::TStandardSizes sizes = design::StandardSizes();
    const std::string round = "圆形", rectangular = "矩形", velocity = "8";
    schedule::TSchedule system;
    system.rows.resize(kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        auto& e = system.rows[i].entries;
        e[TEntry::Id] = Text("P", i);
        if (i > 0)
            e[TEntry::Joins] = Text("P", (i - 1) / 2);
        e[TEntry::Flow] = Text("", 200 + (i * 7919) % 20000);
        e[TEntry::Length] = Text("", 1 + i % 30, ".5");
        if (i % 3 != 0)
            e[TEntry::LocalLoss] = Text("0.", i % 10);
        if (sized && i % 4 == 0) {
            e[TEntry::Shape] = i % 8 == 0 ? round : rectangular;
            e[TEntry::TargetVelocity] = velocity;
        } else if (i % 2 == 0) {
            e[TEntry::Shape] = round;
            e[TEntry::Diameter] = sizes.diameters[i % sizes.diameters.size()];
        } else {
            e[TEntry::Shape] = rectangular;
            e[TEntry::SideLength] = sizes.sides[i % sizes.sides.size()];
            e[TEntry::SideWidth] = sizes.sides[(i / 3) % sizes.sides.size()];
        }
    }
    return system;
}

}  // namespace duct::bench
