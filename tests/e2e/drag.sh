#!/usr/bin/env bash
# A drag in one motion in the real program: pressed on an orientation, held,
# moved onto the board and released there, the piece lands as a press there
# would drop it; released off the board, the piece stays chosen with its
# orientation marked, and the click-then-click way still works after it.
set -euo pipefail
source "$(dirname "$0")/lib/session.sh"

# Block position 1 and the X on (2, 2).
click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at 92 92
wait_for 84 84 "255,0,0" "X cell (2, 2)"

# The N, orientation 0, in one motion onto (4, 0): it covers (4..6, 0) and (6..7, 1).
palette 0
wait_for 403 223 "0,0,0" "the N's orientation pictures on the panel"
xdotool mousemove $(at $(tile 0)) mousedown 1
wait_for 403 223 "255,255,255" "orientation 0 marked by the press"
xdotool mousemove $(at 300 120)
xdotool mousemove $(at 250 60)
wait_for 250 60 "255,255,0" "the sprite's yellow anchor follows the held button"
xdotool mousemove $(at $(cell_centre 4 0))
wait_for 142 42 "255,255,0" "the sprite over cell (4, 0)"
xdotool mouseup 1
wait_for 143 43 "0,0,128" "N on cell (4, 0)"
for cell in "5 0" "6 0" "6 1" "7 1"; do
  set -- $cell
  expect $((34 + 25 * $1)) $((34 + 25 * $2)) "0,0,128" "N on cell ($1, $2)"
done
expect 403 223 "192,192,192" "empty panel after the placement"
expect 250 60 "255,255,255" "no mark where the sprite passed"
expect 608 6 "192,192,192" "the N's palette slot shows the used look"

# The V, orientation 0, carried onto the board and released beside it.
palette 2
wait_for 403 223 "0,0,0" "the V's orientation pictures"
xdotool mousemove $(at $(tile 0)) mousedown 1
xdotool mousemove $(at 300 120)
xdotool mousemove $(at $(cell_centre 1 6))
wait_for 67 192 "255,255,0" "the V's sprite over cell (1, 6)"
xdotool mousemove $(at 320 40)
wait_for 320 40 "255,255,0" "the V's sprite beside the board"
xdotool mouseup 1
wait_for 320 40 "255,255,255" "the sprite gone after the release beside the board"
expect 67 192 "0,0,0" "no mark where the sprite passed"
expect 403 223 "255,255,255" "orientation 0 still marked"
# Still chosen: one press on the board places it, as click-then-click does.
click_at $(cell_centre 5 5)
wait_for 209 209 "192,0,192" "V on cell (7, 7)"
expect 134 134 "192,192,192" "the block untouched"
expect 403 223 "192,192,192" "empty panel after the V"

quit_program
echo "e2e drag: ok"
