#!/usr/bin/env bash
# Checks and tests everything, stage by stage, and prints how long each stage
# took: the format check, the normal build (dev preset), clang-tidy over the
# programs' and the tool's sources (not tests, not benchmarks), the normal
# build's tests, then the build under AddressSanitizer and
# UndefinedBehaviorSanitizer (ci preset) and its tests, then the core with
# clang and the fuzz targets (fuzz preset) and their short, fixed-seed runs,
# and last the page: the core as WebAssembly and web/dist built, the binding's
# and the dialogs' Node.js tests, and the page's tests in Debian's Chromium,
# all against the dev build's tool.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
# The folders of the product code, where clang-tidy looks.
product='model|support|chart|session|machines|exercise|widgets|editor|chartview|varnel|moskar|cli|assets'

timings=()
current=""
started=$SECONDS
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
report() {
    local status=$?
    [ -n "$current" ] && timings+=("$(printf '%-12s failed' "$current")")
    echo
    printf '%s\n' "${timings[@]}"
    printf '%-12s %s\n' total "$(minutes $((SECONDS - started)))"
    return $status
}
trap report EXIT
# stage NAME COMMAND...: runs the command as one timed stage.
stage() {
    current=$1
    shift
    echo "== $current"
    local start=$SECONDS
    "$@"
    timings+=("$(printf '%-12s %s' "$current" "$(minutes $((SECONDS - start)))")")
    current=""
}

format_check() {
    git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror
}
build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --parallel "$jobs"
}
# clang-tidy reads the dev build's compile commands, which are GCC's: clang
# does not know some of GCC's warning options, and need not hear of them.
tidy() {
    local log
    log=$(mktemp)
    if ! run-clang-tidy -j "$jobs" -p build/dev -quiet -extra-arg=-Wno-unknown-warning-option \
            "^$PWD/($product)/" >"$log" 2>&1; then
        grep -v -e '^clang-tidy' -e 'warnings\? generated' -e '^Suppressed ' \
            -e '^Use -header-filter' "$log" || true
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
run_tests() {
    ctest --preset "$1" --parallel "$jobs"
}
web_tests() {
    web/test/prepare.sh
    node web/core/test/core.test.mjs build/wasm/bin/tesmarin-core.js build/dev/bin/tesmarin
    node --test web/src/dialogs/test/
    (cd web/test && npm test)
}

stage format format_check
stage "dev build" build dev
stage clang-tidy tidy
stage "dev tests" run_tests dev
stage "ci build" build ci
stage "ci tests" run_tests ci
stage "fuzz build" build fuzz
stage "fuzz runs" scripts/fuzz.sh --ci
stage web web_tests
