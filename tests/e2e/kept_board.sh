#!/usr/bin/env bash
# The unfinished board comes back, under a window manager: block position 1,
# the X on (2, 2) and the N placed, then the close box. The next start shows
# that board, the N with it, and keeps its file: a kill -9 then loses nothing,
# the start after shows it again, and Back takes the N off. A kept file
# changed by one byte is dropped with one line on standard error, and the
# start is a fresh one, the star board. A BANMEN.SAV that is a link is
# written through and stays a link, and a temporary file a killed close left
# behind is cleared away.
set -euo pipefail
wm=openbox
source "$(dirname "$0")/lib/session.sh"

# The N by clicks: orientation 1 (the panel's first) anchored on (4, 0).
place_n() {
  palette 0
  wait_for 403 223 "0,0,0" "the N's orientation pictures on the panel"
  orientation 0
  wait_for 403 223 "255,255,255" "the N's first orientation marked"
  click_at $(cell_centre 4 0)
  wait_for 143 43 "0,0,128" "N on cell (4, 0)"
}

click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at 92 92
wait_for 84 84 "255,0,0" "X cell (2, 2)"
place_n
close_program
[ -f "$work/BANMEN.SAV" ] || fail "no kept board after the close box"

# A close killed between its temporary file and the rename left this behind.
kept=$(cat "$work/BANMEN.SAV")
sh -c 'exit 0' & gone=$!
wait "$gone"
echo partial >"$work/BANMEN.SAV.tmp-$gone-0"

# The next start: the same board, the N's slot used; then killed, and again.
for run in second third; do
  start_program || fail "no window at the $run start"
  find_board
  wait_for 143 43 "0,0,128" "the N back on cell (4, 0)"
  for cell in "5 0" "6 0" "6 1" "7 1"; do
    set -- $cell
    expect $((34 + 25 * $1)) $((34 + 25 * $2)) "0,0,128" "the N back on cell ($1, $2)"
  done
  expect 84 84 "255,0,0" "the X back"
  expect 110 110 "192,192,192" "the block back"
  expect 608 6 "192,192,192" "the N's palette slot used"
  expect 43 43 "0,0,0" "no star board"
  [ "$(cat "$work/BANMEN.SAV")" = "$kept" ] || fail "the kept board's file changed at the $run start"
  [ ! -e "$work/BANMEN.SAV.tmp-$gone-0" ] || fail "the dead close's temporary file stayed"
  if grep -q "^virudu32: " "$work/app.log"; then fail "the start said something: $(cat "$work/app.log")"; fi
  [ $run = third ] && break
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  wait_gone "$wid" || fail "the window stayed after kill -9"
done
click_at 582 350
wait_for 143 43 "0,0,0" "Back takes the restored N off"

# Kept again, then one byte of it changed: dropped, said once, the star board.
place_n
close_program
[ -f "$work/BANMEN.SAV" ] || fail "no kept board after the second close"
sed -i 's/^Piece=N 1 /Piece=N 2 /' "$work/BANMEN.SAV"
grep -aq '^Piece=N 2 ' "$work/BANMEN.SAV" || fail "the kept file was not changed: $(cat "$work/BANMEN.SAV")"
start_program || fail "no window at the third start"
find_board
expect 43 43 "255,0,0" "star of block position 2"
expect 43 118 "255,0,0" "star of block position 5"
expect 143 43 "0,0,0" "no N on the board"
expect 608 132 "128,128,0" "the U's palette slot available"
[ "$(grep -c "^virudu32: " "$work/app.log")" = 1 ] || fail "not one line on standard error: $(cat "$work/app.log")"
grep -q "BANMEN.SAV: the kept board is dropped: damaged: its check does not match" "$work/app.log" ||
  fail "the line on standard error: $(cat "$work/app.log")"
[ ! -e "$work/BANMEN.SAV" ] || fail "the damaged file stayed"
close_program
[ ! -e "$work/BANMEN.SAV" ] || fail "a board was kept from a fresh start"

# A link, as a player who keeps the board elsewhere makes it: written through.
mkdir "$work/boards"
ln -s "$work/boards/mine.sav" "$work/BANMEN.SAV"
: >"$work/boards/mine.sav"
start_program || fail "no window at the start over a link"
find_board
click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at 92 92
wait_for 84 84 "255,0,0" "X cell (2, 2)"
place_n
close_program
[ -L "$work/BANMEN.SAV" ] || fail "the link was replaced by a file"
grep -aq '^Piece=N 1 4 0' "$work/boards/mine.sav" || fail "the board did not reach the link's file: $(cat "$work/boards/mine.sav")"
start_program || fail "no window at the start from a link"
find_board
wait_for 143 43 "0,0,128" "the N back on cell (4, 0) through the link"
echo "e2e kept board: ok"
