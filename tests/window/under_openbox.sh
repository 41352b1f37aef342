#!/usr/bin/env bash
# Runs a command under openbox once openbox has started (its --startup), so
# that the windows the command shows are framed and made active as on a
# desktop, and exits with the command's status.
# Usage (on the X display of $DISPLAY, e.g. under xvfb-run -a):
#   under_openbox.sh OPENBOX_RC COMMAND [ARGUMENT...]
set -euo pipefail
rc=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    printf '%q ' "$@"
    printf '\necho $? > %q\nopenbox --exit\n' "$work/status"
} >"$work/run"
openbox --config-file "$rc" --startup "bash $work/run"
[ -s "$work/status" ] || { echo "FAIL: openbox ended before the command"; exit 1; }
exit "$(cat "$work/status")"
