#!/usr/bin/env bash
# The launcher's box (virudu32 --launcher-error TEXT) on a real display: its
# text is plain text, so markup neither colours nor enlarges it nor loads a
# picture from a file; a text of any length gives a box that fits the screen,
# OK button and all; Return closes it and the program ends with status 1.
# Under an English locale its title is English. A
# text that looks like an option, Qt's or the program's, is the box's text too,
# and a text of lines split by U+2028 is bounded as any other.
set -euo pipefail
start=no
source "$(dirname "$0")/lib/session.sh"
screen_size

lines=$(seq -f 'line %05g of a long reason' 4000)
long_line=$(printf 'x%.0s' $(seq 100000))
texts=(
  '<font size=7 color=red>BIG</font>'
  '<img src="/dev/zero">'
  "$lines"
  "$long_line"
  "${lines//$'\n'/$'\u2028'}"
  -reverse
  -platform
  --help
  --version
)
# Shows the box of text $1, checks its size and the program's, counts its
# red pixels into `red`, and closes it with Return.
show_box() {
  local what=${1:0:40} box rss
  what=${what//$'\n'/ }
  start_program --launcher-error "$1" || fail "$what: no box"
  box=$wid
  sleep 0.5
  [ "$(xdotool getwindowname "$box")" = "$title" ] || fail "$what: a box titled $(xdotool getwindowname "$box")"
  # A picture read from a device would swell the program second by second.
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status")
  [ "$rss" -lt 300000 ] || fail "$what: the program holds ${rss} kB"
  # Without a window manager the box is its own frame.
  frame_of "$box"
  frame_on_screen || fail "$what: a box of ${fw}x$fh at $fx,$fy on a ${sw}x$sh screen"
  shot
  red=$(convert "$work/shot.png" -crop "${fw}x$fh+$fx+$fy" +repage -depth 8 txt:- | grep -ci '#FF0000' || true)
  answer_and_expect_exit "$box" 1 "$what"
}

# The critical icon's red, against which a red text would show.
show_box "BIG"
icon_red=$red
[ "$icon_red" -gt 0 ] || fail "no red in the box's icon: the count cannot tell a red text"
for text in "${texts[@]}"; do
  show_box "$text"
  [ "$red" = "$icon_red" ] || fail "${text:0:40}: $red red pixels in the box, $icon_red in the icon"
done
# Under an English locale the box's title is English too.
locale=en_US.UTF-8
title=Mozaran
show_box "Mozaran could not start."
echo "e2e launcher error: ok"
