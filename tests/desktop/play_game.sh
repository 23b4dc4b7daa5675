# The game's scenario for screenshots.sh (sourced): the title face, START into play, a
# first drag (captured while held), then drags that put every row in order until the
# success popup shows; the first drop that completes a group is captured as it flashes.
# Books are the ray-test boxes named by their id (position in group + 100 x group), so
# ordering a row by id completes every group in it.

# Prints "id x y" for every book on screen.
books_on_screen() {
  probe_dump | awk '$1 == "box" { k = split($2, p, "/"); print p[k], $3, $4 }'
}

# Prints "x y target_x" for one drag that brings a row nearer to id order, or nothing
# when every row is in order. Rows are books at the same height.
next_drag() {
  books_on_screen | sort -k3,3n -k2,2n | awk '
    { row = $3; if (row != last) { r++; last = row }; n[r]++; id[r, n[r]] = $1; x[r, n[r]] = $2; y[r] = $3 }
    END {
      for (k = 1; k <= r; k++) {
        # Slot i should hold the i-th smallest id of the row.
        for (i = 1; i <= n[k]; i++) s[i] = id[k, i]
        for (i = 1; i <= n[k]; i++) for (j = i + 1; j <= n[k]; j++) if (s[j] + 0 < s[i] + 0) { t = s[i]; s[i] = s[j]; s[j] = t }
        for (i = 1; i <= n[k]; i++) if (id[k, i] != s[i]) {
          for (j = i + 1; j <= n[k]; j++) if (id[k, j] == s[i]) break
          # Press the wanted book and carry it just past the left edge of slot i.
          w = (n[k] > 1) ? (x[k, 2] - x[k, 1]) : 40
          printf "%d %d %d\n", x[k, j], y[k], x[k, i] - w * 0.45
          exit
        }
      }
    }'
}

popup_success_shown() { probe_target 'PopupSuccess' >/dev/null; }

# The game logs one line for every complete group each time it judges the board.
groups_judged() { grep -c '단의 그룹이 다 맞춰짐' "$GAME_LOG" || true; }

# drop : releases the held book. The first drop after which more groups are complete than
# after the judging before it is captured at once, while the new group flashes and sparkles.
GROUP_SHOT=0
LAST_GROUPS=-1
drop() {
  local before now=0 complete=0
  before=$(groups_judged)
  [ "$LAST_GROUPS" -ge 0 ] || LAST_GROUPS=$before  # the deal's own judging
  xdotool mouseup 1
  for _ in $(seq 15); do
    now=$(groups_judged)
    complete=$((now - before))
    if [ "$GROUP_SHOT" -eq 0 ] && [ "$complete" -gt "$LAST_GROUPS" ]; then
      capture group
      GROUP_SHOT=1
      complete=$(($(groups_judged) - before))
      break
    fi
    sleep 0.02
  done
  LAST_GROUPS=$complete
  sleep 0.3
}

# The test worlds' seed: a first board that needs drags, the same every run.
start_game --seed 20261223
sleep 1.5
capture title
read -r sx sy < <(probe_target 'InGameUI/GameStart') || fail "no START control on the title face"
click_at "$sx" "$sy"
# START goes with the click; then the stage banner, "Ready" (the count-down) and "Start!"
# (the banner again) before play, which shows the pause button. The count-down is up for
# a second only, too short to be sure of catching between two probes of a busy machine.
wait_gone 'InGameUI/GameStart' 15 || fail "START did not take the click"
wait_control 'PauseBtn' 20 || fail "no play after START's count-down"
# The banner goes once before "Ready" and once after "Start!": play begins after the
# count-down, not in the gap before it.
wait_shown 'TimeCountDown' 15 || fail "no count-down after START"
wait_gone 'TimeCountDown' 15 || fail "the count-down did not end"
wait_gone 'GameInfoPanel' 15 || fail "the start banner did not go"
sleep 0.3

read -r bx by tx < <(next_drag) || fail "the board is already in order"
# Halfway the row is making room: that is the picture of a drag in progress. The press
# must have lifted a book (the game logs the pressed book's id, a bare number).
presses=$(grep -cE '^\[[A-Za-z]+\] [0-9]+$' "$GAME_LOG" || true)
half=$(((tx - bx) / 2))
drag_begin "$bx" "$by" "$half"
[ "$(grep -cE '^\[[A-Za-z]+\] [0-9]+$' "$GAME_LOG" || true)" -gt "$presses" ] || fail "the drag's press lifted no book"
capture drag
drag_more $((bx + half)) "$by" $((tx - bx - half))
drop

for _ in $(seq 12); do
  sleep 0.6
  popup_success_shown && break
  move=$(next_drag)
  [ -n "$move" ] || break
  read -r bx by tx <<<"$move"
  drag_begin "$bx" "$by" $((tx - bx))
  drop
done
for _ in $(seq 40); do popup_success_shown && break; sleep 0.25; done
popup_success_shown || fail "the success popup did not open"
[ "$GROUP_SHOT" -eq 1 ] || fail "no drop was seen completing a group"
sleep 1.5   # the stars appear one by one
capture success

# The title face and the play face over a one-, two- and three-row board: stages 1, 11, 17
# and 50 as a returning player meets them (a fresh data folder each, so each starts at its
# own stage).
for stage in 1 11 17 50; do
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  rm -rf "$TIDYSHELF_DATA_DIR"
  start_game --seed 20261223 --stage "$stage"
  CAPTURES=0  # a new game numbers its captures from 1
  wait_shown 'InGameUI/GameStart' 20 || fail "no title face on stage $stage"
  capture "title-stage-$stage"  # the stage's shelf between the logo and the controls
  read -r sx sy < <(probe_target 'InGameUI/GameStart') || fail "no START control on stage $stage"
  click_at "$sx" "$sy"
  wait_control 'PauseBtn' 20 || fail "no play on stage $stage"
  # The stage banner, "Ready", then "Start!" (the banner again) before play.
  wait_shown 'TimeCountDown' 15 || fail "no count-down on stage $stage"
  wait_gone 'TimeCountDown' 15 || fail "the count-down did not end on stage $stage"
  wait_gone 'GameInfoPanel' 15 || fail "the start banner did not go on stage $stage"
  sleep 0.3
  capture "stage-$stage"
done

# The shop from the title face: its list inside the card, the coin control below it.
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
rm -rf "$TIDYSHELF_DATA_DIR"
start_game --seed 20261223
CAPTURES=0
wait_shown 'InGameUI/GameStart' 20 || fail "no title face for the shop"
read -r hx hy < <(probe_target 'ShopBtn') || fail "no SHOP control on the title face"
click_at "$hx" "$hy"
wait_shown 'PopupItemShop' 15 || fail "the shop did not open"
sleep 0.8
capture shop
