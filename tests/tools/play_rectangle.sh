#!/usr/bin/env bash
# virudu32-play on the 6x10 rectangle: a whole game of all twelve pieces,
# saved to RECT6X10.ANS under its catalogue number, the same solution turned
# by a half turn refused, progress counted, a puzzle started and the 8x8 back;
# a board that is no rectangle ends the run with status 2.
# $1: the virudu32-play program.
set -euo pipefail
tool=$1
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

game='board 6x10
place N 1 0 0
place Y 1 3 0
place P 8 7 0
place Z 1 0 1
place F 2 2 2
place W 4 5 2
place V 3 0 2
place X 1 6 3
place U 2 8 2
place T 3 4 3
place L 3 0 5
place I 1 5 5
board
save
progress'
out=$("$tool" --lang en <<<"$game")
expected='NNNYYYYPPP
ZZNNFYWWPP
VZFFFWWXUU
VZZFTWXXXU
VVVLTTTXUU
LLLLTIIIII'
[ "$(sed -n '14,19p' <<<"$out")" = "$expected" ] || fail "board printed: $out"
[ "$(tail -n 1 <<<"$out")" = "6x10 1/2339" ] || fail "progress: $(tail -n 1 <<<"$out")"
[ "$(stat -c %s RECT6X10.ANS)" = 114 ] || fail "RECT6X10.ANS is not one record"
[ "$(dd if=RECT6X10.ANS bs=1 skip=43 count=60 status=none)" = "$(tr -d '\n' <<<"$expected")" ] ||
  fail "the record's board is not the form row by row"
number=$(dd if=RECT6X10.ANS bs=1 skip=21 count=4 status=none)
[[ $number =~ ^[0-9]{4}$ ]] && [ "$number" != 0000 ] || fail "the record's code is '$number'"

# The half turn of the same solution: refused, nothing written.
turned='board 6x10
place N 4 6 4
place Y 4 3 5
place V 1 7 1
place L 2 6 0
place U 3 0 1
place W 2 2 4
place F 4 5 3
place Z 1 7 2
place T 2 3 1
place P 5 0 4
place I 1 0 0
place X 1 1 2
board
save'
out=$("$tool" --lang en <<<"$turned")
[ "$(sed -n '14,19p' <<<"$out")" = "$(printf '%s\n' IIIIITLLLL UUXTTTLVVV UXXXWTFZZV UUXWWFFFZV PPWWYFNNZZ PPPYYYYNNN)" ] ||
  fail "turned board: $out"
[ "$(tail -n 1 <<<"$out")" = "This solution is already saved" ] || fail "the turned save said: $(tail -n 1 <<<"$out")"
[ "$(stat -c %s RECT6X10.ANS)" = 114 ] || fail "the turned solution was written"

# Undo, redo, a hint, a puzzle with its fixed pieces, and back to the 8x8.
out=$("$tool" --lang en <<<'board 3x20
place I 1 0 0
undo
redo
board
puzzle 2026-12-18 3
board
remove I
board 8x8
board')
[ "$(sed -n 5,7p <<<"$out")" = "$(printf '%s\n' IIIII............... .................... ....................)" ] ||
  fail "redo on 3x20: $out"
[ "$(sed -n 8p <<<"$out")" = "Daily puzzle: 8 pieces to go" ] || fail "the puzzle said: $(sed -n 8p <<<"$out")"
[ "$(sed -n 9,11p <<<"$out" | tr -cd . | wc -c)" = 40 ] || fail "the level 3 puzzle leaves not 40 cells: $out"
[ "$(sed -n 12p <<<"$out")" = "That piece stays put!" ] || fail "a fixed piece taken off: $out"
[ "$(tail -n 8 <<<"$out")" = "$(printf '........\n%.0s' 1 2 3 4 5 6 7 8)" ] || fail "8x8 board: $out"

status=0
err=$("$tool" <<<'board 7x9' 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "board 7x9 gave status $status"
grep -qF "line 1: board takes 8x8, 6x10, 5x12, 4x15 or 3x20" <<<"$err" || fail "unexpected error: $err"
echo "virudu32-play on rectangles: ok"
