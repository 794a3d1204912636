#!/usr/bin/env bash
# Starts the real program under its own Xvfb, checks the window title and a few
# screenshot pixels (a star, the palette), plays the block and X choice, and quits
# through the End button and its question. Exits non-zero on any failure.
set -euo pipefail
binary=$(realpath "$1")

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && sed "s/^/  program: /" "$work/app.log" >&2
  exit 1
}

# A display of our own: the server itself picks a free number and reports it, so
# several test runs at once never share one.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  display=$(head -n1 "$work/display" 2>/dev/null || true)
  [ -n "$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=":$display"

cd "$work"
QT_QPA_PLATFORM=xcb "$binary" >"$work/app.log" 2>&1 &
app_pid=$!

title="モザラン VIRUDU32.EXE"
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window named $title"
[ "$(xdotool getwindowname "$wid")" = "$title" ] || fail "window title is $(xdotool getwindowname "$wid")"

shot() { import -window root "$work/shot.png"; }
# "r,g,b" of screen pixel (x, y) in the last shot.
pixel() { convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:; }
# Screen pixel of board picture point (x, y).
expect() { # x y colour what
  local got
  got=$(pixel $((ox + $1)) $((oy + $2)))
  [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) of the board picture is $got, expected $3"
}

# Takes shots until board picture point (x, y) shows the colour, then leaves that shot.
wait_for() { # x y colour what
  for _ in $(seq 40); do
    shot
    [ "$(pixel $((ox + $1)) $((oy + $2)))" = "$3" ] && return 0
    sleep 0.25
  done
  fail "$4: pixel ($1, $2) of the board picture never became $3"
}

# Find the board picture below the menu bar: the board's black frame runs down
# board-picture column 29 for 204 pixels from row 29. Wait until it is painted.
frame_top=""
for _ in $(seq 40); do
  shot
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  column=$(convert "$work/shot.png" -crop "1x300+$((X + 29))+$Y" -depth 8 txt:- | tail -n +2)
  frame_top=$(echo "$column" | awk -F'[,:]' '{ if ($0 ~ /#000000/) { if (run == 0) start = $2; run++; if (run == 150) { print start; exit } } else run = 0 }')
  [ -n "$frame_top" ] && break
  sleep 0.25
done
[ -n "$frame_top" ] || fail "board frame not found"
ox=$X
oy=$((Y + frame_top - 29))

expect 43 43 "255,0,0" "star of block position 2"
expect 43 118 "255,0,0" "star of block position 5"
expect 143 143 "0,0,0" "empty cell"
expect 29 100 "0,0,0" "board frame"
expect 400 193 "255,255,255" "orientation panel"
expect 600 6 "255,255,255" "palette: raised highlight of the N icon"
expect 628 6 "0,0,0" "palette: shadow of the N icon"
expect 608 132 "128,128,0" "palette: the U in its icon colour"
expect 140 290 "255,255,255" "no flip button yet"

# Block position 1 (star on cell (3, 3)), then its X on cell (2, 2).
xdotool mousemove $((ox + 117)) $((oy + 117)) click 1
wait_for 110 110 "192,192,192" "block cell (3, 3)"
expect 110 110 "192,192,192" "block cell (3, 3)"
expect 135 135 "192,192,192" "block cell (4, 4)"
expect 92 92 "255,0,0" "X star on cell (2, 2)"
expect 43 43 "0,0,0" "block stars painted over"
xdotool mousemove $((ox + 92)) $((oy + 92)) click 1
wait_for 84 84 "255,0,0" "X cell (2, 2)"
for cell in "2 2" "1 2" "3 2" "2 1" "2 3"; do
  set -- $cell
  expect $((34 + 25 * $1)) $((34 + 25 * $2)) "255,0,0" "X cell ($1, $2)"
done
expect 67 117 "0,0,0" "X star of placement 2 painted over"
flip=$(pixel $((ox + 140)) $((oy + 290)))
[ "$flip" != "255,255,255" ] || fail "the flip button did not appear"

# Alt+O, R: the menu's mnemonics reach the block-position choice again.
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool key --clearmodifiers alt+o
sleep 0.3
xdotool key r
wait_for 43 43 "255,0,0" "star board after オプション(&O) ブロック配置場所選択(&R)"
expect 140 290 "255,255,255" "flip button hidden again"

# End asks "もう止めちゃうの？"; Return answers Yes and the program ends.
xdotool mousemove $((ox + 614)) $((oy + 350)) click 1
modal=0
for _ in $(seq 40); do
  modal=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l)
  [ "$modal" -ge 2 ] && break
  sleep 0.25
done
[ "$modal" -ge 2 ] || fail "no question box after End"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not quit"; fi
wait "$app_pid" || fail "the program exited with status $?"
app_pid=""
grep -q "^\[Point\]" "$work/VIRUDU32.INI" || fail "the settings file was not written at the close"
echo "e2e start: ok"
