#!/usr/bin/env bash
# Every kind of window under a window manager, from the settings file's places:
# a place on the screen is kept to the pixel (the frame's top-left corner), a
# place off every screen comes back with the title bar on the screen, and the
# windows without a place (the help, the progress window at first) open on the
# screen beside the main window, not over it.
set -euo pipefail
wm=openbox screen=1024x768x24 start=no
source "$(dirname "$0")/lib/session.sh"
copy_catalogue ZUZ88_01.DAT
head -c 114 /dev/zero | tr '\0' 'Q' >RERODI01.ANS
screen_size

button() { click_at $((326 + 32 * $1)) 350; } # toolbar button n from BtnHebi (0) to BtnQuit (9)

# Where window $1 ($2 names it) must stand: at ($3, $4) when given, else anywhere with its title bar on the screen.
check_place() { # id what [x y]
  if [ $# -eq 4 ]; then
    expect_frame_at "$1" "$3" "$4" "$2"
  else
    expect_title_bar_on_screen "$1" "$2"
  fi
}

# Whether the frame last measured and the main window's frame overlap.
over_main() {
  local x=$fx y=$fy w=$fw h=$fh
  frame_of "$wid"
  [ "$x" -lt $((fx + fw)) ] && [ "$fx" -lt $((x + w)) ] && [ "$y" -lt $((fy + fh)) ] && [ "$fy" -lt $((y + h)) ]
}

# One session that opens every kind of window. Arguments: the places the
# settings file gives ("x y", or "" where the window has to be on the screen
# somewhere), in the order main, version, name, progress, saved forms, all
# answers; then whether the main window leaves room beside it (yes or no).
every_window() {
  local main=$1 about=$2 user=$3 progress=$4 pat=$5 all=$6 beside=$7 id
  start_program || fail "no main window"
  check_place "$wid" "the main window" $main
  find_board

  button 1
  id=$(window_named "バージョン情報")
  check_place "$id" "the version box" $about
  close_window "$id" "the version box"

  button 4
  id=$(window_named "ユーザー名変更")
  check_place "$id" "the name dialog" $user
  close_window "$id" "the name dialog"

  button 2
  id=$(window_named "モザラン ヘルプ")
  check_place "$id" "the help window"
  [ "$beside" = no ] || ! over_main || fail "the help window opened over the main window with room beside it"
  close_window "$id" "the help window"

  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  open_menu alt+v
  xdotool key p
  id=$(window_named "達成状況")
  check_place "$id" "the progress window" $progress
  if [ -z "$progress" ] && [ "$beside" = yes ]; then
    ! over_main || fail "the progress window opened over the main window with room beside it"
  fi
  close_window "$id" "the progress window"

  click_at 117 117
  wait_for 110 110 "192,192,192" "block cell (3, 3)"
  click_at 92 92
  wait_for 84 84 "255,0,0" "X cell (2, 2)"
  button 6
  id=$(window_named "完成形閲覧 KAZMO_01")
  check_place "$id" "the saved-forms viewer" $pat
  close_window "$id" "the saved-forms viewer"
  click_at 40 296
  id=$(window_named "全解答閲覧 KAZMO_01")
  check_place "$id" "the all-answers viewer" $all
  close_window "$id" "the all-answers viewer"
  close_program
}

# Off every screen: the main window far right and below, the others past each edge.
printf '%s\r\n' '[Point]' 'Left=3000' 'Top=2000' 'ShowAllLeft=-5000' 'ShowAllTop=300' 'ShowPatLeft=400' 'ShowPatTop=-900' \
  'UserDlgLeft=1200' 'UserDlgTop=100' 'AbotDlgLeft=100' 'AbotDlgTop=32767' >VIRUDU32.INI
# The main window comes back to the bottom right corner, with room on its left.
every_window "" "" "" "" "" "" yes
for key in Left Top; do
  value=$(grep -a "^$key=" VIRUDU32.INI | tr -d '\r' | cut -d= -f2)
  [ "$value" -ge 0 ] && [ "$value" -lt 768 ] || fail "the main window's place off the screen was written back: $key=$value"
done

# On the screen: every place is kept exactly, the title bar's rows included.
printf '%s\r\n' '[Point]' 'Left=200' 'Top=150' 'ShowAllLeft=600' 'ShowAllTop=20' 'ShowPatLeft=30' 'ShowPatTop=400' \
  'UserDlgLeft=700' 'UserDlgTop=500' 'AbotDlgLeft=0' 'AbotDlgTop=0' '[Option]' 'ProgressLeft=300' 'ProgressTop=250' >VIRUDU32.INI
every_window "200 150" "0 0" "700 500" "300 250" "30 400" "600 20" no
echo "e2e wm places: ok"
