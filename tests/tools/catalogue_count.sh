#!/usr/bin/env bash
# virudu32-catalogue count: one line per classic rectangle (rows x columns,
# all tilings, tilings up to rotation and mirror), and exit status 2 with a
# message on stderr and nothing on stdout for any other board.
# $1: the virudu32-catalogue program.
set -euo pipefail
tool=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for line in "6x10 9356 2339" "5x12 4040 1010" "4x15 1472 368" "3x20 8 2"; do
  out=$("$tool" count "${line%% *}")
  [ "$out" = "$line" ] || { echo "count ${line%% *}: printed '$out', expected '$line'"; exit 1; }
done
for board in 10x6 8x8 6x10x 6X10 " 6x10" ""; do
  status=0
  out=$("$tool" count "$board" 2>"$err") || status=$?
  [ "$status" = 2 ] || { echo "count '$board': exit status $status, expected 2"; exit 1; }
  [ -z "$out" ] || { echo "count '$board' printed '$out'"; exit 1; }
  grep -qF "no such board" "$err" || { echo "count '$board': unexpected message '$(cat "$err")'"; exit 1; }
done
status=0
"$tool" count >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || { echo "count without a board: exit status $status, expected 2"; exit 1; }
echo "catalogue count: ok"
