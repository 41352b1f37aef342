#!/usr/bin/env bash
# The schedule window's recovery as a user meets it, with the real program
# on a virtual display (run under xvfb-run): a process with a change kept in
# its recovery file (RECOVERY_WRITER, which keeps it where Qt's test mode
# puts application data) is killed; `DuctCalc --schedule` then asks whether
# to restore it, and Enter (恢复, the default) opens it, unsaved, under its
# file's name, kept again as the new process's. Then again with each process
# in a pid namespace of its own, where both are process 1, as in a container
# or after a reboot (skipped where no namespace can be made).
# Usage: schedule_recovery_test.sh DUCTCALC RECOVERY_WRITER SCHEDULE.csv
set -euo pipefail
program=$1 writer=$2 schedule=$3
fail() { echo "FAIL: $*"; exit 1; }

home=
app=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; [ -n "$home" ] && rm -rf "$home"' EXIT
export LC_ALL=C.UTF-8
unset XDG_DATA_HOME XDG_CONFIG_HOME

# The killed process's change offered and restored; $@: the command before
# each process (empty, or one making its pid namespace).
restored() {
    home=$(mktemp -d)
    export HOME=$home
    cp "$schedule" "$home/killed.csv"
    QT_QPA_PLATFORM=offscreen "$@" "$writer" "$home/killed.csv" "typed before the crash" >"$home/writer.out" 2>/dev/null &
    local writer_pid=$!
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
    QT_QPA_PLATFORM=xcb "$@" "$program" --schedule >/dev/null 2>&1 &
    app=$!
    # Enter, to the shown question, until the window is restored: a window of
    # the question's name may be made, or gone, a moment before or after, and a
    # key sent before the question has its default button is lost.
    local asked= title= question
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
    local kept
    kept=$(find "$home/.local/share/DuctCalc/recovery" -name 'schedule-*.csv' | wc -l)
    [ "$kept" -eq 1 ] || fail "$kept recovery files after the restore, not the new process's one"
    grep -q 'typed before the crash' "$home/.local/share/DuctCalc/recovery"/schedule-*.csv ||
        fail "the new process's recovery file lost the change"
    kill -9 "$app" 2>/dev/null || true  # unshare passes no TERM on; its child dies with it
    wait "$app" 2>/dev/null || true
    app=
    rm -rf "$home"
    home=
}

restored
echo "PASS: the killed process's change offered and restored by DuctCalc --schedule, as killed.csv*"
namespace=(unshare --user --map-root-user --pid --fork --kill-child)
if "${namespace[@]}" true 2>/dev/null; then
    restored "${namespace[@]}"
    echo "PASS: the same with both processes as process 1 of their own pid namespaces"
else
    echo "SKIP: no pid namespace here"
fi
