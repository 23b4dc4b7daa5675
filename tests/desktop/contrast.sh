#!/usr/bin/env bash
# Every book number against its book, read off the desktop game's pictures on a one-, a
# two- and a three-row stage (1, 11, 17) at 1080 x 1920 (a 360 x 640 phone at 3x), in
# every state a player meets (tidyshelf-contrast). The pictures stay in $BUILD_DIR/screenshots/contrast.
set -euo pipefail
cd "$(dirname "$0")/../.."
: "${BUILD_DIR:=build/native-release}"
XVFB_SCREEN=1200x2000x24
source tests/desktop/lib.sh
trap stop_all EXIT
out="$BUILD_DIR/screenshots/contrast"
rm -rf "$out" && mkdir -p "$out"
start_display
pids=()
for stage in 1 11 17; do
  "$BUILD_DIR/app/tidyshelf-contrast" --stage "$stage" --out "$out" >"$out/stage-$stage.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do wait "${pids[$i]}" || status=1; done
grep -vh '^\[' "$out"/stage-*.log
exit $status
