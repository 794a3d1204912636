#!/usr/bin/env bash
# The catalogue tool end to end: the files the build made pass verify, a fresh
# write gives the same bytes, verify refuses damaged copies naming the fault
# (each of the ten files in turn, and the rectangles' catalogues), and show
# prints record K, numbered K + 1.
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
for f in "$built"/ZUZ88_*.DAT "$built"/RECT*.DAT; do
  cmp "$f" "$work/fresh/$(basename "$f")"
done
[ "$(ls "$work/fresh" | wc -l)" = 14 ]
# The bytes the one-thread writer made before the searches were shared out
# over the cores: the order the threads finish in must change none of them.
(cd "$work/fresh" && sha256sum -c --quiet) <<'EOF2'
b5e8020796493d9fc7eae85789e281812b38fab9768f82050128254cbd8d6f2b  ZUZ88_01.DAT
d836cf03bade6e654245cac0911c7ac2615d512c8fcf6e34080455c1d8a548fc  ZUZ88_02.DAT
26e0e7c65a2eabc0104f261597364a4a24634ac73faa040b6bb27da605839a46  ZUZ88_03.DAT
3b1191d6438e4c42be8d8b2cb72a0e3b662cc83639c797a59664306f44e1dcce  ZUZ88_04.DAT
282b54db69221ae0dc61f171e214bbbac8348037475fdff898241c6b64905e44  ZUZ88_05.DAT
630ded2285540aadff496dd915c9ceeb8f044197e7d61f17f23265aed9c5528e  ZUZ88_06.DAT
f5627def91bb9ecac3c0934afa0edcde9e473687f02641a8a4ad9c7320778973  ZUZ88_07.DAT
91df5d49bcc9a360c536b6e0170fb36bdd7df6ffc0904efe7ebf921417674c73  ZUZ88_08.DAT
58a00497712281af150c104e2c108211eda07fcf3ee8f7c0cbacdaa19eac0835  ZUZ88_09.DAT
a336acd14ef885fc63e6b6e1fcbca78ec4999a45f232059c0b0ec882a3142668  ZUZ88_10.DAT
2a16b478723b779612934277a2a78993e241c64e76719080bc9e38a3c5fe8863  RECT6X10.DAT
84c721903826627d103936dfcdc885b4cda1017c5956c90fa1438963e93090a0  RECT5X12.DAT
565f499323050f31bcefe28839c2e58d387df5222443bd50511268879cd61a5e  RECT4X15.DAT
4e490c9582fb669fee57a0c4b4fc38591846f7ce50f5ce4777f8629d6dcc6d49  RECT3X20.DAT
EOF2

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

# The rectangles' catalogues: missing, one record short, a record turned.
fresh_copy; rm "$work/bad/RECT3X20.DAT"
expect_fault "a missing rectangle catalogue" RECT3X20.DAT "RECT3X20.DAT"
fresh_copy; head -c $((63 * 367)) "$built/RECT4X15.DAT" >"$work/bad/RECT4X15.DAT"
expect_fault "a rectangle one record short" RECT4X15.DAT "RECT4X15.DAT: 23121 bytes, not 368 records of 63"
fresh_copy
# Record 0 of the 6x10 with its 60 cells in the reverse order: its half turn.
{ head -c 3 "$built/RECT6X10.DAT"; dd if="$built/RECT6X10.DAT" bs=1 skip=3 count=60 status=none | rev; } |
  dd of="$work/bad/RECT6X10.DAT" conv=notrunc status=none
expect_fault "a rectangle record turned" RECT6X10.DAT "RECT6X10.DAT: record 0: not the smallest of its images"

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
