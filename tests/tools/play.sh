#!/usr/bin/env bash
# virudu32-play as a program: a piped script plays and saves a whole game in
# the current directory and prints the board; a malformed line ends the run
# with status 2 and names the line; arguments are refused.
# $1: the virudu32-play program.
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

out=$("$tool" <<'SCRIPT'
block 1
x 3
place N 2 0 6
place Y 4 6 3
place V 2 4 5
place L 2 0 7
place U 0 1 0
place W 2 5 3
place F 6 0 5
place Z 3 5 5
place T 0 5 0
place P 2 4 0
place I 1 0 0
save
board
SCRIPT
)
board=$(tail -n 8 <<<"$out")
expected='IUUUPTTT
IUXUPPTY
IXXXPPTY
IFX**WYY
IFF**WWY
FFNNVZWW
NNNLVZZZ
LLLLVVVZ'
[ "$board" = "$expected" ] || { echo "board printed:"; echo "$board"; exit 1; }
[ "$(head -n 1 <<<"$out")" = "駒Ｘを置く位置を＊から選択" ] || { echo "unexpected first line: $out"; exit 1; }
[ "$(stat -c %s RERODI01.ANS)" = 114 ] || { echo "RERODI01.ANS is not one record"; exit 1; }
[ "$(dd if=RERODI01.ANS bs=1 skip=21 count=4 status=none)" = 0103 ] || { echo "code not 0103"; exit 1; }
[ ! -e VIRUDU32.INI ] || { echo "the settings file was written"; exit 1; }

status=0
err=$(printf 'block 1\nx 3\nplace N 9 0 6\nx 1\n' | "$tool" 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || { echo "malformed line gave status $status"; exit 1; }
grep -qF "line 3: place takes" <<<"$err" || { echo "unexpected error: $err"; exit 1; }

status=0
"$tool" extra </dev/null 2>/dev/null || status=$?
[ "$status" = 2 ] || { echo "an argument gave status $status"; exit 1; }
echo "virudu32-play: ok"
