#!/usr/bin/env bash
# The collector's aids in the real program: the hint outlines a piece in its
# colour and one press on the board places it; the progress window opens from
# the 表示 menu beside the game, and its place is written to the settings file
# at the close.
set -euo pipefail
source "$(dirname "$0")/lib/session.sh"
copy_catalogue ZUZ88_01.DAT

# Block position 1, the X on (2, 2). The first hint of that board is the I
# upright on cell (0, 0): its outline runs along the cell's left edge.
click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at 92 92
wait_for 84 84 "255,0,0" "X cell (2, 2)"
open_menu alt+e
xdotool key h
wait_for 33 43 "128,128,128" "outline of the hinted I on cell (0, 0)"
expect 43 43 "0,0,0" "the hinted cell's middle stays empty"
expect 403 223 "0,0,0" "the I's orientations on the panel"
click_at 42 42
wait_for 43 43 "128,128,128" "the I placed by one press"
expect 43 143 "128,128,128" "the I down to cell (0, 4)"

open_menu alt+v
xdotool key p
progress=""
for _ in $(seq 40); do
  progress=$(xdotool search --onlyvisible --name "^達成状況\$" 2>/dev/null | head -n1 || true)
  [ -n "$progress" ] && break
  sleep 0.25
done
[ -n "$progress" ] || fail "no window 達成状況"
# Out of the way of the End button; the close keeps this place.
xdotool windowmove "$progress" 0 420
moved=""
for _ in $(seq 40); do
  eval "$(xdotool getwindowgeometry --shell "$progress" | sed 's/^/progress_/')"
  [ "$progress_Y" = 420 ] && moved=1 && break
  sleep 0.25
done
[ -n "$moved" ] || fail "the progress window did not move"

quit_program
grep -qa "ProgressTop=420" "$work/VIRUDU32.INI" || fail "the progress window's place was not kept: $(cat "$work/VIRUDU32.INI")"
echo "e2e collector: ok"
