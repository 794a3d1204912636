#!/usr/bin/env bash
# Every window of the game at the main window's size, on a 1920x1080 desktop
# under a window manager: at the first start's 200% each window opened (both
# viewers' frame, the progress window, help, today's puzzle, the name and
# version dialogs, a question box) is larger than the same window at 100%.
# With MOZARAN_SHOTS set to a folder, a screenshot of each is left there.
set -euo pipefail
wm=openbox
screen=1920x1080x24
start=no
source "$(dirname "$0")/lib/session.sh"
copy_catalogue ZUZ88_01.DAT

declare -A sizes edges
# Measures window $2 (an id) as $1 at the present size, then closes it with key $3.
measure() { # name id close-key
  local id=$2 last="" now
  # Waits until the window manager has settled the window's size.
  for _ in $(seq 30); do
    client_size "$id"
    now="${W}x$H"
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.1
  done
  sizes[$1,$percent]=$now
  frame_of "$id"
  screen_size
  # Whether the frame reaches the screen's right and bottom edges: a resizable window stops there.
  edges[$1,$percent]="$((fx + fw >= sw - 2)) $((fy + fh >= sh - 2))"
  if [ -n "${MOZARAN_SHOTS:-}" ]; then
    mkdir -p "$MOZARAN_SHOTS"
    import -window root "$MOZARAN_SHOTS/${1}_$percent.png"
  fi
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  xdotool key --clearmodifiers "$3"
  wait_gone "$id" || fail "$1 at $percent% stayed open after $3"
}
main_key() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
}

open_each_window() {
  click_at 40 296 # the all-answers viewer
  measure all-answers "$(window_named "全解答閲覧 KAZMO_01")" Escape
  main_key ctrl+p
  measure progress "$(window_named "達成状況")" Escape
  main_key F1
  measure help "$(window_named "モザラン ヘルプ")" Escape
  main_key ctrl+t
  measure puzzle "$(window_named "今日のパズル")" Escape
  click_at 454 350 # BtnUty
  measure name "$(window_named "ユーザー名変更")" Escape
  click_at 358 350 # BtnAbort
  measure version "$(window_named "バージョン情報")" Escape
  click_at 614 350 # BtnQuit asks first; Escape is No
  local box
  box=$(question_box)
  [ -n "$box" ] || fail "no question box at $percent%"
  measure question "$box" Escape
}

start_program || fail "no window named $title"
client_size "$wid"
[ "$W" = 1264 ] || fail "a first start at 1920x1080 opened $W pixels wide, not at 200%"
percent=200
px=2
find_board
# Block position 1 and the X on (2, 2), so that the all-answers viewer has answers to show.
click_at $(cell_centre 3 3)
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at $(cell_centre 2 2)
wait_for 84 84 "255,0,0" "the X on (2, 2)"
open_each_window

main_key ctrl+0
for _ in $(seq 40); do
  client_size "$wid"
  [ "$W" = 632 ] && break
  sleep 0.1
done
[ "$W" = 632 ] || fail "Ctrl+0 left the window $W pixels wide"
percent=100
px=1
find_board
open_each_window

names="all-answers progress help puzzle name version question"
for name in $names; do echo "$name: ${sizes[$name,100]} at 100%, ${sizes[$name,200]} at 200%"; done
for name in $names; do
  small=${sizes[$name,100]} large=${sizes[$name,200]}
  w1=${small%x*} h1=${small#*x} w2=${large%x*} h2=${large#*x}
  read -r right bottom <<<"${edges[$name,200]}"
  # Half as large again at least, unless the screen's edge stops it; a question box is at
  # least as wide as the desktop's title bar, which keeps its size.
  [ "$name" = question ] || [ $((w2 * 2)) -ge $((w1 * 3)) ] || { [ "$right" = 1 ] && [ "$w2" -ge "$w1" ]; } ||
    fail "$name is $large at 200%, $small at 100%"
  [ $((h2 * 2)) -ge $((h1 * 3)) ] || { [ "$bottom" = 1 ] && [ "$h2" -ge "$h1" ]; } ||
    fail "$name is $large at 200%, $small at 100%"
done
close_program
echo "e2e wm window sizes: ok"
