#!/usr/bin/env bash
# Plays a few pieces in the real program under its own Xvfb: one placed by clicks,
# one dragged about and dropped, one drag cancelled with the right button, and an
# undo; checks the board's pixels after each. Exits non-zero on any failure.
set -euo pipefail
face=classic
source "$(dirname "$0")/lib/session.sh"

# Block position 1 and the X on (2, 2).
click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at 92 92
wait_for 84 84 "255,0,0" "X cell (2, 2)"

# The N by clicks: orientation 0 anchored on (4, 0) covers (4..6, 0) and (6..7, 1).
palette 0
wait_for 403 223 "0,0,0" "the N's orientation pictures on the panel"
orientation 0
wait_for 403 223 "255,255,255" "orientation 0 highlighted"
click_at $(cell_centre 4 0)
wait_for 143 43 "0,0,128" "N on cell (4, 0)"
for cell in "5 0" "6 0" "6 1" "7 1"; do
  set -- $cell
  expect $((34 + 25 * $1)) $((34 + 25 * $2)) "0,0,128" "N on cell ($1, $2)"
done
expect 403 223 "192,192,192" "empty panel after the placement"
expect 608 6 "192,192,192" "the N's palette slot shows the used look"

# The V dragged: orientation 0 (corner at the right, going down), moved about, dropped on (5, 5).
palette 2
wait_for 403 223 "0,0,0" "the V's orientation pictures"
orientation 0
orientation 0
xdotool mousemove $(at 300 100)
xdotool mousemove $(at 90 170)
wait_for 90 170 "255,255,0" "the sprite's yellow anchor under the pointer"
shot
expect 115 170 "192,0,192" "the sprite's second square in the V's colour"
xdotool mousemove $(at 60 60)
xdotool mousemove $(at $(cell_centre 5 5))
click_at $(cell_centre 5 5)
wait_for 209 209 "192,0,192" "V on cell (7, 7)"
for cell in "5 5" "6 5" "7 5" "7 6"; do
  set -- $cell
  expect $((34 + 25 * $1)) $((34 + 25 * $2)) "192,0,192" "V on cell ($1, $2)"
done
expect 90 170 "0,0,0" "no mark where the sprite passed"
expect 115 170 "0,0,0" "no mark where the sprite passed"
expect 300 100 "255,255,255" "no mark beside the board"

# A drag of the L cancelled with the right button leaves the board as it was.
palette 3
wait_for 403 223 "0,0,0" "the L's orientation pictures"
orientation 0
orientation 0
xdotool mousemove $(at 100 200)
wait_for 100 200 "255,255,0" "the L's sprite"
xdotool click 3
xdotool mousemove $(at 120 190)
wait_for 100 200 "0,0,0" "the cancelled sprite is gone"
expect 120 190 "0,0,0" "nothing drawn after the cancel"
click_at 585 300 3

# Back takes the V off again.
click_at 582 350
wait_for 209 209 "0,0,0" "V taken back from (7, 7)"
expect 143 43 "0,0,128" "the N stays"
quit_program
echo "e2e play: ok"
