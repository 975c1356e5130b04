#!/usr/bin/env bash
# Whole-window figures of Varnel and Moskar beside a bare Qt window of the same
# size, all under a private Xvfb screen of 1920 × 1080:
#   - start: process start to the first top-level window mapped (mapwatch);
#   - memory: VmRSS (and PSS) of the idle program 3 s after its start;
#   - step: F5 to the end of the chart's last repaint (step_latency);
#   - run to end: Ctrl+F5 on an empty chart to the end of the last repaint
#     (Varnel: 8 × R1 <- R1 + R1, split pipe, no forwarding: 28 columns);
#   - step back: Shift+F5 to the end of the last repaint, from the end of a run
#     back to its start.
# Each program is started RUNS times (default 11), one second apart, the three
# programs taking turns; the table shows medians.
#
#   bench/window/run.sh [BUILD-DIR]     (default: the dev preset's build/dev)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
runs=${RUNS:-11}
steps=${STEPS:-300}
commands=${COMMANDS:-60}
build=${1:-}

scripts/deps.sh xvfb
if [ -z "$build" ]; then
    cmake --preset dev >/dev/null
    build=build/dev
fi
build=$(cd "$build" && pwd)
cmake --build "$build" --target varnel moskar bare_window mapwatch step_latency >/dev/null

# A display of our own; it and the program in $running end with this script.
source scripts/xvfb.sh

declare -A program=(
    [varnel]="$build/bin/varnel"
    [moskar]="$build/bin/moskar"
    [bare_window]="$build/bin/bare_window"
)
names=(varnel moskar bare_window)
samples=$(mktemp)

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for run in $(seq 1 "$runs"); do
    for name in "${names[@]}"; do
        # Started from an unrelated folder, as from a menu.
        read -r ms pid < <(cd / && "$build/bin/mapwatch" "${program[$name]}")
        running=$pid
        sleep "$(awk -v ms="$ms" 'BEGIN {s = 3 - ms / 1000; print (s > 0 ? s : 0)}')"
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
        pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
        echo "$name $ms $rss $pss" >>"$samples"
        kill "$pid"
        running=""
        sleep 1
    done
    echo "run $run of $runs done" >&2
done

declare -A start rss pss step runend back
for name in "${names[@]}"; do
    start[$name]=$(awk -v n="$name" '$1 == n {print $2}' "$samples" | median)
    rss[$name]=$(awk -v n="$name" '$1 == n {print $3 / 1024}' "$samples" | median)
    pss[$name]=$(awk -v n="$name" '$1 == n {print $4 / 1024}' "$samples" | median)
    window=${name%_window}
    step[$name]=$(cd / && "$build/bin/step_latency" "$window" "$steps" step 2>/dev/null)
    runend[$name]=$(cd / && "$build/bin/step_latency" "$window" "$commands" run 2>/dev/null)
    back[$name]=$(cd / && "$build/bin/step_latency" "$window" "$steps" back 2>/dev/null)
done
rm -f "$samples"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
fmt() { awk -v a="$1" 'BEGIN {printf "%.1f", a}'; }
b=bare_window
echo
echo "Xvfb 1920x1080x24, $runs launches each, medians; step and step back: $steps each;" \
     "run to end: $commands runs each"
echo
echo "| | Varnel | Moskar | bare Qt window | Varnel / bare | Moskar / bare | target |"
echo "|---|---|---|---|---|---|---|"
echo "| start → window mapped (ms) | $(fmt "${start[varnel]}") | $(fmt "${start[moskar]}") |" \
     "$(fmt "${start[$b]}") | $(ratio "${start[varnel]}" "${start[$b]}") |" \
     "$(ratio "${start[moskar]}" "${start[$b]}") | ≤ 1.2 × bare |"
echo "| idle memory, VmRSS 3 s after start (MB) | $(fmt "${rss[varnel]}") | $(fmt "${rss[moskar]}") |" \
     "$(fmt "${rss[$b]}") | $(ratio "${rss[varnel]}" "${rss[$b]}") |" \
     "$(ratio "${rss[moskar]}" "${rss[$b]}") | ≤ 1.2 × bare |"
echo "| idle memory, PSS (MB) | $(fmt "${pss[varnel]}") | $(fmt "${pss[moskar]}") |" \
     "$(fmt "${pss[$b]}") | $(ratio "${pss[varnel]}" "${pss[$b]}") |" \
     "$(ratio "${pss[moskar]}" "${pss[$b]}") | |"
for what in "median:1" "90th percentile:2" "slowest:3"; do
    label=${what%%:*}
    field=${what##*:}
    v=$(echo "${step[varnel]}" | cut -d' ' -f"$field")
    m=$(echo "${step[moskar]}" | cut -d' ' -f"$field")
    r=$(echo "${step[$b]}" | cut -d' ' -f"$field")
    target=""
    [ "$field" = 1 ] && target="< 4 ms"
    echo "| F5 → last chart repaint, $label (ms) | $v | $m | $r | | | $target |"
done
for what in "median:1" "90th percentile:2" "slowest:3"; do
    label=${what%%:*}
    field=${what##*:}
    target=""
    [ "$field" = 1 ] && target="< 16 ms"
    v=$(echo "${runend[varnel]}" | cut -d' ' -f"$field")
    m=$(echo "${runend[moskar]}" | cut -d' ' -f"$field")
    r=$(echo "${runend[$b]}" | cut -d' ' -f"$field")
    echo "| Ctrl+F5 (Futtatás végig) → last chart repaint, $label (ms) | $v | $m | $r | | | $target |"
    v=$(echo "${back[varnel]}" | cut -d' ' -f"$field")
    m=$(echo "${back[moskar]}" | cut -d' ' -f"$field")
    r=$(echo "${back[$b]}" | cut -d' ' -f"$field")
    echo "| Shift+F5 (Lépés vissza) → last chart repaint, $label (ms) | $v | $m | $r | | | $target |"
done
