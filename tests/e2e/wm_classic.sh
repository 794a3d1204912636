#!/usr/bin/env bash
# Classic under a window manager on a large screen: the window at its designed
# size, a game played with the held move (a press that marks an orientation,
# held onto the board and released there, drops nothing; the next press places
# the piece), a close in the middle of the game, and the next start as designed:
# the block choice and its message, the board empty, the settings file holding
# the designed sections and the Classic key.
set -euo pipefail
wm=openbox
screen=1920x1080x24
face=classic
source "$(dirname "$0")/lib/session.sh"
black="0,0,0"

menu_height() {
  client_size "$wid"
  [ "$W" -eq 632 ] || fail "the window is $W pixels wide, expected 632 (100%)"
  [ "$H" -gt 368 ] && [ "$H" -lt 400 ] || fail "the window is $H pixels tall, expected 368 and a menu bar"
}
menu_height
echo "Classic main window: client area ${W}x${H} at 100%"
# The message line's pixels: the block choice's message at the start, empty once the X stands.
message_line() { convert "$work/shot.png" -crop "300x28+$((ox + 4))+$((oy + 336))" +repage -depth 8 rgb:- | md5sum; }
shot
start_message=$(message_line)

# Block position 1 and the X on (2, 2).
click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3)"
click_at 92 92
wait_for 84 84 "255,0,0" "X cell (2, 2)"
sleep 0.3
shot
[ "$(message_line)" != "$start_message" ] || fail "the message line at the start was empty"

# The N, orientation 0: pressed, held onto cell (4, 0) and released there.
palette 0
wait_for 403 223 "$black" "the N's orientation pictures"
xdotool mousemove $(at $(tile 0)) mousedown 1
wait_for 403 223 "255,255,255" "orientation 0 marked by the press"
for step in 360 300 240 180 142; do xdotool mousemove $(at "$step" 42); sleep 0.05; done
xdotool mouseup 1
sleep 0.5
shot
expect 143 43 "$black" "cell (4, 0) empty after the release"
expect 142 42 "$black" "no sprite over cell (4, 0)"
expect 403 223 "255,255,255" "orientation 0 still marked"
# The next press places the piece.
click_at $(cell_centre 4 0)
wait_for 143 43 "0,0,128" "N on cell (4, 0) after the press"
expect 403 223 "192,192,192" "empty panel after the placement"

# The V the same way, onto (1, 6), then placed by a press.
palette 2
wait_for 403 223 "$black" "the V's orientation pictures"
xdotool mousemove $(at $(tile 0)) mousedown 1
xdotool mousemove $(at 300 120)
xdotool mousemove $(at $(cell_centre 1 6))
xdotool mouseup 1
sleep 0.5
shot
expect 67 192 "$black" "cell (1, 6) empty after the release"
click_at $(cell_centre 5 5)
wait_for 209 209 "192,0,192" "V on cell (7, 7)"

# Closed in the middle of the game by the close box.
close_program
[ ! -e BANMEN.SAV ] || fail "Classic kept the unfinished board"
ini=$(tr -d '\r' <VIRUDU32.INI)
grep -q '^\[Point\]$' <<<"$ini" || fail "no [Point] section: $ini"
grep -q '^\[User\]$' <<<"$ini" || fail "no [User] section: $ini"
[ "$(grep -c '^\[' <<<"$ini")" -eq 3 ] || fail "sections besides Point, User and Option: $ini"
[ "$(sed -n '/^\[Option\]$/,/^\[/p' <<<"$ini" | grep -c '=')" -eq 1 ] || fail "[Option] holds more than Classic: $ini"
grep -q '^Classic=1$' <<<"$ini" || fail "no Classic=1: $ini"

# The next start is the designed start.
start_program || fail "the second start showed no window"
find_board
menu_height
echo "Classic main window: client area ${W}x${H} at 100%"
wait_for 84 84 "$black" "cell (2, 2) empty at the next start"
expect 143 43 "$black" "cell (4, 0) empty at the next start"
expect 403 223 "192,192,192" "the empty orientation panel"
[ "$(message_line)" = "$start_message" ] || fail "the message line is not the block choice's at the next start"
# The block choice itself: a press on position 1's star chooses the block.
click_at 117 117
wait_for 110 110 "192,192,192" "block cell (3, 3) after the star at the next start"
quit_program
echo "e2e wm classic: ok"
