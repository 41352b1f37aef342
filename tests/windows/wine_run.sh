#!/usr/bin/env bash
# Runs a Windows program under Wine, in the test run's own prefix, finding
# the libraries and plugins in the folders given.
#   wine_run.sh PREFIX FOLDERS PROGRAM [ARGS...]
# FOLDERS: Unix folders separated by ':', searched for DLLs in that order;
# the first is also where Qt looks for its plugins.
set -euo pipefail
prefix=$1 folders=$2
shift 2
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
path=
IFS=: read -r -a dirs <<<"$folders"
for d in "${dirs[@]}"; do
    path+="${path:+;}$(windows_path "$d")"
done
export WINEPREFIX=$prefix WINEDEBUG=-all WINEPATH=$path
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export QT_PLUGIN_PATH=$(windows_path "${dirs[0]}")
exec wine "$@"
