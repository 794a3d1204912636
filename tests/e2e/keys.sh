#!/usr/bin/env bash
# A whole game by keys alone in the real program: the arrows walk the board
# cursor to the block star and the X star, then for each piece a letter picks
# it, a digit marks its orientation, R / Shift+R / M turn it, the arrows put
# the cursor on its anchor and Enter or Space places it, down to a known
# answer of block position 1 with the X on (2, 2). Escape and Backspace are
# tried on the way. No mouse button is pressed until the End button.
set -euo pipefail
source "$(dirname "$0")/lib/session.sh"

# The pointer rests beside the board, where no press lands; the window has the
# keyboard focus, as a desktop gives it to the window just opened.
xdotool mousemove $((ox + 300)) $((oy + 300))
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

# Where the cursor is; keys move it from there to column $1, row $2.
cx=0
cy=0
cursor_to() {
  local keys=()
  while [ "$cx" -lt "$1" ]; do keys+=(Right); cx=$((cx + 1)); done
  while [ "$cx" -gt "$1" ]; do keys+=(Left); cx=$((cx - 1)); done
  while [ "$cy" -lt "$2" ]; do keys+=(Down); cy=$((cy + 1)); done
  while [ "$cy" -gt "$2" ]; do keys+=(Up); cy=$((cy - 1)); done
  [ "${#keys[@]}" -eq 0 ] || xdotool key "${keys[@]}"
}
cell() { echo $((34 + 25 * $1)) $((34 + 25 * $2)); }

# The arrows stop at the board's edge: eight Lefts from (0, 0) leave it there.
xdotool key Left Left Left Left Left Left Left Left Up
wait_for 32 32 "255,255,0" "the cursor's frame on cell (0, 0)"

# The block star of position 1 on (3, 3), then the X star on (2, 2).
cursor_to 3 3
xdotool key Return
wait_for 110 110 "192,192,192" "block cell (3, 3)"
cursor_to 2 2
xdotool key space
wait_for 84 84 "255,0,0" "X cell (2, 2)"

# Escape cancels a choice: the panel is empty again.
xdotool key n
wait_for 403 223 "0,0,0" "the N's orientation pictures"
xdotool key Escape
wait_for 403 223 "192,192,192" "the panel emptied by Escape"

# place LETTER ORIENTATION COLUMN ROW COLOUR [turn keys]: the letter, a digit,
# then the turn keys (the digit is chosen so that they end on ORIENTATION).
place() {
  local letter=$1 digit=$2 col=$3 row=$4 colour=$5
  shift 5
  xdotool key "$letter"
  wait_for 403 223 "0,0,0" "the $letter's orientation pictures"
  xdotool key "$digit"
  [ "$#" -eq 0 ] || xdotool key "$@"
  cursor_to "$col" "$row"
  xdotool key Return
  wait_for $(cell "$col" "$row") "$colour" "$letter anchored on ($col, $row)"
}

place y 2 0 0 "0,128,128"
# The N marked in orientation 4 and mirrored: 6.
place n 5 0 1 "0,0,128" m
place u 4 0 4 "255,128,0"
place l 3 0 6 "0,0,255"
# The I upright (1) turned a quarter, back and on again: lying (0).
place i 2 0 7 "128,128,128" r shift+r r
place f 3 3 1 "192,0,0"

# Backspace takes the F back; Ctrl+Z does too after it is placed again.
xdotool key BackSpace
wait_for $(cell 3 1) "0,0,0" "the F taken back by Backspace"
place f 3 3 1 "192,0,0"
xdotool key ctrl+z
wait_for $(cell 3 1) "0,0,0" "the F taken back by Ctrl+Z"
place f 3 3 1 "192,0,0"

place w 3 4 5 "0,255,0"
place v 1 5 0 "192,0,192"
place z 1 5 1 "0,255,255"
place t 3 5 3 "0,128,0"
place p 6 6 5 "255,0,255" m

# The known answer, row by row.
answer=(YYYYFVVV NYXFFZZV NXXXFFZV NNX**TZZ UNU**TTT UUULWTPP LLLLWWPP IIIIIWWP)
declare -A colour=([N]="0,0,128" [Y]="0,128,128" [V]="192,0,192" [L]="0,0,255" [U]="255,128,0"
  [W]="0,255,0" [F]="192,0,0" [Z]="0,255,255" [T]="0,128,0" [P]="255,0,255" [I]="128,128,128"
  [X]="255,0,0" ['*']="192,192,192")
shot
for y in $(seq 0 7); do
  for x in $(seq 0 7); do
    letter=${answer[$y]:$x:1}
    expect $(cell "$x" "$y") "${colour[$letter]}" "cell ($x, $y) holds $letter"
  done
done

quit_program
echo "e2e keys: ok"
