#!/usr/bin/env bash
# Takes the README's screenshots of the page in Debian's Chromium into docs/
# (web-varnel.png, web-moskar.png, web-why.png, web-tablet.png,
# web-phone.png, web-dark.png). Builds web/dist first unless --no-build is
# given.
set -euo pipefail
cd "$(dirname "$0")/.."
web/test/prepare.sh "$@"
node web/test/shots.mjs docs
