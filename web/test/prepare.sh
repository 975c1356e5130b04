#!/usr/bin/env bash
# Readies what the page's tests, measuring and screenshots need: Debian's
# Chromium and poppler-utils, Node.js and npm, web/dist built (unless
# --no-build), and this folder's npm packages, without any browser download
# of their own.
set -euo pipefail
cd "$(dirname "$0")/../.."
# poppler-utils: pdftotext reads the prints back (look.test.mjs).
scripts/deps.sh chromium poppler-utils nodejs npm
[ "${1:-}" = "--no-build" ] || scripts/web.sh --build-only
cd web/test
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
