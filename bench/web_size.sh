#!/usr/bin/env bash
# The web bundle's size, raw and gzip -9, file by file: what a first visit downloads to
# reach the title face (the wasm, its JS, its data package, the page and its own JS).
#   bench/web_size.sh [DIST]      (default build/web/dist; run scripts/web_dist.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
DIST=${1:-build/web/dist}
[ -f "$DIST/app.wasm" ] || { echo "no web build in $DIST (scripts/web_dist.sh)" >&2; exit 1; }

row() { printf '%-34s %10s %10s\n' "$1" "$2" "$3"; }
total_raw=0; total_gz=0
measure() {  # label files...
  local label=$1; shift
  local raw=0 gz=0 f
  for f in "$@"; do
    raw=$((raw + $(stat -c %s "$f")))
    gz=$((gz + $(gzip -9c "$f" | wc -c)))
  done
  row "$label" "$raw" "$gz"
  total_raw=$((total_raw + raw)); total_gz=$((total_gz + gz))
}

row "part" "raw bytes" "gzip bytes"
measure "app.wasm (engine + game)" "$DIST"/*.wasm
measure "app.js (emscripten glue)" "$DIST/app.js"
measure "app.data (content, font)" "$DIST"/*.data
# The page's own files: index.html, its one bundled module (with the crypto libraries'
# parts it uses), the service worker and the manifests.
measure "page and its JS" "$DIST/index.html" "$DIST"/js/*.js "$DIST/sw.js" \
  "$DIST/manifest.webmanifest" "$DIST/build-manifest.json"
measure "icons" "$DIST"/icons/*.png
row "total" "$total_raw" "$total_gz"
printf 'total_gzip_kb %.1f (target 500)\n' "$(echo "$total_gz / 1000" | bc -l)"
