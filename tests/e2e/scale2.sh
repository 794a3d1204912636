#!/usr/bin/env bash
# The real program at a desktop scale of 2 under its own Xvfb, at the size of 200%
# (sizes count the screen's real pixels): the window is twice the designed size,
# every picture is enlarged pixel for pixel, the message line's text is
# drawn at the larger size, and presses on the last screen pixel of a star, a
# palette slot, an orientation and a board cell land where they land at scale 1.
# Exits non-zero on any failure.
set -euo pipefail
scale=2
screen=1400x900x24
start=no
source "$(dirname "$0")/lib/session.sh"
printf '[Option]\r\nSize=200\r\n' >VIRUDU32.INI
start_program || fail "no window named $title"
find_board

# A press on the bottom-right screen pixel of board picture pixel (x, y): the
# pointer then sits half a pixel past (x, y), where rounding would step over.
press_last() { xdotool mousemove $((ox + 2 * $1 + 1)) $((oy + 2 * $2 + 1)) click 1; }

# The 2 x 2 screen pixels of board picture pixel (x, y) all show the colour.
expect_block() { # x y colour what
  local got
  got=$(convert "$work/shot.png" -crop "2x2+$((ox + 2 * $1))+$((oy + 2 * $2))" +repage -depth 8 txt:- |
    tail -n +2 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/' | sort -u | paste -sd' ')
  [ "$got" = "$3" ] || fail "$4: the screen pixels of ($1, $2) are $got, expected all $3"
}

# Screen pixels in the area w x h at board picture point (x, y) that differ from
# the area enlarged pixel for pixel from every second pixel of it: 0 when the area
# is made of whole, equal 2 x 2 blocks.
unequal_blocks() { # x y w h
  convert "$work/shot.png" -crop "$((2 * $3))x$((2 * $4))+$((ox + 2 * $1))+$((oy + 2 * $2))" +repage "$work/area.png"
  convert "$work/area.png" -sample 50% -sample 200% "$work/sampled.png"
  compare -metric AE "$work/area.png" "$work/sampled.png" null: 2>&1 || true
}
expect_sharp() { # x y w h what
  local n
  n=$(unequal_blocks "$1" "$2" "$3" "$4")
  [ "$n" = 0 ] || fail "$5: $n screen pixels break the 2 x 2 blocks (blur or a half-pixel shift)"
}

# Twice the size: the window is 1264 wide, and the board's frame (found by the
# session as a long black run at screen column 2 x 29) lies whole on doubled pixels.
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 1264 ] || fail "window width is $WIDTH at scale 2, expected 1264"
shot
for y in 29 100 232; do expect_block 29 "$y" "0,0,0" "board frame"; done
expect_block 28 100 "255,255,255" "white outside the frame"
expect_block 30 100 "192,192,192" "grid line inside the frame"
expect_block 43 43 "255,0,0" "star of block position 2"
expect_block 600 6 "255,255,255" "palette: raised highlight of the N icon"
expect_block 628 6 "0,0,0" "palette: shadow of the N icon"
expect_sharp 0 0 598 332 "the board picture at start"
expect_sharp 600 1 30 330 "the palette at start"
expect_sharp 310 334 320 32 "the buttons"

# The start prompt is text drawn at the larger size: its ink is about twice the
# 15-pixel font's height, and it is not a picture made of 2 x 2 blocks.
convert "$work/shot.png" -crop "600x52+$((ox + 8))+$((oy + 674))" +repage -colorspace gray -threshold 50% "$work/msg.png"
ink=$(convert "$work/msg.png" -format "%@" info:)
ink_height=$(echo "$ink" | sed -E 's/^[0-9]+x([0-9]+).*/\1/')
{ [ "$ink_height" -ge 22 ] && [ "$ink_height" -le 40 ]; } ||
  fail "the message text is $ink_height screen pixels high ($ink), expected 22 to 40"
[ "$(unequal_blocks 4 337 300 26)" != 0 ] || fail "the message text is enlarged pixels, not drawn at the larger size"

# Block position 1: its star's click area on cell (3, 3) ends at pixel 128.
press_last 128 128
wait_for 110 110 "192,192,192" "block cell (3, 3) after a press on the star's last pixel"
shot
for cell in "3 3" "4 3" "3 4" "4 4"; do
  set -- $cell
  expect_block $((34 + 25 * $1)) $((34 + 25 * $2)) "192,192,192" "block cell ($1, $2)"
done
expect_block 92 92 "255,0,0" "X star on cell (2, 2)"

# The X on (2, 2): its click area ends at pixel 103.
press_last 103 103
wait_for 84 84 "255,0,0" "X cell (2, 2) after a press on the star's last pixel"
shot
for cell in "2 2" "1 2" "3 2" "2 1" "2 3"; do
  set -- $cell
  expect_block $((34 + 25 * $1)) $((34 + 25 * $2)) "255,0,0" "X cell ($1, $2)"
done

# Palette slot 0 (the N) ends at palette row 29, board picture row 30.
press_last 615 30
wait_for 600 7 "0,0,0" "the N's slot pressed"
wait_for 403 223 "0,0,0" "the N's orientation pictures on the panel"
shot
expect_block 600 37 "255,255,255" "the Y's slot untouched"

# Orientation 0's square ends at (439, 259); the highlight inverts its black inside.
press_last 439 259
wait_for 403 223 "255,255,255" "orientation 0 highlighted"
shot
expect_block 443 263 "0,0,0" "orientation 5 not highlighted"
expect_block 443 223 "0,0,0" "orientation 1 not highlighted"

# The N in orientation 0 with its anchor on cell (4, 0), pressed on the cell's
# last pixel (154, 54): it covers (4..6, 0) and (6..7, 1).
press_last 154 54
wait_for 143 43 "0,0,128" "N on cell (4, 0)"
shot
for cell in "4 0" "5 0" "6 0" "6 1" "7 1"; do
  set -- $cell
  expect_block $((34 + 25 * $1)) $((34 + 25 * $2)) "0,0,128" "N on cell ($1, $2)"
done
expect_block 159 59 "0,0,0" "cell (5, 1) stays empty"
expect_block 403 223 "192,192,192" "empty panel after the placement"
expect_block 608 6 "192,192,192" "the N's palette slot shows the used look"
# The flip button (88, 280, 97 x 33) now stands over the picture with its caption
# drawn at the larger size; everything around it is still whole blocks.
[ "$(unequal_blocks 88 280 97 33)" != 0 ] || fail "the flip button's caption is enlarged pixels"
expect_sharp 0 0 598 280 "the board picture after the first moves"
expect_sharp 0 280 88 52 "the board picture left of the flip button"
expect_sharp 185 280 413 52 "the board picture right of the flip button"
expect_sharp 600 1 30 330 "the palette after the first moves"

quit_program
echo "e2e scale2: ok"
