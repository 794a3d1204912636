#!/usr/bin/env bash
# A whole session in the real program: a game played to the end by clicks, the
# board saved, both viewers opened, pieces taken back, an analysis run and
# stopped, and a clean quit. Under a sanitizer build the program's exit and its
# log must be clean as well.
set -euo pipefail
source "$(dirname "$0")/lib/session.sh"
copy_catalogue ZUZ88_01.DAT

button() { click_at $((326 + 32 * $1)) 350; }   # toolbar button n from BtnHebi (0) to BtnQuit (9)
cell_pixel() { echo $((34 + 25 * $1)) $((34 + 25 * $2)); }

# One answer of block position 1 with the X on (2, 2): piece, orientation, anchor cell.
moves=(
  "0 6 0 1" "1 1 0 0" "2 0 5 0" "3 2 0 6" "4 3 0 4" "5 2 4 5"
  "6 2 3 1" "7 0 5 1" "8 2 5 3" "9 6 6 5" "10 0 0 7"
)
colours=("0,0,128" "0,128,128" "192,0,192" "0,0,255" "255,128,0" "0,255,0"
         "192,0,0" "0,255,255" "0,128,0" "255,0,255" "128,128,128")

click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at 92 92
wait_for 84 84 "255,0,0" "X cell (2, 2)"

for m in "${moves[@]}"; do
  set -- $m
  palette "$1"
  wait_for 403 223 "0,0,0" "orientation pictures of piece $1"
  orientation "$2"
  click_at $(cell_centre "$3" "$4")
  wait_for $(cell_pixel "$3" "$4") "${colours[$1]}" "piece $1 on its anchor ($3, $4)"
done

# Save the completed board: one question, one record of 114 bytes.
button 5
answer Return
for _ in $(seq 20); do [ -s "$work/RERODI01.ANS" ] && break; sleep 0.25; done
[ "$(stat -c %s "$work/RERODI01.ANS" 2>/dev/null)" = 114 ] || fail "the save did not write one record"

# Both viewers open beside the board, then close again.
button 6
click_at 40 296
viewers=()
for caption in "完成形閲覧 KAZMO_01" "全解答閲覧 KAZMO_01"; do
  found=""
  for _ in $(seq 40); do
    found=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    sleep 0.25
  done
  [ -n "$found" ] || fail "no viewer window $caption"
  viewers+=("$found")
done
# They open beside the board, not over it: its frame, found at the start, is still there.
sleep 0.3
shot
expect 29 100 "0,0,0" "the board's frame beside the open viewers"
# Escape closes each, and the toolbar is the main window's again.
for v in "${viewers[@]}"; do
  xdotool windowactivate --sync "$v" 2>/dev/null || xdotool windowfocus "$v"
  xdotool key Escape
  wait_gone "$v" || fail "Escape left a viewer open"
done

# Take eight pieces back, leaving N, Y and V; the analysis offers a completion, which is
# neither saved nor followed further, and the player's three pieces come back.
for _ in $(seq 8); do button 8; done
wait_for $(cell_pixel 0 7) "0,0,0" "the I taken back"
button 3
answer Escape
answer Escape
wait_for $(cell_pixel 0 6) "0,0,0" "the board as the player left it after the analysis"
expect $(cell_pixel 5 0) "${colours[2]}" "the V stays"
[ "$(stat -c %s "$work/RERODI01.ANS")" = 114 ] || fail "the analysis wrote a record without being asked"

quit_program
echo "e2e session: ok"
