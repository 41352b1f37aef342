#!/usr/bin/env bash
# The console program's peak memory and time for a schedule of ROWS rows
# (a million unless given), written here: typed segments, each joining row
# (i - 1) / 2, half round and half rectangular, with lengths and local
# losses. Prints the peak resident memory, what it is per row, and the time.
# Usage: bench/cli_memory.sh [BUILD-DIR] [ROWS] [FORMAT]   (after a build)
set -euo pipefail
build=${1:-build}
rows=${2:-1000000}
format=${3:-csv}
program=$build/cli/ductcalc-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v rows="$rows" 'BEGIN {
    print "编号,接至,形状,直径(mm),长度(mm),宽度(mm),风量(m3/h),管长(m),局部阻力系数"
    split("100 160 250 320 400 500 630 800 1000", diameters, " ")
    split("120 160 200 250 320 400 500 630 800", sides, " ")
    for (i = 0; i < rows; i++) {
        joins = i > 0 ? "P" int((i - 1) / 2) : ""
        flow = 200 + (i * 7919) % 20000
        if (i % 2 == 0)
            printf "P%d,%s,圆形,%s,,,%d,%d.5,0.%d\n", i, joins, diameters[i % 9 + 1], flow, 1 + i % 30, i % 10
        else
            printf "P%d,%s,矩形,,%s,%s,%d,%d.5,0.%d\n", i, joins, sides[i % 9 + 1], sides[int(i / 3) % 9 + 1], flow, 1 + i % 30, i % 10
    }
}' >"$work/schedule.csv"

status=0
/usr/bin/time -f '%M %e' -o "$work/time" "$program" --format "$format" -o "$work/out" "$work/schedule.csv" 2>/dev/null || status=$?
read -r kilobytes seconds <"$work/time"
awk -v kb="$kilobytes" -v s="$seconds" -v rows="$rows" -v status="$status" \
    -v file="$(stat -c %s "$work/schedule.csv")" -v out="$(stat -c %s "$work/out")" 'BEGIN {
    printf "%d rows (%.1f MB in, %.1f MB of %s out), exit status %d: peak RSS %.1f MB, %.0f bytes a row, %.2f s\n",
        rows, file / 1e6, out / 1e6, "'"$format"'", status, kb / 1024, kb * 1024 / rows, s
}'
