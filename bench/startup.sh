#!/usr/bin/env bash
# Start-up time (launch to mapped window) and peak memory of the program,
# side by side with a bare Qt window, on one virtual display.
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
    # Alternate the two, so that both see the same machine.
    for name in bare duct; do
        if [ "$name" = bare ]; then
            read -r ms kb _ < <("$probe" "裸窗口" "$build/bench/bare_window" 2>/dev/null)
        else
            read -r ms kb _ < <("$probe" "通风管道阻力计算" "$build/ui/DuctCalc" 2>/dev/null)
        fi
        times[$name]+="$ms "
        peaks[$name]+="$kb "
    done
done

median_of() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
peak_mb_of() { tr ' ' '\n' <<<"${peaks[$1]}" | grep . | sort -n | tail -n 1 | awk '{printf "%.1f", $1 / 1024}'; }

printf '%-16s start-up median %6s ms   peak RSS %6s MB\n' "bare Qt window" "$(median_of bare)" "$(peak_mb_of bare)"
printf '%-16s start-up median %6s ms   peak RSS %6s MB\n' "DuctCalc" "$(median_of duct)" "$(peak_mb_of duct)"
awk -v d="$(median_of duct)" -v b="$(median_of bare)" -v n="$runs" \
    'BEGIN {printf "start-up ratio DuctCalc / bare: %.2f (medians of %d runs each)\n", d / b, n}'
