#!/usr/bin/env bash
# The schedule window's recovery as a user meets it, with the real program
# on a virtual display (run under xvfb-run): a process with a change kept in
# its recovery file (RECOVERY_WRITER, which keeps it where Qt's test mode
# puts application data) is killed; `DuctCalc --schedule` then asks whether
# to restore it, and Enter (恢复, the default) opens it, unsaved, under its
# file's name, kept again as the new process's.
# Usage: schedule_recovery_test.sh DUCTCALC RECOVERY_WRITER SCHEDULE.csv
set -euo pipefail
program=$1 writer=$2 schedule=$3
fail() { echo "FAIL: $*"; exit 1; }

home=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home LC_ALL=C.UTF-8
unset XDG_DATA_HOME XDG_CONFIG_HOME
cp "$schedule" "$home/killed.csv"

QT_QPA_PLATFORM=offscreen "$writer" "$home/killed.csv" "typed before the crash" >"$home/writer.out" 2>/dev/null &
writer_pid=$!
for _ in $(seq 100); do
    grep -q kept "$home/writer.out" && break
    sleep 0.1
done
grep -q kept "$home/writer.out" || fail "the writer kept nothing"
kill -9 "$writer_pid"
wait "$writer_pid" 2>/dev/null || true
mkdir -p "$home/.local/share/DuctCalc"
mv "$home/.qttest/share/DuctCalc/recovery" "$home/.local/share/DuctCalc/"

# The question's caption is the window's name alone; the window's title
# adds the file's.
QT_QPA_PLATFORM=xcb "$program" --schedule >/dev/null 2>&1 &
app=$!
# Enter, to the shown question, until the window is restored: a window of
# the question's name may be made, or gone, a moment before or after, and a
# key sent before the question has its default button is lost.
asked= title=
for _ in $(seq 100); do
    title=$(xdotool search --name '^killed\.csv\* - 风管水力计算表$' 2>/dev/null | head -n 1) || true
    [ -n "$title" ] && break
    question=$(xdotool search --onlyvisible --name '^风管水力计算表$' 2>/dev/null | head -n 1) || true
    if [ -n "$question" ]; then
        asked=1
        xdotool key --window "$question" Return 2>/dev/null || true
    fi
    sleep 0.2
done
[ -n "$asked" ] || fail "no question whether to restore"
[ -n "$title" ] || fail "not restored: the windows are $(xdotool search --name 风管水力计算表 getwindowname %@ 2>/dev/null | tr '\n' ';')"
kept=$(find "$home/.local/share/DuctCalc/recovery" -name 'schedule-*.csv' | wc -l)
[ "$kept" -eq 1 ] || fail "$kept recovery files after the restore, not the new process's one"
echo "PASS: the killed process's change offered and restored by DuctCalc --schedule, as killed.csv*"
