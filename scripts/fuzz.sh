#!/usr/bin/env bash
# Runs the libFuzzer targets (fuzz/) of the fuzz preset, each as a single
# fuzzing process (what -jobs=1 gives, without its child process and log
# file): one after another for a campaign, since the machine is shared, and
# two at a time for the test command's short runs.
#   scripts/fuzz.sh --minutes 30 [TARGET...]   a campaign: each target runs that
#                                              long on a corpus that grows in
#                                              build/fuzz/corpus/<target>
#   scripts/fuzz.sh --runs N [TARGET...]       each target N executions
#   scripts/fuzz.sh --ci                       the test command's short runs: a
#                                              fixed seed, a fixed count per
#                                              target (about 20 s each), over
#                                              the committed corpus
# Targets: parser program_file tool session exercise_file (all when none is named). Prints
# the executions of each target; any crash, leak or failed check stops the
# script with the input kept in build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

targets_all=(parser program_file tool session exercise_file)
# Executions per target in the test command: about 20 s each, on an idle
# two-core machine.
declare -A ci_runs=([parser]=700000 [program_file]=50000 [tool]=100000 [session]=60000
                   [exercise_file]=50000)

mode=""
amount=""
seed=""
targets=()
while [ $# -gt 0 ]; do
    case $1 in
    --minutes) mode=minutes; amount=$2; shift 2 ;;
    --runs) mode=runs; amount=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --ci) mode=ci; seed=${seed:-1}; shift ;;
    -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
    esac
done
if [ -z "$mode" ]; then
    echo "usage: scripts/fuzz.sh --minutes M | --runs N | --ci [TARGET...]" >&2
    exit 2
fi
[ ${#targets[@]} -gt 0 ] || targets=("${targets_all[@]}")

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${FUZZ_BUILD_JOBS:-2}" >/dev/null

# A small quarantine keeps the memory and page faults down; the sanitizers
# still stop at the first fault.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=10:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# One target's run; its summary line goes to a file, so that runs side by
# side keep their lines apart.
run_target() {
    local target=$1 binary artifacts suffix="" corpus args log start runs
    binary=build/fuzz/bin/fuzz_$target
    artifacts=build/fuzz/artifacts/$target
    mkdir -p "$artifacts"
    # New inputs go into the first folder: a scratch one for the test
    # command, the growing campaign corpus otherwise; the committed seeds
    # are only read.
    if [ "$mode" = ci ]; then
        suffix=-ci
        corpus=build/fuzz/corpus-ci/$target
        rm -rf "$corpus"
    else
        corpus=build/fuzz/corpus/$target
    fi
    mkdir -p "$corpus"
    args=(-artifact_prefix="$artifacts/" -print_final_stats=1)
    case $mode in
    minutes) args+=(-max_total_time=$((amount * 60))) ;;
    runs) args+=(-runs="$amount") ;;
    ci) args+=(-runs="${ci_runs[$target]}") ;;
    esac
    [ -z "$seed" ] || args+=(-seed="$seed")
    log=build/fuzz/artifacts/$target$suffix.log
    echo "== fuzz $target"
    start=$SECONDS
    if ! "$binary" "${args[@]}" "$corpus" fuzz/corpus/"$target" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz $target: failed; the input is in $artifacts/" >&2
        return 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    printf '%s\t%s\n' "${runs:-0}" "$((SECONDS - start))" >"build/fuzz/artifacts/$target$suffix.summary"
}

for target in "${targets[@]}"; do
    [ -x "build/fuzz/bin/fuzz_$target" ] || { echo "no such fuzz target: $target" >&2; exit 2; }
done
# The test command's short runs have a fixed count and seed each, so two of
# them side by side, one a core, do exactly what they would do one after the
# other, in half the time; a campaign runs one target at a time.
side_by_side=1
[ "$mode" != ci ] || side_by_side=2
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$side_by_side" ]; then
        wait -n || { wait; exit 1; }
        running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || { wait; exit 1; }
    running=$((running - 1))
done

suffix=""
[ "$mode" != ci ] || suffix=-ci
total=0
for target in "${targets[@]}"; do
    IFS=$'\t' read -r runs seconds <"build/fuzz/artifacts/$target$suffix.summary"
    total=$((total + runs))
    printf '%-14s %12d executions in %5d s\n' "$target" "$runs" "$seconds"
done
printf '%-14s %12d executions\n' total "$total"
