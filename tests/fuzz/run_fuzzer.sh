#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a copy of its seed corpus, so
# the corpus in the repository stays as it is. A finding fails the run and
# leaves its input in the working folder, which is printed.
# Usage: run_fuzzer.sh TARGET SEED-CORPUS SECONDS
set -euo pipefail
target=$1 seeds=$2 seconds=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/fuzz.XXXXXX")
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"
cd "$work"
if "$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len=300 \
        -print_final_stats=1 corpus >fuzz.log 2>&1; then
    grep -E '^stat::number_of_executed_units' fuzz.log || true
    echo "PASS: $(basename "$target") ran ${seconds}s, $(ls corpus | wc -l) inputs in the corpus"
    rm -rf "$work"
else
    tail -n 40 fuzz.log
    echo "FAIL: $(basename "$target"); the input and the log are in $work"
    exit 1
fi
