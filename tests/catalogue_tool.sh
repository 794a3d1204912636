#!/usr/bin/env bash
# The catalogue tool end to end: the files the build made pass verify, a fresh
# write gives the same bytes, verify refuses damaged copies naming the fault
# (each of the ten files in turn), and show prints record K, numbered K + 1.
# $1: the virudu32-catalogue program, $2: the directory the build wrote.
set -euo pipefail
tool=$1
built=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" verify "$built"

"$tool" write "$work/fresh" 2>/dev/null && { echo "write into a missing directory succeeded"; exit 1; }
mkdir "$work/fresh"
"$tool" write "$work/fresh" >/dev/null
for f in "$built"/ZUZ88_*.DAT; do
  cmp "$f" "$work/fresh/$(basename "$f")"
done
[ "$(ls "$work/fresh" | wc -l)" = 10 ]

# expect_fault NAME FILE MESSAGE: verify of the damaged copy fails and says MESSAGE.
expect_fault() {
  local out
  if out=$("$tool" verify "$work/bad" 2>&1); then
    echo "verify accepted a catalogue with $1"; exit 1
  fi
  grep -qF -- "$3" <<<"$out" || { echo "$1: unexpected message: $out"; exit 1; }
  rm -rf "$work/bad"
}
fresh_copy() { cp -r "$built" "$work/bad"; }

fresh_copy; rm "$work/bad/ZUZ88_07.DAT"
expect_fault "a missing file" ZUZ88_07.DAT "ZUZ88_07.DAT"
fresh_copy; head -c $((74 * 300)) "$built/ZUZ88_04.DAT" >"$work/bad/ZUZ88_04.DAT"
expect_fault "missing records" ZUZ88_04.DAT "ZUZ88_04.DAT: the file holds 300 records, the ranges need 582"
fresh_copy; printf '\x2c\x01' | dd of="$work/bad/ZUZ88_09.DAT" bs=1 seek=$((74 * 100)) conv=notrunc status=none
expect_fault "a wrong number" ZUZ88_09.DAT "ZUZ88_09.DAT: record 100: number 300, expected 101"
fresh_copy; dd if="$built/ZUZ88_02.DAT" of="$work/bad/ZUZ88_02.DAT" bs=74 skip=737 seek=738 count=1 conv=notrunc status=none
expect_fault "a record copied over the next" ZUZ88_02.DAT "ZUZ88_02.DAT: record 738: number 738, expected 739"

# Each file in turn, the tenth included: one record short is refused by name.
for n in $(seq -w 1 10); do
  fresh_copy
  f="$work/bad/ZUZ88_$n.DAT"
  head -c $(($(stat -c %s "$f") - 74)) "$built/ZUZ88_$n.DAT" >"$f"
  expect_fault "file $n one record short" "ZUZ88_$n.DAT" "ZUZ88_$n.DAT: the file holds"
done

# board_of FILE K: record K's board as show prints it, read from the bytes:
# cell (x, y) at 3 + 9x + y of the 74-byte record.
board_of() {
  local cells
  cells=$(dd if="$1" bs=74 skip="$2" count=1 status=none | cut -b 4-74)
  for y in 0 1 2 3 4 5 6 7; do
    for x in 0 1 2 3 4 5 6 7; do printf '%s' "${cells:$((9 * x + y)):1}"; done
    echo
  done
}
# show N K [DIR]: record K counts from 0 and carries the number K + 1.
for nk in "1 0" "10 0" "10 $(($(stat -c %s "$built/ZUZ88_10.DAT") / 74 - 1))" "4 77"; do
  read -r n k <<<"$nk"
  file=$(printf 'ZUZ88_%02d.DAT' "$n")
  out=$("$tool" show "$n" "$k" "$built")
  grep -qF "$file record $k, number $((k + 1))" <<<"$out" || { echo "show $n $k: $(head -n 1 <<<"$out")"; exit 1; }
  [ "$(tail -n 8 <<<"$out")" = "$(board_of "$built/$file" "$k")" ] || { echo "show $n $k printed another board: $out"; exit 1; }
done
# From the enumeration, the same record as from the file.
[ "$("$tool" show 1 5)" = "$("$tool" show 1 5 "$built")" ] || { echo "show 1 5: enumeration and file differ"; exit 1; }
"$tool" show 1 "$(($(stat -c %s "$built/ZUZ88_01.DAT") / 74))" "$built" 2>/dev/null &&
  { echo "show past the last record succeeded"; exit 1; }
echo "catalogue tool: ok"
