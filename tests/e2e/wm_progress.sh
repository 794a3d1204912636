#!/usr/bin/env bash
# The progress window on an 800x600 screen under a window manager: with no
# place of its own it opens wholly on the screen, leaving the board and the
# palette in view where there is no room beside the window, and Escape closes it; the
# place it had is kept at the close. A saved place far off every screen
# brings it back on the screen, and the close writes that place, not the old one.
set -euo pipefail
wm=openbox screen=800x600x24
source "$(dirname "$0")/lib/session.sh"
screen_size
[ "$sw" = 800 ] || fail "the screen is ${sw}x$sh"

# The settings file holds the progress window's place $1 ("x,y"); 0,0 is the
# place of a file without one, and the file then has none or says 0.
expect_progress_place() {
  local left top
  left=$(grep -a '^ProgressLeft=' VIRUDU32.INI | tr -d '\r' | cut -d= -f2 || true)
  top=$(grep -a '^ProgressTop=' VIRUDU32.INI | tr -d '\r' | cut -d= -f2 || true)
  [ "${left:-0},${top:-0}" = "$1" ] || fail "the progress window's place $1 was not kept: ProgressLeft=$left ProgressTop=$top"
}

open_progress() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  open_menu alt+v
  xdotool key p
  progress=$(window_named "達成状況")
}

open_progress
# Its title bar says its own title, with nothing of the program's added.
name=$(xprop -id "$progress" _NET_WM_NAME 2>/dev/null || true)
[ "$name" = '_NET_WM_NAME(UTF8_STRING) = "達成状況"' ] || fail "the progress window's title is $name"
expect_title_bar_on_screen "$progress" "the progress window"
frame_on_screen || fail "the progress window's frame ${fw}x$fh at $fx,$fy does not fit the ${sw}x$sh screen"
[ "$fh" -ge 150 ] || fail "the progress window opened at only ${fw}x$fh"
# The board picture and the palette, at the main window's client origin, stay uncovered.
client_origin "$wid"
{ [ "$fy" -ge $((Y + 332)) ] || [ "$fx" -ge $((X + 632)) ] || [ $((fy + fh)) -le "$Y" ] || [ $((fx + fw)) -le "$X" ]; } ||
  fail "the progress window ${fw}x$fh at $fx,$fy covers the board (client at $X,$Y)"
shot
cp "$work/shot.png" "${E2E_SHOTS:-$work}/progress_800x600.png" 2>/dev/null || true
kept="$fx,$fy"
xdotool windowactivate --sync "$progress" 2>/dev/null || true
xdotool key Escape
wait_gone "$progress" || fail "Escape did not close the progress window"
close_program
expect_progress_place "$kept"

# Far off every screen: it comes back, and the close keeps where it came back to.
printf '[Point]\r\nLeft=10\r\nTop=10\r\n[Option]\r\nProgressLeft=32767\r\nProgressTop=32767\r\n' >VIRUDU32.INI
start_program || fail "no main window at the second start"
open_progress
expect_title_bar_on_screen "$progress" "the progress window saved at 32767, 32767"
frame_on_screen || fail "the progress window saved at 32767: frame ${fw}x$fh at $fx,$fy is not wholly on the screen"
kept="$fx,$fy"
close_window "$progress" "the progress window"
close_program
expect_progress_place "$kept"
echo "e2e wm progress: ok"
