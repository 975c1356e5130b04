#!/usr/bin/env bash
# Builds the programs and starts one: Varnel by default, or "moskar".
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-varnel}
case "$program" in
    varnel|moskar) ;;
    *) echo "usage: scripts/run.sh [varnel|moskar]" >&2; exit 2 ;;
esac
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
exec "build/dev/bin/$program"
