#!/usr/bin/env bash
# The real program under an English locale: found by its English title, then
# 日本語 chosen from Options > Language retitles the open window at once, and
# the close keeps the choice in the settings file. Exits non-zero on any failure.
set -euo pipefail
locale=en_US.UTF-8
title="Mozaran"
source "$(dirname "$0")/lib/session.sh"

expect 43 43 "255,0,0" "star of block position 2"

xdotool windowfocus "$wid" 2>/dev/null || true
open_menu alt+o
open_submenu g
# The submenu opens on 自動; the next entry is 日本語.
xdotool key Down Return
japanese="モザラン VIRUDU32.EXE"
for _ in $(seq 40); do
  [ "$(xdotool getwindowname "$wid")" = "$japanese" ] && break
  sleep 0.25
done
[ "$(xdotool getwindowname "$wid")" = "$japanese" ] || fail "window title is $(xdotool getwindowname "$wid") after 日本語"

# 終了(&X) from the menu, and Return for はい.
open_menu alt+f
xdotool key x
# The question box: a window of the Japanese title, not the main one, holding the focus.
box=""
for _ in $(seq 40); do
  focus=$(xdotool getwindowfocus 2>/dev/null || true)
  if [ -n "$focus" ] && [ "$focus" != "$wid" ] && [ "$(xdotool getwindowname "$focus" 2>/dev/null)" = "$japanese" ]; then
    box=$focus
    break
  fi
  sleep 0.25
done
[ -n "$box" ] || fail "no question box holding the focus after 終了"
xdotool key Return
wait_for_exit "終了"
grep -q "^Language=ja" "$work/VIRUDU32.INI" || fail "the settings file does not keep Language=ja"
echo "e2e english: ok"
