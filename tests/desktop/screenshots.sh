#!/usr/bin/env bash
# Plays the desktop game under a virtual display with real X input and saves screenshots:
# the title face, a drag in progress, a completed group and the success popup, at 540 x 960.
#   tests/desktop/screenshots.sh [--demo]      (BUILD_DIR=build/native-release by default)
# Needs a built `tidyshelf` (preset native-release). Prints the screenshot paths
# ($BUILD_DIR/screenshots/game or .../demo).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/desktop/lib.sh
trap stop_all EXIT

scenario=game
[ "${1:-}" = "--demo" ] && scenario=demo
SHOTS="$SHOTS/$scenario"
[ -x "$BUILD_DIR/app/tidyshelf" ] || fail "$BUILD_DIR/app/tidyshelf is not built"

start_display

if [ "$scenario" = demo ]; then
  start_game --scene demo
  sleep 0.5
  capture title
  read -r bx by < <(probe_target 'Book6') || fail "no book on screen"
  drag_begin "$bx" "$by" 120
  capture drag
  drag_end
  read -r px py < <(probe_target 'Panel/Button') || fail "no button on screen"
  click_at "$px" "$py"
  sleep 0.6
  capture success
else
  source tests/desktop/play_game.sh
fi
# Each step must show on screen: three different pictures.
sums=$(md5sum "$SHOTS/title.png" "$SHOTS/drag.png" "$SHOTS/success.png" | awk '{print $1}' | sort -u | wc -l)
[ "$sums" -eq 3 ] || fail "the drag or the popup did not change the picture"
echo "screenshots in $SHOTS"
