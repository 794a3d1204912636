#!/usr/bin/env bash
# Starts the real program under its own Xvfb, checks the window title and a few
# screenshot pixels (a star, the palette), plays the block and X choice, and quits
# through the End button and its question. Exits non-zero on any failure.
set -euo pipefail
face=classic
source "$(dirname "$0")/lib/session.sh"

# The desktop entry names the window's class, so a dock groups the window under the entry.
wm_class=$(xprop -id "$wid" WM_CLASS | sed 's/.*", "\(.*\)"$/\1/')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/mozaran.desktop")
[ -n "$wm_class" ] && [ "$wm_class" = "$entry_class" ] || fail "window class '$wm_class', desktop entry '$entry_class'"

expect 43 43 "255,0,0" "star of block position 2"
expect 43 118 "255,0,0" "star of block position 5"
expect 143 143 "0,0,0" "empty cell"
expect 29 100 "0,0,0" "board frame"
expect 400 193 "255,255,255" "orientation panel"
expect 600 6 "255,255,255" "palette: raised highlight of the N icon"
expect 628 6 "0,0,0" "palette: shadow of the N icon"
expect 608 132 "128,128,0" "palette: the U in its icon colour"
expect 140 290 "255,255,255" "no flip button yet"

# Block position 1 (star on cell (3, 3)), then its X on cell (2, 2).
xdotool mousemove $((ox + 117)) $((oy + 117)) click 1
wait_for 110 110 "192,192,192" "block cell (3, 3)"
expect 110 110 "192,192,192" "block cell (3, 3)"
expect 135 135 "192,192,192" "block cell (4, 4)"
expect 92 92 "255,0,0" "X star on cell (2, 2)"
expect 43 43 "0,0,0" "block stars painted over"
xdotool mousemove $((ox + 92)) $((oy + 92)) click 1
wait_for 84 84 "255,0,0" "X cell (2, 2)"
for cell in "2 2" "1 2" "3 2" "2 1" "2 3"; do
  set -- $cell
  expect $((34 + 25 * $1)) $((34 + 25 * $2)) "255,0,0" "X cell ($1, $2)"
done
expect 67 117 "0,0,0" "X star of placement 2 painted over"
flip=$(pixel $((ox + 140)) $((oy + 290)))
[ "$flip" != "255,255,255" ] || fail "the flip button did not appear"

# Alt+O, R: the menu's mnemonics reach the block-position choice again.
xdotool windowfocus "$wid" 2>/dev/null || true
open_menu alt+o
xdotool key r
wait_for 43 43 "255,0,0" "star board after オプション(&O) ブロック配置場所選択(&R)"
expect 140 290 "255,255,255" "flip button hidden again"

quit_program
grep -q "^\[Point\]" "$work/VIRUDU32.INI" || fail "the settings file was not written at the close"
echo "e2e start: ok"
