#!/usr/bin/env bash
# The end of the desktop session: SIGTERM (here while the End question is open)
# and SIGHUP close the real program as its title bar would, writing the settings
# file without asking anything, and it exits cleanly; a settings file that
# cannot be written is reported on standard error, and the program ends all the same.
set -euo pipefail
source "$(dirname "$0")/lib/session.sh"

# SIGTERM while the End button's question box is open: no answer is needed.
[ ! -e "$work/VIRUDU32.INI" ] || fail "a settings file before the first close"
xdotool mousemove $((ox + 614)) $((oy + 350)) click 1
boxes=0
for _ in $(seq 40); do
  boxes=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l)
  [ "$boxes" -ge 2 ] && break
  sleep 0.25
done
[ "$boxes" -ge 2 ] || fail "no question box after End"
kill -TERM "$app_pid"
wait_for_exit "SIGTERM"
grep -q "^AbotDlgTop=110" "$work/VIRUDU32.INI" || fail "SIGTERM: the settings file was not written"
grep -q "^Name=" "$work/VIRUDU32.INI" || fail "SIGTERM: the settings file has no name"

# SIGHUP to a new run that read a settings file of two keys: all thirteen are written back.
printf '[Point]\r\nLeft=40\r\nTop=30\r\nRectDlgLeft=300\r\n' >"$work/VIRUDU32.INI"
start_program || fail "no window named $title in the second run"
kill -HUP "$app_pid"
wait_for_exit "SIGHUP"
for line in "Left=40" "Top=30" "RectDlgLeft=300" "AbotDlgTop=110"; do
  grep -q "^$line" "$work/VIRUDU32.INI" || fail "SIGHUP: no $line in the settings file"
done
# SIGTERM and SIGHUP when the settings cannot be written (a directory holds their
# name): the failure goes to standard error and the program ends, with no box
# waiting for a player who has gone. The bound only tells a hang.
rm -f "$work/VIRUDU32.INI"
mkdir "$work/VIRUDU32.INI"
start_program || fail "no window named $title in the third run"
for signal in TERM HUP; do
  if [ $signal = HUP ]; then
    start_program || fail "no window named $title in the fourth run"
  fi
  kill -$signal "$app_pid"
  wait_for_exit "SIG$signal with unwritable settings"
  grep -q "VIRUDU32.INI" "$work/app.log" || fail "SIG$signal with unwritable settings: nothing said on stderr"
  [ -d "$work/VIRUDU32.INI" ] || fail "the directory in place of the settings file was replaced"
done
# The launcher's box for a game that cannot start: shown by the program, which
# starts nothing else and ends with status 1 once it is closed.
start_program --launcher-error "cannot make /x/mozaran" || fail "no box from --launcher-error"
box=$wid
[ "$(xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l)" = 1 ] || fail "more than the box on show"
answer_and_expect_exit "$box" 1 "--launcher-error"
echo "e2e end of session: ok"
