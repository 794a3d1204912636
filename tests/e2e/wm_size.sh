#!/usr/bin/env bash
# The window's size on a 1920x1080 desktop under a window manager: a first
# start takes 200% or more and fits the screen; a press at that size lands on
# the cell under the pointer; the viewers open clear of the board and Escape
# closes them; Ctrl+-, Ctrl+0 and Ctrl+= and the View menu's sizes apply at
# once, the sizes that do not fit greyed; the size chosen comes back at the
# next start, and a saved size too large opens at the largest that fits.
set -euo pipefail
wm=openbox
screen=1920x1080x24
start=no
source "$(dirname "$0")/lib/session.sh"
copy_catalogue ZUZ88_01.DAT

# cw: the width of the main window's client area in screen pixels.
client_width() { client_size "$wid"; cw=$W; }
expect_width() { # width what
  for _ in $(seq 40); do
    client_width
    [ "$cw" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the window is $cw wide, expected $1"
}
sized_key() { # keys width what
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
  expect_width "$2" "$3"
}

start_program || fail "no window named $title"
client_width
[ "$cw" -ge 1264 ] || fail "a first start at 1920x1080 opened at $cw pixels wide, under 200%"
px=$((cw / 632))
expect_title_bar_on_screen "$wid" "the first start at ${px}00%"
frame_on_screen || fail "the window ${fw}x$fh at $fx,$fy does not fit the 1920x1080 screen"
find_board

# Presses at the enlarged size: block position 1's star on (3, 3), then the X on (2, 2).
click_at $(cell_centre 3 3)
wait_for 110 110 "192,192,192" "block cell (3, 3) after a press at ${px}00%"
click_at $(cell_centre 2 2)
wait_for 84 84 "255,0,0" "the X on (2, 2) after a press at ${px}00%"

# The all-answers viewer opens beside the window, clear of the board and palette; Escape closes it.
click_at 40 296
viewer=$(window_named "全解答閲覧 KAZMO_01")
expect_title_bar_on_screen "$viewer" "the all-answers viewer"
{ [ "$fx" -ge $((ox + 632 * px)) ] || [ $((fx + fw)) -le "$ox" ] || [ "$fy" -ge $((oy + 332 * px)) ] || [ $((fy + fh)) -le "$oy" ]; } ||
  fail "the viewer ${fw}x$fh at $fx,$fy covers the board at $ox,$oy"
xdotool windowactivate --sync "$viewer" 2>/dev/null || true
xdotool key Escape
wait_gone "$viewer" || fail "Escape left the viewer open"

# The keys, from 200%: smaller, the designed size, larger twice.
[ "$cw" = 1264 ] || fail "expected the first start at 200% on 1920x1080, got $cw pixels"
sized_key ctrl+minus 948 "Ctrl+- from 200%"
sized_key ctrl+0 632 "Ctrl+0"
sized_key ctrl+equal 948 "Ctrl+= from 100%"
sized_key ctrl+equal 1264 "Ctrl+= from 150%"
# 300% does not fit 1080 rows: Ctrl+= stays.
xdotool key --clearmodifiers ctrl+equal
sleep 0.5
expect_width 1264 "Ctrl+= where 300% does not fit"
# At 200% the larger sizes are greyed, so the keys pass them: from 100%, the
# first item, Down three times goes by 150% and 200% and past 300% and
# Larger to Smaller.
open_menu alt+v
open_submenu s
xdotool key Down Down Down Return
expect_width 948 "View > Size, three items down from 100% at 200%: Smaller, with 300% and Larger greyed"
# The menu: View, Size, then 100%, its first item.
open_menu alt+v
open_submenu s
xdotool key Return
expect_width 632 "View > Size > 100%"
px=1
find_board
frame_on_screen || fail "the window at 100% does not fit"

# The size chosen is kept: the next start is at 100%, where a first start would take 200%.
close_program
grep -aq '^Size=100' VIRUDU32.INI || fail "the settings keep no Size=100: $(tr -d '\r' <VIRUDU32.INI | tr '\n' ' ')"
start_program || fail "no window at the second start"
expect_width 632 "the second start"
close_program

# A saved size too large for the screen: the largest that fits, 200%.
sed -i 's/^Size=100/Size=300/' VIRUDU32.INI
grep -aq '^Size=300' VIRUDU32.INI || fail "no Size=300 to start from"
start_program || fail "no window at the start with Size=300"
expect_width 1264 "a start with Size=300 on 1920x1080"
frame_of "$wid"
frame_on_screen || fail "the window ${fw}x$fh at $fx,$fy from Size=300 does not fit the 1920x1080 screen"
close_program
echo "e2e wm size: ok"
