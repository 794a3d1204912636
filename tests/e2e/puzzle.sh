#!/usr/bin/env bash
# Today's puzzle in the real program: 表示 → 今日のパズル opens the dialog,
# its Start sets up today's Easy puzzle, the same board that virudu32-play
# makes for today (empty cells black, the others painted), and the palette
# shows the fixed pieces used. A puzzle started but not solved leaves no
# [Puzzle] section in the settings file.
set -euo pipefail
source "$(dirname "$0")/lib/session.sh"
copy_catalogue ZUZ88_10.DAT 'ZUZ88_*.DAT'
play="$(dirname "$binary")/../tools/virudu32-play"
[ -x "$play" ] || fail "no virudu32-play next to the program"

today=$(date +%F)
board=$(cd "$work" && printf 'puzzle %s 1\nboard\n' "$today" | "$play" | tail -n 8)
[ "$(echo "$board" | wc -l)" = 8 ] || fail "virudu32-play gave no board: $board"

# A press beside the board gives the window the keyboard and changes nothing.
xdotool mousemove $((ox + scale * 300)) $((oy + scale * 100)) click 1
sleep 0.2
open_menu alt+v
xdotool key t
dialog=""
for _ in $(seq 40); do
  dialog=$(xdotool search --onlyvisible --name "^今日のパズル\$" 2>/dev/null | head -n1 || true)
  [ -n "$dialog" ] && break
  sleep 0.25
done
[ -n "$dialog" ] || fail "no window 今日のパズル"
for _ in $(seq 40); do
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] && break
  sleep 0.1
done
xdotool key Return # 始める, the default button: today, 易

# Wait for the block, silver, then read the whole board off that shot.
block=$(echo "$board" | awk '{ i = index($0, "*"); if (i) { print i - 1, NR - 1; exit } }')
wait_for $((42 + 25 * ${block% *})) $((42 + 25 * ${block#* })) "192,192,192" "the puzzle's block"
row=0
while IFS= read -r line; do
  for col in 0 1 2 3 4 5 6 7; do
    got=$(pixel $((ox + scale * (42 + 25 * col))) $((oy + scale * (42 + 25 * row))))
    if [ "${line:$col:1}" = "." ]; then
      [ "$got" = "0,0,0" ] || fail "cell ($col, $row) should be empty: $got"
    else
      [ "$got" != "0,0,0" ] || fail "cell ($col, $row) should hold ${line:$col:1}"
    fi
  done
  row=$((row + 1))
done <<<"$board"

quit_program
if grep -qa "Puzzle" "$work/VIRUDU32.INI"; then fail "an unsolved puzzle wrote a record: $(cat "$work/VIRUDU32.INI")"; fi
echo "e2e puzzle: ok"
