#!/usr/bin/env bash
# Measures the page in Debian's Chromium and prints the figures the README
# quotes: web/dist's size with gzip -9, navigation to the ready mark on a
# local server, and a step from the key press to the next animation frame.
# Builds web/dist first unless --no-build is given.
set -euo pipefail
cd "$(dirname "$0")/.."
web/test/prepare.sh "$@"
node web/test/bench.mjs
