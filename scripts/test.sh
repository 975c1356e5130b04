#!/usr/bin/env bash
# Builds everything and runs the whole suite twice: a normal build, then one
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
if command -v clang-format >/dev/null; then
    git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror
fi
cmake --preset dev >/dev/null
cmake --build --preset dev
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset dev
ctest --preset asan
