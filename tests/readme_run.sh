#!/usr/bin/env bash
# The README's first command as a newcomer runs it: scripts/run, under a window manager on a
# display of its own, with a home of its own. It must build, copy the answer catalogues into
# the player's data directory, show the game's window and end cleanly when that is closed.
# Usage: tests/readme_run.sh (after scripts/build-run, which scripts/run repeats quickly).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wm=openbox
start=no
source "$root/tests/e2e/lib/session.sh" "$root/build-run/ui/virudu32"

home="$work/home"
mkdir -p "$home"
HOME="$home" XDG_DATA_HOME= LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$root/scripts/run" >"$work/app.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 600); do
  wid=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "scripts/run ended before the window showed"
  sleep 0.2
done
[ -n "$wid" ] || fail "scripts/run showed no window named $title within two minutes"
data="$home/.local/share/mozaran"
for n in 01 02 03 04 05 06 07 08 09 10; do
  cmp -s "$root/build-run/catalogue/ZUZ88_$n.DAT" "$data/ZUZ88_$n.DAT" || fail "ZUZ88_$n.DAT was not copied to $data"
done
expect_title_bar_on_screen "$wid" "the window scripts/run opened"
close_program
[ -f "$data/VIRUDU32.INI" ] || fail "the close wrote no settings into $data"
echo "scripts/run: ok"
