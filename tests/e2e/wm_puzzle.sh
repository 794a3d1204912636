#!/usr/bin/env bash
# Today's puzzle under a window manager: while it is played its date, level,
# pieces left and clock show beside the board (nothing shows there before);
# its fixed pieces carry a mark on the board and in the palette that a placed
# piece has not; minimised, its clock stops and the title says so; and Restart
# (Ctrl+R) takes the player's piece off again.
set -euo pipefail
wm=openbox
screen=1024x768x24
source "$(dirname "$0")/lib/session.sh"
copy_catalogue ZUZ88_10.DAT 'ZUZ88_*.DAT'
play="$(dirname "$binary")/../tools/virudu32-play"
[ -x "$play" ] || fail "no virudu32-play next to the program"
letters=NYVLUWFZTPI
today=$(date +%F)
board=$(cd "$work" && printf 'puzzle %s 1\nboard\n' "$today" | "$play" --lang ja | tail -n 8)
move=$(cd "$work" && printf 'puzzle %s 1\nhint\n' "$today" | "$play" --lang ja | grep -m1 '^place ' || true)
[ -n "$move" ] || fail "virudu32-play gave no hint for today's puzzle"

# Dark pixels in the white corner right of the board, where the status shows.
ink() { convert "$work/shot.png" -crop "$((346 * px))x$((74 * px))+$((ox + 244 * px))+$((oy + 30 * px))" +repage \
  -colorspace gray -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info:; }
title_now() { xprop -id "$wid" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

shot
[ "$(ink)" = 0 ] || fail "the status corner shows something before any puzzle"

xdotool mousemove $(at 300 150) click 1
open_menu alt+v
xdotool key t
dialog=$(window_named "今日のパズル")
for _ in $(seq 40); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] && break; sleep 0.1; done
xdotool key Return
block=$(echo "$board" | awk '{ i = index($0, "*"); if (i) { print i - 1, NR - 1; exit } }')
wait_for $((42 + 25 * ${block% *})) $((42 + 25 * ${block#* })) "192,192,192" "the puzzle's block"
sleep 0.3
shot
[ "$(ink)" -gt 100 ] || fail "no status beside the board during the puzzle"

# A fixed piece's cell carries the mark (white inside black, in its lower right); its palette slot too.
fixed=$(echo "$board" | awk '{ for (i = 1; i <= 8; i++) { c = substr($0, i, 1); if (c ~ /[NYVLUWFZTPI]/) { print i - 1, NR - 1, c; exit } } }')
[ -n "$fixed" ] || fail "today's puzzle has no fixed piece: $board"
read -r fx_cell fy_cell fixed_letter <<<"$fixed"
expect $((49 + 25 * fx_cell)) $((49 + 25 * fy_cell)) "255,255,255" "the mark on fixed piece $fixed_letter at ($fx_cell, $fy_cell)"
slot=$(( $(expr index "$letters" "$fixed_letter") - 1 ))
expect $((600 + 22)) $((1 + 30 * slot + 22)) "255,255,255" "the mark on the fixed $fixed_letter's palette slot"

# The player's own piece, placed by keys where the hint says, has no mark.
read -r _ piece_letter orientation anchor_x anchor_y <<<"$move"
key_letter=$(echo "$piece_letter" | tr 'A-Z' 'a-z')
xdotool key "$key_letter" "$orientation"
keys=()
for _ in $(seq 7); do keys+=(Left Up); done
for _ in $(seq "$anchor_x"); do keys+=(Right); done
for _ in $(seq "$anchor_y"); do keys+=(Down); done
xdotool key "${keys[@]}" Return
sleep 0.5
shot
placed=$(pixel $((ox + px * (43 + 25 * anchor_x))) $((oy + px * (43 + 25 * anchor_y))))
[ "$placed" != "0,0,0" ] || fail "the hinted $piece_letter was not placed at ($anchor_x, $anchor_y)"
[ "$(pixel $((ox + px * (49 + 25 * anchor_x))) $((oy + px * (49 + 25 * anchor_y))))" = "$placed" ] ||
  fail "the player's own $piece_letter carries the fixed pieces' mark"

# Minimised, the clock stands still and the title says so; back, it runs again.
plain=$(title_now)
xdotool windowminimize "$wid"
for _ in $(seq 40); do case "$(title_now)" in *時計は止まっています*) break ;; esac; sleep 0.1; done
case "$(title_now)" in *時計は止まっています*) ;; *) fail "minimised, the title says nothing of the clock: $(title_now)" ;; esac
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowmap "$wid"
for _ in $(seq 40); do [ "$(title_now)" = "$plain" ] && break; sleep 0.1; done
[ "$(title_now)" = "$plain" ] || fail "restored, the title is still $(title_now)"

# Restart: asked, as the player's piece would be lost, and the piece goes.
xdotool key ctrl+r
answer Return
wait_for $((43 + 25 * anchor_x)) $((43 + 25 * anchor_y)) "0,0,0" "the player's $piece_letter gone after Restart"
expect $((49 + 25 * fx_cell)) $((49 + 25 * fy_cell)) "255,255,255" "the fixed $fixed_letter still there after Restart"
quit_program
echo "e2e wm puzzle: ok"
