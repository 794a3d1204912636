#!/usr/bin/env bash
# virudu32-play as a program: a piped script plays and saves a whole game in
# the current directory and prints the board; a malformed line ends the run
# with status 2 and names the line; unknown arguments are refused; it answers in
# the window's language (settings file, then locale, or --lang) and --seed repeats
# its quips; --help and --version answer without playing; a settings file
# far too large is not read. Lines are bounded,
# errors quote little, lost output stops the run, a hint names its anchor as
# column then row, and copies saving one board at once save it once.
# $1: the virudu32-play program.
set -euo pipefail
tool=$1
changelog=$(cd "$(dirname "$0")/../.." && pwd)/debian/changelog
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

SCRIPT_MOVES=$(cat <<'SCRIPT'
block 1
x 3
place N 3 0 6
place Y 5 6 3
place V 3 4 5
place L 3 0 7
place U 1 1 0
place W 3 5 3
place F 7 0 5
place Z 4 5 5
place T 1 5 0
place P 3 4 0
place I 2 0 0
save
board
SCRIPT
)
out=$("$tool" <<<"$SCRIPT_MOVES")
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

for args in extra "--lang fr" "--seed" "--seed -1" "--seed 4294967296"; do
  status=0
  # shellcheck disable=SC2086
  err=$("$tool" $args </dev/null 2>&1 >/dev/null) || status=$?
  [ "$status" = 2 ] || { echo "'$args' gave status $status"; exit 1; }
  [ "$(wc -l <<<"$err")" = 1 ] || { echo "'$args' gave more than one line: $err"; exit 1; }
done
for option in --help --version; do
  out=$("$tool" "$option" </dev/null) || { echo "$option failed"; exit 1; }
  grep -q "virudu32-play" <<<"$out" || { echo "$option printed: $out"; exit 1; }
done
[ "$("$tool" --version)" = "virudu32-play (mozaran) $(sed -n '1s/^mozaran (\(.*\)).*/\1/p' "$changelog")" ] ||
  { echo "--version is not the changelog's version"; exit 1; }
# Every command the reader knows is in the help.
commands=$("$tool" --help | sed -n '/^Commands:/,/virudu32-play(6)/p' | tr '\n' ' ')
for command in "block N" "x K" "place P O C R" "remove P" "undo" "redo" "flip" "new" "name TEXT" "save" "board" \
  "progress" "hint" "deadend on|off" "puzzle DATE LEVEL"; do
  case "$commands" in
  *": $command,"* | *", $command,"* | *", $command;"*) ;;
  *) echo "--help leaves out $command: $commands"; exit 1 ;;
  esac
done
# An answer that cannot be written is a failure, --help and --version too.
for option in --help --version; do
  status=0
  "$tool" "$option" </dev/null >/dev/full 2>/dev/null || status=$?
  [ "$status" = 1 ] || { echo "$option >/dev/full gave status $status"; exit 1; }
done

# The language: the locale, then the settings file, and --lang over both.
rm -f ./*.ANS VIRUDU32.INI
script='block 1
x 3
place N 3 0 6
name José'
first_and_last() { sed -n '1p;$p' | paste -sd'|'; }
english="Click a star to place the X|Names can't contain “é”."
japanese='駒Ｘを置く位置を＊から選択|「é」は名前に保存できない文字です。'
check() { # what expected output
  [ "$2" = "$3" ] || { echo "$1: got '$3', expected '$2'"; exit 1; }
}
check "LC_ALL=C" "$japanese" "$("$tool" <<<"$script" | first_and_last)"
check "LC_ALL=en_US.UTF-8" "$english" "$(LC_ALL=en_US.UTF-8 "$tool" <<<"$script" | first_and_last)"
check "LANG=ja_JP.UTF-8" "$japanese" "$(env -u LC_ALL LANG=ja_JP.UTF-8 "$tool" <<<"$script" | first_and_last)"
check "--lang en" "$english" "$("$tool" --lang en <<<"$script" | first_and_last)"
printf '[Option]\r\nLanguage=en\r\n' >VIRUDU32.INI
check "Language=en" "$english" "$("$tool" <<<"$script" | first_and_last)"
check "Language=en, --lang ja" "$japanese" "$("$tool" --lang ja <<<"$script" | first_and_last)"
rm VIRUDU32.INI

# The same seed, the same quips.
moves=$(sed -n '/^place/p' <<<"$SCRIPT_MOVES")
quips() { printf 'block 1\nx 3\n%s\n' "$moves" | "$tool" "$@" | tail -n +3; }
[ "$(quips --seed 7)" = "$(quips --seed 7)" ] || { echo "--seed 7 gave two different runs"; exit 1; }
[ "$(quips --seed 7)" != "$(quips --seed 8)" ] || { echo "--seed 7 and 8 gave the same quips"; exit 1; }

# The whole game, saved, without the board at the end.
game_script=$(sed '$d' <<<"$SCRIPT_MOVES")

# With no name in the settings file the save goes under the default name of the
# language spoken; a name the file holds, the Japanese default too, stays.
completer() { head -c 20 RERODI01.ANS | iconv -f CP932 -t UTF-8; }
rm -f RERODI01.ANS VIRUDU32.INI
"$tool" --lang en <<<"$game_script" >/dev/null
check "English, no settings file" "Player              " "$(completer)"
rm RERODI01.ANS
"$tool" --lang ja <<<"$game_script" >/dev/null
check "Japanese, no settings file" "ヌガペロ            " "$(completer)"
rm RERODI01.ANS
printf '[User]\r\nName=%s\r\n' "$(printf 'ヌガペロ' | iconv -f UTF-8 -t CP932)" >VIRUDU32.INI
"$tool" --lang en <<<"$game_script" >/dev/null
check "English, the file's name" "ヌガペロ            " "$(completer)"
rm -f RERODI01.ANS VIRUDU32.INI

# A sparse settings file of 64 GiB is not read (it once cost the run its
# memory and its life): the game plays on the defaults and leaves the file.
truncate -s 64G VIRUDU32.INI
"$tool" --lang ja <<<"$game_script" >/dev/null || { echo "a 64 GiB settings file stopped the run"; exit 1; }
check "a 64 GiB settings file, the default name" "ヌガペロ            " "$(completer)"
check "a 64 GiB settings file, left as it is" 68719476736 "$(stat -c %s VIRUDU32.INI)"
rm -f RERODI01.ANS VIRUDU32.INI

# Endless input: the reader stops at the bound instead of reading on (the
# timeout only catches a reader that never stops).
status=0
err=$(timeout 60 "$tool" </dev/zero 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || { echo "/dev/zero gave status $status"; exit 1; }
grep -qF "line 1: longer than 4096 bytes" <<<"$err" || { echo "unexpected error: $err"; exit 1; }
status=0
err=$( { printf 'block 1\n'; head -c 4096 /dev/zero | tr '\0' a; printf '\nblock 2\n'; } | "$tool" 2>&1 >/dev/null) ||
  status=$?
[ "$status" = 2 ] && grep -qF "line 2: unknown command" <<<"$err" || { echo "4096 bytes: $status $err"; exit 1; }
status=0
err=$( { printf 'block 1\n'; head -c 4097 /dev/zero | tr '\0' a; printf '\n'; } | "$tool" 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] && grep -qF "line 2: longer than 4096 bytes" <<<"$err" || { echo "4097 bytes: $status $err"; exit 1; }

# A bad word is quoted short, its control bytes escaped.
status=0
err=$( { printf 'zz\001\033[31m'; head -c 300 /dev/zero | tr '\0' 5; printf '\n'; } | "$tool" 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || { echo "bad word gave status $status"; exit 1; }
grep -qF "unknown command 'zz\x01\x1b[31m" <<<"$err" || { echo "control bytes not escaped: $err"; exit 1; }
[ "$(LC_ALL=C tr -d -c '\001\033' <<<"$err" | wc -c)" = 0 ] || { echo "control bytes in the error"; exit 1; }
[ "$(grep -o 5 <<<"$err" | wc -l)" -le 80 ] || { echo "quoted too much: $err"; exit 1; }

# Output that cannot be written: status 1 after the first command, and the
# save at the end of the script never runs.
for target in full closed; do
  rm -f RERODI01.ANS
  status=0
  if [ $target = full ]; then
    "$tool" <<<"$game_script" >/dev/full 2>err.txt || status=$?
  else
    "$tool" <<<"$game_script" >&- 2>err.txt || status=$?
  fi
  [ "$status" = 1 ] || { echo "stdout $target gave status $status"; exit 1; }
  grep -qF "line 1: cannot write" err.txt || { echo "stdout $target: $(cat err.txt)"; exit 1; }
  [ ! -e RERODI01.ANS ] || { echo "stdout $target: commands ran on"; exit 1; }
done

# A reader that went away still ends the program by SIGPIPE, as before (unless
# this shell was started with SIGPIPE ignored, which the program would inherit).
if (( (0x$(sed -n 's/^SigIgn:\t//p' /proc/$$/status) >> 12) & 1 )); then
  echo "SIGPIPE is ignored here: its check skipped"
else
  set +o pipefail
  yes board | head -n 200000 | "$tool" | head -n 1 >/dev/null
  status=${PIPESTATUS[2]}
  set -o pipefail
  [ "$status" = 141 ] || { echo "a closed pipe gave status $status, not SIGPIPE's 141"; exit 1; }
fi

# The hinted anchor is column then row: with I down column 0 from row 0, the
# first empty cell is column 0, row 5; played back, the piece covers it.
hint=$(printf 'block 1\nx 3\nplace I 2 0 0\nhint\n' | "$tool" | tail -n 1)
read -r verb letter orientation column row <<<"$hint"
[ "$verb $column $row" = "place 0 5" ] || { echo "hint: $hint"; exit 1; }
board=$(printf 'block 1\nx 3\nplace I 2 0 0\n%s\nboard\n' "$hint" | "$tool" | tail -n 8)
[ "$(sed -n 6p <<<"$board" | cut -c1)" = "$letter" ] || { echo "hint played back: $board"; exit 1; }

# Eight copies saving the same board at once, several rounds: one record each time.
for round in 1 2 3 4 5; do
  rm -f RERODI01.ANS
  pids=()
  for copy in 1 2 3 4 5 6 7 8; do
    "$tool" <<<"$game_script" >/dev/null &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  [ "$(stat -c %s RERODI01.ANS)" = 114 ] || { echo "round $round: $(stat -c %s RERODI01.ANS) bytes"; exit 1; }
done
echo "virudu32-play: ok"
