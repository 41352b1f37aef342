#!/usr/bin/env bash
# Start-up time (launch to mapped window) and peak memory of the program,
# its main window and its schedule window (DuctCalc --schedule), side by
# side with a bare Qt window, on one virtual display.
# Usage: bench/startup.sh [BUILD-DIR] [RUNS]   (after a build with benchmarks)
set -euo pipefail
build=${1:-build}
runs=${2:-20}
if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

probe=$build/bench/launch_probe
declare -A times peaks
for _ in $(seq "$runs"); do
    # Alternate them, so that all see the same machine.
    for name in bare duct schedule; do
        case $name in
        bare) read -r ms kb _ < <("$probe" "裸窗口" "$build/bench/bare_window" 2>/dev/null) ;;
        duct) read -r ms kb _ < <("$probe" "通风管道阻力计算" "$build/ui/DuctCalc" 2>/dev/null) ;;
        # A schedule never saved, unchanged: its title as the window gives it.
        schedule) read -r ms kb _ < <("$probe" "未命名 - 风管水力计算表" "$build/ui/DuctCalc" --schedule 2>/dev/null) ;;
        esac
        times[$name]+="$ms "
        peaks[$name]+="$kb "
    done
done

median_of() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
peak_mb_of() { tr ' ' '\n' <<<"${peaks[$1]}" | grep . | sort -n | tail -n 1 | awk '{printf "%.1f", $1 / 1024}'; }

printf '%-16s start-up median %6s ms   peak RSS %6s MB\n' "bare Qt window" "$(median_of bare)" "$(peak_mb_of bare)"
printf '%-16s start-up median %6s ms   peak RSS %6s MB\n' "DuctCalc" "$(median_of duct)" "$(peak_mb_of duct)"
printf '%-16s start-up median %6s ms   peak RSS %6s MB\n' "--schedule" "$(median_of schedule)" "$(peak_mb_of schedule)"
awk -v d="$(median_of duct)" -v b="$(median_of bare)" -v n="$runs" \
    'BEGIN {printf "start-up ratio DuctCalc / bare: %.2f (medians of %d runs each)\n", d / b, n}'
awk -v s="$(median_of schedule)" -v d="$(median_of duct)" -v n="$runs" \
    'BEGIN {printf "start-up ratio schedule window / main window: %.2f (medians of %d runs each)\n", s / d, n}'
