#!/usr/bin/env bash
# Builds and runs every test: native under AddressSanitizer + UndefinedBehaviorSanitizer,
# then the web build.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
export ALSOFT_DRIVERS=null

cmake --preset native-debug >/dev/null
cmake --build --preset native-debug -j"$JOBS"
ctest --test-dir build/native-debug --output-on-failure -j"$JOBS"

if [ -x scripts/test_extra.sh ]; then scripts/test_extra.sh; fi

echo "== web build"
NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build --preset web -j"$JOBS"
bash scripts/web_dist.sh
cp build/web/app/tidyshelf-web-smoke.js build/web/dist/js/tidyshelf-web-smoke.cjs
cp build/web/app/tidyshelf-web-smoke.wasm build/web/dist/js/
cp web/js/node_glue_loader.mjs build/web/dist/js/
node --no-experimental-fetch --import ./build/web/dist/js/node_glue_loader.mjs build/web/dist/js/tidyshelf-web-smoke.cjs
