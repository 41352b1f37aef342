#!/usr/bin/env bash
# Makes a new, empty Wine prefix for the test run at PREFIX (removing any
# earlier one), and waits until Wine has finished setting it up.
# Usage: wine_prefix.sh PREFIX
set -euo pipefail
prefix=$1
wineserver_of() { WINEPREFIX=$prefix wineserver "$@" 2>/dev/null || true; }
wineserver_of -k
rm -rf "$prefix"
. "$(dirname "$0")/wine_env.sh" "$prefix"
wineboot -i >/dev/null 2>&1
wineserver_of -w
[ -d "$prefix/drive_c/windows" ] || { echo "FAIL: no Wine prefix at $prefix"; exit 1; }
echo "PASS: Wine prefix at $prefix"
