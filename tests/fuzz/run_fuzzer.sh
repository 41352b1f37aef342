#!/usr/bin/env bash
# Runs one fuzz target on a copy of its seed corpus, so the corpus in the
# repository stays as it is. A finding fails the run and leaves its input in
# the working folder, which is printed.
#   run_fuzzer.sh TARGET SEED-CORPUS runs N
#       a fixed seed and N inputs after the corpus: the same verdict every
#       time, for the test sets;
#   run_fuzzer.sh TARGET SEED-CORPUS seconds
#       a random seed for $DUCT_FUZZ_SECONDS seconds (600 unless set):
#       exploration, the fuzz_explore target's.
set -euo pipefail
target=$(realpath "$1") seeds=$(realpath "$2") mode=$3 count=${4:-${DUCT_FUZZ_SECONDS:-600}}
readonly kFixedSeed=1
case "$mode" in
# A fixed run also turns off what brings addresses and timing into the
# mutations: address randomisation, the memory watch (a thread that
# allocates at its own times) and the tracing of comparisons, whose values
# include heap addresses.
runs) fixed=(setarch "$(uname -m)" -R) bound=(-seed="$kFixedSeed" -runs="$count" -rss_limit_mb=0 -use_cmp=0) ;;
seconds) fixed=() bound=(-seed=0 -max_total_time="$count" -rss_limit_mb=2048) ;;
*) echo "run_fuzzer.sh: mode must be runs or seconds" >&2; exit 2 ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/fuzz.XXXXXX")
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"
cd "$work"
# No reloading of the corpus folder on a timer: only what this run found.
if "${fixed[@]}" "$target" "${bound[@]}" -reload=0 -timeout=10 -max_len=300 \
        -print_final_stats=1 corpus >fuzz.log 2>&1; then
    grep -a -E '^#[0-9]+[[:space:]]+DONE' fuzz.log || true
    echo "PASS: $(basename "$target"), $mode $count, $(ls corpus | wc -l) inputs in the corpus"
    rm -rf "$work"
else
    tail -n 40 fuzz.log
    echo "FAIL: $(basename "$target"); the input and the log are in $work"
    exit 1
fi
