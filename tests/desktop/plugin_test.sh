#!/usr/bin/env bash
# The developer's plugin test scene in the desktop window, with real X input: opened by
# --scene plugin-test, its language, free-space, clipboard, alert and notification buttons
# clicked, each answer read from the scene's "[PluginTest] <op> -> <panel>" log line, and
# screenshots saved ($BUILD_DIR/screenshots/plugin-test/plugin-test.png, alert.png).
#   tests/desktop/plugin_test.sh          (BUILD_DIR=build/native-release by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/desktop/lib.sh
trap stop_all EXIT
SHOTS="$SHOTS/plugin-test"
[ -x "$BUILD_DIR/app/tidyshelf" ] || fail "$BUILD_DIR/app/tidyshelf is not built"

answers() { grep -cF "[PluginTest] $1 -> " "$GAME_LOG" || true; }
answer_of() { grep -F "[PluginTest] $1 -> " "$GAME_LOG" | tail -1 | sed 's/^.* -> //'; }

# wait_answer OP COUNT : until OP has answered more than COUNT times.
wait_answer() {
  for _ in $(seq 100); do [ "$(answers "$1")" -gt "$2" ] && return 0; sleep 0.1; done
  fail "no answer for $1"
}

# scroll_up : drags the list up on the strip beside its rows (a finger between controls).
scroll_up() {
  local lx ly x
  read -r lx ly < <(probe_target 'Canvas/List') || fail "no list on screen"
  x=$((lx * 2 - 14))  # the list spans the window; the strip is its last 28 of 1080 units
  xdotool mousemove --window "$WIN" "$x" $((ly + 100)) mousedown 1
  sleep 0.1
  xdotool mousemove --window "$WIN" "$x" $((ly - 60))
  sleep 0.1
  xdotool mousemove --window "$WIN" "$x" $((ly - 140))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.2
}

# op_button GROUP OP : jumps to the group and scrolls to the operation; prints its button's "x y".
op_button() {
  local group=$1 op=$2 x y
  read -r x y < <(probe_target "Header/Jump-$group") || fail "no jump to $group"
  click_at "$x" "$y"
  sleep 0.2
  for _ in $(seq 15); do
    probe_target "List/$op/Button" >/dev/null && break
    scroll_up
  done
  probe_target "List/$op/Button" || fail "the $op button never showed"
}

# press GROUP OP REGEX : clicks the operation's button and checks the answer against the
# extended regular expression.
press() {
  local op=$2 want=$3 x y before got
  read -r x y < <(op_button "$1" "$op") || fail "no $op button"
  before=$(answers "$op")
  click_at "$x" "$y"
  wait_answer "$op" "$before"
  got=$(answer_of "$op")
  echo "$op -> $got"
  echo "$got" | grep -qE "$want" || fail "$op answered: $got"
}

start_display
start_game --scene plugin-test
wait_answer Initialize 0
answer_of Initialize | grep -q '^callback: (True)|record: action: INITIALIZE, hasError: False' ||
  fail "Initialize answered: $(answer_of Initialize)"

press Device-facts GetLanguage '^callback: \(True, "[a-z]{2,3}"\)\|record: action: GET_LANGUAGE, hasError: False'
press Device-facts GetFreeSpaceMb '^callback: \(True, [0-9]+\)\|record: action: GET_FREE_SPACE_MB, hasError: False'
press Clipboard SetTextToSystemClipboard '^callback: \(True\)\|took'

# The alert is the game's own dialog over the scene. A click on the operation's button
# under it reaches nothing (a second request would be answered at once, refused); each
# dialog button gives its own answer. Probes stand in for frames: each takes one.
settle() { probe_dump >/dev/null; probe_dump >/dev/null; probe_dump >/dev/null; }
for choice in Okay:True Cancel:False; do
  read -r ox oy < <(op_button Alerts ShowAlert) || fail "no ShowAlert button"
  before=$(answers ShowAlert)
  click_at "$ox" "$oy"
  for _ in $(seq 50); do probe_target "AlertDialog/Panel/${choice%%:*}" >/dev/null && break; sleep 0.1; done
  read -r x y < <(probe_target "AlertDialog/Panel/${choice%%:*}") || fail "no alert dialog on screen"
  text_shown 'AlertDialog/Panel/Title' || fail "the alert shows no title"
  [ "${choice%%:*}" = Okay ] && capture alert
  click_at "$ox" "$oy"
  settle
  [ "$(answers ShowAlert)" -eq "$before" ] || fail "a click under the dialog answered: $(answer_of ShowAlert)"
  click_at "$x" "$y"
  wait_answer ShowAlert "$before"
  echo "ShowAlert ${choice%%:*} -> $(answer_of ShowAlert)"
  answer_of ShowAlert | grep -qE "^callback: \(True, ${choice#*:}\)\|record: action: SHOW_ALERT, hasError: False" ||
    fail "ShowAlert answered: $(answer_of ShowAlert)"
  probe_target 'AlertDialog/' >/dev/null && fail "the dialog stayed after the press"
done
press Notifications AddLocalNotification '^callback: \(True\)'
press Notifications GetPushId '^not supported: HvnNativeNotSupportException: iOS Support Only'
sleep 0.3
capture plugin-test
echo "screenshots in $SHOTS"
