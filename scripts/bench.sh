#!/usr/bin/env bash
# Builds in release mode and runs the Google Benchmark programs (medians of 5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tesmarin_bench
build/release/bin/tesmarin_bench --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
