#!/usr/bin/env bash
# Builds the long-session test in release mode and reports the resident
# memory of each program's window after a warm-up of 1,000 operations and
# after 10,000 more, with the growth between them; it fails above 10 %, as a
# history that kept something per step would make it. Extra arguments go to
# cmake's build (for example -j2).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target long_session_tests "$@"
output=$(TESMARIN_LONG_OPS=11000 QT_QPA_PLATFORM=offscreen \
    build/release/bin/long_session_tests WindowShowsTheSessionThroughout 2>&1) || {
    echo "$output"
    exit 1
}
# kB PROGRAM OPS: the figure the test printed for that program after OPS operations.
kb() {
    sed -n "s/.*($1) resident memory after $2 operations: \([0-9]*\) kB.*/\1/p" <<<"$output"
}
status=0
for program in Varnel Moskar; do
    warm=$(kb $program 1000)
    last=$(kb $program 11000)
    growth=$(((last - warm) * 1000 / warm)) # in tenths of a per cent
    sign=+
    [ $growth -ge 0 ] || sign=-
    size=${growth#-}
    printf '%s: %d kB after 1,000 operations, %d kB after 10,000 more (%s%d.%d %%)\n' \
        $program "$warm" "$last" $sign $((size / 10)) $((size % 10))
    [ $growth -le 100 ] || status=1
done
exit $status
