#!/usr/bin/env bash
# Play under a window manager as a player does: the first Enter only shows the
# board cursor; the drag as designed (a press on the marked orientation, a move
# with the button still held, a release, a press on the board) leaves the piece
# on the board; Back and Ctrl+Y take it off and put it back; a hint dismissed and
# its piece chosen again by hand no longer places at the hint's anchor; and a
# name pasted into the name box is cut at the 20 bytes a record holds.
set -euo pipefail
wm=openbox
screen=1024x768x24
source "$(dirname "$0")/lib/session.sh"
play_tool="$(dirname "$binary")/../tools/virudu32-play"
[ -x "$play_tool" ] || fail "no virudu32-play next to the program"
letters=NYVLUWFZTPI
black="0,0,0"

xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool mousemove $((ox + 300)) $((oy + 300))

# The first Enter shows the cursor on (0, 0), where block position 2's star is, and presses nothing.
xdotool key Return
wait_for 32 32 "255,255,0" "the cursor's frame after the first Enter"
sleep 0.3
shot
expect 43 43 "255,0,0" "block position 2's star, not pressed by the first Enter"
xdotool key Right Right Right Down Down Down Return
wait_for 110 110 "192,192,192" "block cell (3, 3) after Enter on its star"
xdotool key Left Up Return
wait_for 84 84 "255,0,0" "X cell (2, 2)"

# The drag as designed, the button held while moving: the release does nothing, the press drops.
palette 0
wait_for 403 223 "$black" "the N's orientation pictures"
orientation 0
wait_for 403 223 "255,255,255" "orientation 0 marked"
xdotool mousemove $(at 420 240) mousedown 1
for step in 360 300 240 180 142; do xdotool mousemove $(at "$step" 42); sleep 0.05; done
wait_for 142 42 "255,255,0" "the sprite's anchor over cell (4, 0)"
xdotool mouseup 1
sleep 0.3
shot
expect 143 43 "255,255,0" "still the sprite after the release: the drag goes on"
xdotool click 1
wait_for 143 43 "0,0,128" "N on cell (4, 0) after the press that drops it"
sleep 0.5
shot
expect 143 43 "0,0,128" "the N stays on the board"

# Back takes it off, Ctrl+Y puts it back, Ctrl+Shift+Z does too after another Back.
xdotool key BackSpace
wait_for 143 43 "$black" "the N taken back"
xdotool key ctrl+y
wait_for 143 43 "0,0,128" "the N put back by Ctrl+Y"
xdotool key BackSpace
wait_for 143 43 "$black" "the N taken back again"
xdotool key ctrl+shift+z
wait_for 143 43 "0,0,128" "the N put back by Ctrl+Shift+Z"
xdotool key BackSpace
wait_for 143 43 "$black" "the N off for the hint"

# The hint: the text front end names its move on the same board ("place P O C R").
move=$(printf 'block 1\nx 3\nhint\n' | "$play_tool" --lang ja | grep -m1 '^place ' || true)
[ -n "$move" ] || fail "the text front end gave no hint"
read -r _ piece_letter hint_orientation anchor_x anchor_y <<<"$move"

piece=$(( $(expr index "$letters" "$piece_letter") - 1 ))
xdotool key h
wait_for 403 223 "$black" "the hinted piece's orientations"
# The outlined cells: empty (black in the middle) with an edge drawn in the piece's colour.
shot
convert "$work/shot.png" -crop "$((200 * px))x$((200 * px))+$((ox + 30 * px))+$((oy + 30 * px))" +repage -depth 8 txt:- |
  awk -F'[,: ()]+' 'NR > 1 { print $1, $2, $3 "," $4 "," $5 }' >"$work/board.txt"
outlined=""
for cy in 0 1 2 3 4 5 6 7; do
  for cx in 0 1 2 3 4 5 6 7; do
    [ "$cx,$cy" = "$anchor_x,$anchor_y" ] && continue
    left=$((2 + 25 * cx)); top=$((2 + 25 * cy))
    centre=$(awk -v x=$((left + 11)) -v y=$((top + 11)) '$1 == x && $2 == y { print $3 }' "$work/board.txt")
    edge=$(awk -v x=$((left + 11)) -v y=$((top + 1)) -v x2=$((left + 1)) -v y2=$((top + 11)) \
      '($1 == x && $2 == y) || ($1 == x2 && $2 == y2) { print $3 }' "$work/board.txt" | grep -v "^$black\$" | head -n1 || true)
    if [ "$centre" = "$black" ] && [ -n "$edge" ]; then outlined="$cx $cy"; break 2; fi
  done
done
[ -n "$outlined" ] || fail "no outlined cell of the hint ($move) besides its anchor"
# Dismissed by the right button, then the same piece and orientation chosen by hand.
click_at 300 150 3
wait_for 403 223 "192,192,192" "the hint's choice cancelled"
palette "$piece"
wait_for 403 223 "$black" "the piece chosen by hand"
orientation $((hint_orientation - 1))
sleep 0.3
read -r px_x px_y <<<"$(cell_centre $outlined)"
click_at "$px_x" "$px_y"
sleep 0.5
shot
# The middle of the anchor's cell, inside the outline that stays until the board changes.
expect $((43 + 25 * anchor_x)) $((43 + 25 * anchor_y)) "$black" \
  "the hint's anchor ($anchor_x, $anchor_y) after a press on the old outline at ($outlined)"

# A name longer than a record holds, pasted into the name box, is cut at 20 bytes.
printf 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' | xclip -selection clipboard
click_at 454 350
dialog=$(window_named "ユーザー名変更")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key ctrl+a ctrl+v Return
wait_gone "$dialog" || true
close_program
grep -aq '^Name=ABCDEFGHIJKLMNOPQRST$' <(tr -d '\r' <VIRUDU32.INI) ||
  fail "the pasted name was not cut at 20 bytes: $(grep -a '^Name=' VIRUDU32.INI)"
echo "e2e wm play: ok"
