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
if [ -f build/web/app/tidyshelf-web-smoke.js ]; then
  node --no-experimental-fetch build/web/app/tidyshelf-web-smoke.js
fi
