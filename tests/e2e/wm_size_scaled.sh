#!/usr/bin/env bash
# A 1366x768 screen at a desktop scale of 2 under a window manager: sizes count
# the screen's real pixels, so the first start takes a size at which the whole
# window, frame and toolbar included, lies on the screen, and its board is
# still whole and pressable.
set -euo pipefail
wm=openbox
screen=1366x768x24
scale=2
start=no
source "$(dirname "$0")/lib/session.sh"
start_program || fail "no window named $title"
expect_title_bar_on_screen "$wid" "the first start at scale 2"
frame_on_screen || fail "the window's frame ${fw}x$fh at $fx,$fy does not fit the 1366x768 screen"
client_size "$wid"
cw=$W
[ $((cw % 632)) = 0 ] || fail "the client is $cw pixels wide, no whole size (100%, 200%) of the designed 632: this test presses only whole sizes"
# At 100% one board-picture pixel is one screen pixel, at 200% two.
px=$(( cw >= 1264 ? 2 : 1 ))
find_board
click_at $(cell_centre 3 3)
wait_for 110 110 "192,192,192" "block cell (3, 3)"
close_program
echo "e2e wm size scaled: ok"
