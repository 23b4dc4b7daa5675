#!/usr/bin/env bash
# The web bundle's size, file by file: what a first visit downloads to reach the title face
# (the wasm, its JS, its data package, the page and its own JS, the icons), raw, gzip -9,
# and as served (the build's zopfli FILE.gz where it has one, PNGs as they are), then what
# follows the title face (every sound and the hands a player buys).
#   bench/web_size.sh [DIST]      (default: both profiles, build/web/dist and, when built,
#                                 build/web-ship/dist; run scripts/web_dist.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  for dist in build/web/dist build/web-ship/dist; do
    [ -f "$dist/app.wasm" ] || continue
    echo "== $dist ($([ "$dist" = build/web/dist ] && echo dev || echo release) profile)"
    bash "$0" "$dist"
  done
  exit 0
fi
DIST=$1
[ -f "$DIST/app.wasm" ] || { echo "no web build in $DIST (scripts/web_dist.sh)" >&2; exit 1; }

row() { printf '%-34s %10s %10s %10s\n' "$1" "$2" "$3" "$4"; }
total_raw=0; total_gz=0; total_served=0
measure() {  # label files...
  local label=$1; shift
  local raw=0 gz=0 served=0 f
  for f in "$@"; do
    raw=$((raw + $(stat -c %s "$f")))
    gz=$((gz + $(gzip -9c "$f" | wc -c)))
    if [ -f "$f.gz" ]; then served=$((served + $(stat -c %s "$f.gz")))
    else served=$((served + $(stat -c %s "$f"))); fi
  done
  row "$label" "$raw" "$gz" "$served"
  total_raw=$((total_raw + raw)); total_gz=$((total_gz + gz)); total_served=$((total_served + served))
}
kb() { echo "$1 / 1000" | bc -l | xargs printf '%.1f'; }

row "part" "raw bytes" "gzip -9" "as served"
measure "app.wasm (engine + game)" "$DIST"/*.wasm
measure "app.js (emscripten glue)" "$DIST/app.js"
measure "app.data (content, font)" "$DIST"/*.data
# The page's own files: index.html, its one bundled module (with the crypto libraries'
# parts it uses), the service worker and the manifests.
measure "page and its JS" "$DIST/index.html" "$DIST"/js/*.js "$DIST/sw.js" \
  "$DIST/manifest.webmanifest" "$DIST/build-manifest.json"
measure "icons" "$DIST"/icons/*.png
row "total (first visit)" "$total_raw" "$total_gz" "$total_served"
printf 'total_gzip_kb %s as served %s (target 500; 2400 / 5 = 480)\n' "$(kb "$total_gz")" "$(kb "$total_served")"
if [ -d "$DIST/content" ]; then
  total_raw=0; total_gz=0; total_served=0
  mapfile -t late < <(find "$DIST/content" -type f ! -name '*.gz' | sort)
  measure "after the title face (sounds, bought hands)" "${late[@]}"
fi
