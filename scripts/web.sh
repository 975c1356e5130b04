#!/usr/bin/env bash
# Builds the page into web/dist (the core as WebAssembly, the pipeline
# pictures, the page's script and style) and, without --build-only, serves
# it on localhost for a look:
#   scripts/web.sh [--build-only] [--port N]
# web/dist works from any static server and opened straight from the disk.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8000
while [ $# -gt 0 ]; do
    case "$1" in
    --build-only) serve=0 ;;
    --port)
        [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
        port=$2
        shift
        ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
    esac
    shift
done
case "$port" in
'' | *[!0-9]*) echo "web.sh: --port needs a number" >&2; exit 2 ;;
esac

scripts/deps.sh emscripten nodejs npm
scripts/wasm.sh
# The pictures the picture maker draws, SVG beside the BMPs, the programs'
# icons and the user's guide as web pages, in the dev build.
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 --target tesmarin_pictures tesmarin_guide
(cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node web/build.mjs --core build/wasm/bin/tesmarin-core.js --pictures build/dev/bin \
    --icons build/dev/assets/icons/hicolor --guide build/dev/share/doc/tesmarin
compressed=0
for file in web/dist/*; do compressed=$((compressed + $(gzip -9 -c "$file" | wc -c))); done
echo "web/dist: $(cat web/dist/* | wc -c) bytes, $compressed with each file compressed by gzip -9"

if [ "$serve" = 1 ]; then
    echo "Serving the page at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory web/dist
fi
