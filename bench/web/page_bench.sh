#!/usr/bin/env bash
# The web page's figures: its size, its start-up (navigation to first
# contentful paint and to ready for input, from file:// in headless
# Chromium) beside two floors, a bare page and the window as static HTML,
# and one calculation through its controls. Usage: bench/web/page_bench.sh [BUILD-DIR] [RUNS]   (after a build
# of the web preset, which installs the browser driver into BUILD-DIR)
set -euo pipefail
build=${1:-build-web}
runs=${2:-20}
NODE_PATH="$build/testing/web/node/node_modules" exec node "$(dirname "$0")/page_bench.js" "$build/web/DuctCalc.html" "$runs"
