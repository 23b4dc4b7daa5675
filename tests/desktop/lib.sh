# Helpers for driving the desktop game under a virtual X display with real X input.
# Source it, then: start_display; start_game ARGS...; probe_target REGEX; capture NAME; stop_all.
# Scripts count frames and poll for files, never trust wall-clock pacing (the virtual
# display does not honour the swap interval).

: "${BUILD_DIR:=build/native-release}"
: "${SHOTS:=$BUILD_DIR/screenshots}"
GAME_LOG=""
XVFB_PID=""
GAME_PID=""
WIN=""
CAPTURES=0

fail() { echo "FAIL: $*" >&2; [ -n "$GAME_LOG" ] && tail -20 "$GAME_LOG" >&2; stop_all; exit 1; }

# A display of our own (XVFB_SCREEN sets its size): Xvfb picks a free number itself, so tests that run at once on one
# machine never share a display (or each other's windows).
start_display() {
  local dfile n
  dfile=$(mktemp /tmp/tidyshelf-display.XXXXXX)
  Xvfb -displayfd 9 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 9>"$dfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.05; done
  n=$(tr -dc '0-9' <"$dfile")
  rm -f "$dfile"
  [ -n "$n" ] || fail "no virtual display could be started"
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "the virtual display :$n does not answer"
}

# start_game ARGS... : the game in a 540 x 960 window, its stdout in $GAME_LOG.
start_game() {
  mkdir -p "$SHOTS"
  rm -f "$SHOTS"/capture-*.png
  GAME_LOG="$SHOTS/game.log"
  export ALSOFT_DRIVERS=null
  TIDYSHELF_DATA_DIR="$(mktemp -d /tmp/tidyshelf-desktop-test.XXXXXX)"
  export TIDYSHELF_DATA_DIR
  "$BUILD_DIR/app/tidyshelf" --size 540x960 --capture-dir "$SHOTS" --probe "$@" >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  for _ in $(seq 100); do
    WIN=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^tidyshelf$' 2>/dev/null | head -1 || true)
    [ -n "$WIN" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited at start"
    sleep 0.1
  done
  [ -n "$WIN" ] || fail "no game window appeared"
  xdotool windowmove "$WIN" 0 0 windowfocus "$WIN" 2>/dev/null || true
  sleep 0.3
}

# probe_dump : prints the game's list of what is on screen now (see app/desktop_probe.h).
probe_dump() {
  local before n
  before=$(grep -c '^probe end' "$GAME_LOG" || true)
  xdotool key --window "$WIN" F11
  n=$((before + 1))
  for _ in $(seq 50); do grep -q "^probe end $n\$" "$GAME_LOG" && break; sleep 0.1; done
  sed -n "/^probe $n\$/,/^probe end $n\$/p" "$GAME_LOG"
}

# probe_target REGEX : prints "x y" (window units) of the first control or box whose
# object path matches.
probe_target() {
  local line
  line=$(probe_dump | grep -E "^(ui|box) [^ ]*$1[^ ]* " | head -1 || true)
  [ -n "$line" ] || return 1
  echo "$line" | awk '{print $(NF-1), $NF}'
}

# text_shown REGEX : whether a visible text's object path matches.
text_shown() { probe_dump | grep -qE "^text [^ ]*$1[^ ]* "; }

# wait_shown REGEX SECONDS : waits until a visible text's path matches.
wait_shown() {
  local i
  for i in $(seq $(($2 * 4))); do text_shown "$1" && return 0; sleep 0.25; done
  return 1
}

# wait_control REGEX SECONDS : waits until a shown control's path matches (icon buttons
# have no text to wait for).
wait_control() {
  local i
  for i in $(seq $(($2 * 4))); do probe_target "$1" >/dev/null && return 0; sleep 0.25; done
  return 1
}

# wait_gone REGEX SECONDS : waits until no visible text's path matches.
wait_gone() {
  local i
  for i in $(seq $(($2 * 4))); do text_shown "$1" || return 0; sleep 0.25; done
  return 1
}

# capture NAME : saves the window's picture as $SHOTS/NAME.png.
capture() {
  CAPTURES=$((CAPTURES + 1))
  local file
  file=$(printf "%s/capture-%03d.png" "$SHOTS" "$CAPTURES")
  xdotool key --window "$WIN" F12
  for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || fail "no capture for $1"
  mv "$file" "$SHOTS/$1.png"
  echo "screenshot $SHOTS/$1.png"
}

click_at() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; }

# drag_begin X Y DX : presses at X Y and moves DX to the side in steps, still held.
drag_begin() {
  local x=$1 y=$2 dx=$3 i
  xdotool mousemove --window "$WIN" "$x" "$y" mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WIN" $((x + dx * i / 6)) "$y"
    sleep 0.05
  done
  sleep 0.2
}
# drag_more X0 Y DX : moves the held pointer from X0 by DX in steps.
drag_more() {
  local x=$1 y=$2 dx=$3 i
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WIN" $((x + dx * i / 6)) "$y"
    sleep 0.05
  done
  sleep 0.2
}
drag_end() { xdotool mouseup 1; sleep 0.3; }

stop_all() {
  if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  case "${TIDYSHELF_DATA_DIR:-}" in /tmp/tidyshelf-desktop-test.*) rm -rf "$TIDYSHELF_DATA_DIR";; esac
  GAME_PID=""
  XVFB_PID=""
  return 0
}
