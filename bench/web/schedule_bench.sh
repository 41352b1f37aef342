#!/usr/bin/env bash
# The schedule view's figures at 1,000 rows, in headless Chromium from
# file://: one key typed into a cell to the frame that shows its outcome
# (median and p95 over EDITS edits a run by script, 50 unless told, and over
# KEYS keys typed, 5 unless told), and a paste of
# 1,000 rows from the clipboard to shown.
# Usage: bench/web/schedule_bench.sh [BUILD-DIR] [RUNS] [EDITS] [KEYS]
# (after a build of the web preset, which installs the browser driver into BUILD-DIR)
set -euo pipefail
build=${1:-build-web}
runs=${2:-5}
edits=${3:-50}
keys=${4:-5}
NODE_PATH="$build/testing/web/node/node_modules" exec node "$(dirname "$0")/schedule_bench.js" "$build/web/DuctCalc.html" "$runs" "$edits" "$keys"
