#!/usr/bin/env bash
# Under a window manager that frames windows with a title bar: the first start
# shows the whole main window, title bar included, at the default place, and
# ten sessions in a row in one directory, each closed by the close box, leave
# the settings file exactly as it was, with the frame where it says.
set -euo pipefail
wm=openbox start=no
source "$(dirname "$0")/lib/session.sh"
screen_size

# The first start: no settings file.
start_program || fail "no main window at the first start"
expect_frame_at "$wid" 10 10 "the first start"
[ "$ft" -gt 0 ] || fail "the window manager gave the main window no title bar"
frame_on_screen || fail "the first start: frame ${fw}x$fh at $fx,$fy is not wholly on the ${sw}x$sh screen"
close_program
grep -aq $'^Left=10\r$' VIRUDU32.INI && grep -aq $'^Top=10\r$' VIRUDU32.INI ||
  fail "the first close wrote another place: $(grep -a -E '^(Left|Top)=' VIRUDU32.INI | tr -d '\r' | tr '\n' ' ')"

# A place of the player's own, then nine more sessions.
sed -i 's/^Left=10\r$/Left=123\r/; s/^Top=10\r$/Top=77\r/' VIRUDU32.INI
cp VIRUDU32.INI first.ini
for n in $(seq 2 10); do
  start_program || fail "session $n: no main window"
  expect_frame_at "$wid" 123 77 "session $n"
  title_bar_on_screen || fail "session $n: the title bar is off the screen"
  close_program
  cmp -s VIRUDU32.INI first.ini || fail "session $n changed the settings file: $(diff <(tr -d '\r' <first.ini) <(tr -d '\r' <VIRUDU32.INI) | tr '\n' ' ')"
done
echo "e2e wm sessions: ok"
