#!/usr/bin/env bash
# The English program under a window manager, framed as a desktop frames it:
# the main window is titled Mozaran; the daily puzzle dialog shows its whole title
# at its first opening; the name dialog asks "Your name:" above the edit box,
# and the Japanese name dialog, after 日本語, has nothing there and its own size.
# Exits non-zero on any failure.
set -euo pipefail
locale=en_US.UTF-8
title="Mozaran"
wm=openbox
source "$(dirname "$0")/lib/session.sh"

# The pixels of screen rectangle (x, y, w, h) of the last shot that are not the colour "r,g,b".
pixels_other_than() { # x y w h colour
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -fill white +opaque "rgb($5)" -fill black -opaque "rgb($5)" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

# A window found by the title the window manager shows (_NET_WM_NAME), once
# framed. Its WM_NAME need not hold a Japanese title: Xlib converts that by the
# program's locale, which may be missing from the machine, as en_US is here.
window_titled() { # title
  local id
  for _ in $(seq 60); do
    for id in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
      if [ "$id" != "$wid" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] &&
        grep -q '=' <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null)"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no window titled $1"
}

# The title bar's middle, between the window's icon and its buttons, of window
# $1 in the last shot, into file $2.
title_middle() { # id file
  frame_of "$1"
  convert "$work/shot.png" -crop "$((fw - 5 * ft))x$((ft - 6))+$((fx + 2 * ft))+$((fy + 3))" +repage "$2"
}

# Whether window $1 shows its whole title. The window manager centres the title
# between the icon and the buttons and cuts one that does not fit out of its
# middle: widened by 200 pixels, the window shows a whole title 100 pixels
# further right and otherwise unchanged, a cut one changed.
title_whole() { # id
  local id=$1 before diff best=""
  shot
  title_middle "$id" "$work/title_a.png"
  before=$fw
  client_size "$id"
  xdotool windowsize "$id" $((W + 200)) "$H"
  for _ in $(seq 40); do
    frame_of "$id"
    [ "$fw" -eq $((before + 200)) ] && break
    sleep 0.1
  done
  [ "$fw" -eq $((before + 200)) ] || fail "window $id did not widen: $fw"
  sleep 0.5
  shot
  frame_of "$id"
  # One pixel either way for the rounding of the centre.
  for shift in 99 100 101; do
    convert "$work/shot.png" -crop "$((before - 5 * ft))x$((ft - 6))+$((fx + 2 * ft + shift))+$((fy + 3))" +repage \
      "$work/title_b.png"
    diff=$(compare -metric AE "$work/title_a.png" "$work/title_b.png" null: 2>&1 || true)
    [ "$diff" = 0 ] && best=0
  done
  [ "$best" = 0 ]
}

# A press beside the board gives the window the keyboard and changes nothing.
xdotool mousemove $((ox + 300)) $((oy + 100)) click 1
sleep 0.2

# View > Daily Puzzle, opened for the first time.
open_menu alt+v
xdotool key d
puzzle=$(window_named "Daily Puzzle")
expect_title_bar_on_screen "$puzzle" "the puzzle dialog"
title_whole "$puzzle" || fail "the puzzle dialog cuts its title"
xdotool key Escape
wait_gone "$puzzle" || true

# Options > Change Your Name: the prompt stands in the green above the edit box.
green="0,128,0"
open_menu alt+o
xdotool key n
user=$(window_named "Change Your Name")
client_size "$user"
[ "${W}x$H" = 259x112 ] || fail "the English name dialog is ${W}x$H"
sleep 0.3
shot
client_origin "$user"
[ "$(pixels_other_than $((X + 8)) $((Y + 8)) 120 18 "$green")" -gt 20 ] || fail "no prompt above the edit box"
[ "$(pixels_other_than $((X + 8)) $((Y + 31)) 241 24 "$green")" -gt 1000 ] || fail "no edit box below the prompt"
xdotool key Escape
wait_gone "$user" || true

# Options > Language > 日本語; the Japanese name dialog has only its green above the edit box.
xdotool windowfocus "$wid" 2>/dev/null || true
open_menu alt+o
open_submenu g
xdotool key Down Return
for _ in $(seq 40); do
  [ "$(xdotool getwindowname "$wid")" = "モザラン VIRUDU32.EXE" ] && break
  sleep 0.25
done
[ "$(xdotool getwindowname "$wid")" = "モザラン VIRUDU32.EXE" ] || fail "no Japanese title after 日本語"
open_menu alt+o
xdotool key n
user=$(window_titled "ユーザー名変更")
client_size "$user"
[ "${W}x$H" = 259x92 ] || fail "the Japanese name dialog is ${W}x$H"
sleep 0.3
shot
client_origin "$user"
[ "$(pixels_other_than "$X" "$Y" 259 11 "$green")" = 0 ] || fail "the Japanese dialog shows something above its edit box"
[ "$(pixels_other_than $((X + 8)) $((Y + 11)) 241 24 "$green")" -gt 1000 ] || fail "no Japanese edit box"
xdotool key Escape
wait_gone "$user" || true

close_program
echo "e2e wm_english: ok"
