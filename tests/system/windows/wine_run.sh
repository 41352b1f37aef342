#!/usr/bin/env bash
# Runs a Windows program under Wine, in the test run's own prefix, finding
# the libraries and plugins in the folders given.
#   wine_run.sh PREFIX FOLDERS PLUGINS PROGRAM [ARGS...]
# FOLDERS: Unix folders separated by ':', searched for DLLs in that order;
# PLUGINS: the folder Qt looks for its plugins in.
set -euo pipefail
prefix=$1 folders=$2 plugins=$3
shift 3
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
path=
IFS=: read -r -a dirs <<<"$folders"
for d in "${dirs[@]}"; do
    path+="${path:+;}$(windows_path "$d")"
done
. "$(dirname "$0")/wine_env.sh" "$prefix"
export WINEPATH=$path
QT_PLUGIN_PATH=$(windows_path "$plugins")
export QT_PLUGIN_PATH
exec wine "$@"
