#!/usr/bin/env bash
# Two copies of the real program over one settings file, ended by one SIGTERM
# at once as a logout ends them: what another copy wrote while both ran (a
# puzzle record, a viewer's place) survives both closes, and the place one of
# them moved its window to is what the file keeps.
set -euo pipefail
start=no
source "$(dirname "$0")/lib/session.sh"
other_pid=""
# The second copy goes with the first; cleanup reads the script's status from $?.
trap 'status=$?; set +e; [ -z "$other_pid" ] || kill "$other_pid" 2>/dev/null; (exit $status); cleanup' EXIT

# Starts a copy in the working directory and waits for its window: pid and window id.
start_copy() {
  LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$binary" >>"$work/app.log" 2>&1 &
  copy_pid=$!
  copy_wid=""
  for _ in $(seq 100); do
    copy_wid=$(xdotool search --all --onlyvisible --pid "$copy_pid" --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$copy_wid" ] && return 0
    kill -0 "$copy_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no window of copy $copy_pid"
}

for round in 1 2 3; do
  printf '[Point]\r\nLeft=10\r\nTop=10\r\n\r\n[User]\r\nName=abc\r\n' >"$work/VIRUDU32.INI"
  start_copy
  app_pid=$copy_pid a_wid=$copy_wid
  start_copy
  other_pid=$copy_pid b_wid=$copy_wid
  # Another copy closed meanwhile.
  printf '[Point]\r\nLeft=10\r\nTop=10\r\nShowPatLeft=123\r\n\r\n[User]\r\nName=abc\r\n' >"$work/VIRUDU32.INI"
  printf '\r\n[Puzzle]\r\n2026-12-15.1=77\r\n' >>"$work/VIRUDU32.INI"
  # One copy's own change: its window moved, the first copy's in odd rounds.
  moved=$a_wid
  [ $((round % 2)) = 1 ] || moved=$b_wid
  xdotool windowmove "$moved" 200 100
  for _ in $(seq 50); do
    client_origin "$moved"
    [ "$X,$Y" = "200,100" ] && break
    sleep 0.1
  done
  [ "$X,$Y" = "200,100" ] || fail "round $round: the window did not move"
  kill -TERM "$app_pid" "$other_pid"
  for pid in "$app_pid" "$other_pid"; do
    rc=0
    wait "$pid" || rc=$?
    [ "$rc" = 0 ] || fail "round $round: copy $pid ended with status $rc"
  done
  app_pid="" other_pid=""
  for line in "Left=200" "Top=100" "ShowPatLeft=123" "2026-12-15.1=77" "Name=abc"; do
    grep -q "^$line" "$work/VIRUDU32.INI" || fail "round $round: no $line in $(cat "$work/VIRUDU32.INI")"
  done
done
echo "e2e two copies: ok"
