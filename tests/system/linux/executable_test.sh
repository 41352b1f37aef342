#!/usr/bin/env bash
# The real program on a display: it shows its window titled 通风管道阻力计算,
# and closing that window from the title bar ends it with status 0.
# Usage: executable_test.sh PROGRAM X11_CLOSE   (run under xvfb-run)
set -u
program=$1 closer=$2
title='通风管道阻力计算'

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no visible window titled $title"; exit 1; }
shown=$(xdotool getwindowname "$window")
[ "$shown" = "$title" ] || { echo "FAIL: window titled '$shown'"; exit 1; }

"$closer" "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { echo "FAIL: still running after its window was closed"; exit 1; }
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
echo "PASS: window shown and closed, exit status 0"
