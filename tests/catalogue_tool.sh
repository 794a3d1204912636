#!/usr/bin/env bash
# The catalogue tool end to end: the files the build made pass verify, a fresh
# write gives the same bytes, and verify refuses damaged copies naming the fault.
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
