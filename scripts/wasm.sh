#!/usr/bin/env bash
# Builds the core as WebAssembly (the wasm preset: build/wasm/bin/
# tesmarin-core.js, one file with the WebAssembly inside) and prints its size
# raw and with gzip -9. With --test it then runs the binding's Node.js test
# against the native tool of the dev build (which must be built already).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh emscripten nodejs
export NODE_PATH=/usr/share/nodejs
start=$(date +%s)
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j2
echo "wasm build: $(( $(date +%s) - start )) s"
core=build/wasm/bin/tesmarin-core.js
echo "$core: $(stat -c %s "$core") bytes, $(gzip -9 -c "$core" | wc -c) with gzip -9"
if [ "${1:-}" = "--test" ]; then
    node web/core/test/core.test.mjs "$core" build/dev/bin/tesmarin
fi
