#!/usr/bin/env bash
# Desktop benchmarks under a virtual display with Mesa's software renderer, 540 x 960:
# start to first frame (and to the title face's), and the steady frame time (swap interval off).
#   bench/render_desktop.sh [RUNS] [SCENE]     (BUILD_DIR=build/native-release)
# Prints the median over the runs. Start is measured from the program's main().
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/desktop/lib.sh
trap stop_all EXIT
runs=${1:-5}
scene=${2:-0_Bridge}
[ -x "$BUILD_DIR/app/tidyshelf" ] || fail "$BUILD_DIR/app/tidyshelf is not built"
start_display
export ALSOFT_DRIVERS=null
starts=() medians=() p95s=() games=()
for _ in $(seq "$runs"); do
  TIDYSHELF_DATA_DIR="$(mktemp -d /tmp/tidyshelf-desktop-test.XXXXXX)"
  export TIDYSHELF_DATA_DIR
  out=$("$BUILD_DIR/app/tidyshelf" --size 540x960 --scene "$scene" --frames 600 --no-vsync --timing --draw-every-frame 2>/dev/null)
  rm -rf "$TIDYSHELF_DATA_DIR"
  starts+=("$(echo "$out" | awk '/^start_to_first_frame_ms/ {print $2}')")
  games+=("$(echo "$out" | awk '/^scene_first_drawn_ms 3_Game/ {print $3}')")
  medians+=("$(echo "$out" | awk '/^frames/ {print $6}')")
  p95s+=("$(echo "$out" | awk '/^frames/ {print $8}')")
done
median() { printf "%s\n" "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "scene $scene, $runs runs, 540 x 960, $(glxinfo -B 2>/dev/null | awk -F': ' '/OpenGL renderer/ {print $2}' | head -1)"
echo "start to first frame: median $(median "${starts[@]}") ms"
[ -n "${games[0]}" ] && echo "start to the game scene's first frame (the title face): median $(median "${games[@]}") ms"
echo "steady frame time: median $(median "${medians[@]}") ms, p95 $(median "${p95s[@]}") ms (600 frames)"
