# Shared by the real-window tests: a private Xvfb, the program started in a
# temporary working directory, its window found, and screenshot pixel checks in
# board-picture coordinates (ox, oy is the board picture's screen origin).
# Usage: source this file with the program's path as $1. The program speaks
# Japanese whatever the machine's locale; a script may set the program's
# `locale` and the `title` it then shows, scale (the desktop scale the program
# runs at), px (the screen pixels across one board-picture pixel: the desktop
# scale times the window's size; by default the scale, which a script sets anew
# when it changes the size) and
# screen (the Xvfb screen) before sourcing. With wm=openbox a window manager
# runs on the display, framing each window with a title bar as a desktop does;
# without it windows have no frame. With start=no only the display comes up,
# and the script starts the program itself with start_program and find_board.
# With face=classic the program starts in Classic: the working directory holds
# a settings file with [Option] Classic=1 (a script writing its own settings
# file appends to it).
# The tools here always run under C.UTF-8, which every machine has.
binary=$(realpath "$1")
export LC_ALL=C.UTF-8
scale=${scale:-1}
px=${px:-$scale}
screen=${screen:-800x600x24}
wm=${wm:-}
start=${start:-yes}
face=${face:-}

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
  local status=$?
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  stop_xvfb
  # A sanitizer build reports into the program's log; any report fails the test.
  if [ -s "$work/app.log" ] && grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/app.log"; then
    echo "FAIL: sanitizer report from the program" >&2
    sed "s/^/  program: /" "$work/app.log" >&2
    status=1
  fi
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && sed "s/^/  program: /" "$work/app.log" >&2
  exit 1
}
# Copies built catalogue files into the working directory: file $1, which
# must be there, or else the files of pattern $2.
copy_catalogue() { # file [pattern]
  local catalogue
  catalogue="$(dirname "$binary")/../catalogue"
  [ -f "$catalogue/$1" ] || fail "no built catalogue next to the program"
  cp "$catalogue"/${2:-$1} "$work/"
}

# A display of our own: the server itself picks a free number and reports it, so
# several test runs at once never share one. -noreset keeps the server from
# resetting between the short-lived xdotool clients.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$work/display" >>"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=""
  for _ in $(seq 100); do
    display=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] || return 1
  export DISPLAY=":$display"
  # Only a client that really gets through shows the display is usable.
  for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}
# The window manager, once it has taken the display over (it then names itself on the root window).
start_wm() {
  [ -n "$wm" ] || return 0
  [ "$wm" = openbox ] || { echo "unknown window manager: $wm" >&2; return 1; }
  openbox --sm-disable >>"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}
stop_xvfb() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && wait "$wm_pid" 2>/dev/null || true
  wm_pid=""
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# Starts the program in the working directory, with arguments $@ if any, and
# waits for its first window of the title: wid.
start_program() {
  if [ "$scale" = 1 ]; then
    LC_ALL="${locale:-C.UTF-8}" QT_QPA_PLATFORM=xcb "$binary" "$@" >"$work/app.log" 2>&1 &
  else
    LC_ALL="${locale:-C.UTF-8}" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$binary" "$@" >"$work/app.log" 2>&1 &
  fi
  app_pid=$!
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$wid" ]
}

# A display that could not be reached is a fault of the machine, not of the
# program: start a new server and the program again, a few times.
cd "$work"
[ "$face" = classic ] && printf '[Option]\r\nClassic=1\r\n' >"$work/VIRUDU32.INI"
title="${title:-モザラン VIRUDU32.EXE}"
wid=""
for attempt in 1 2 3; do
  if ! start_xvfb || ! start_wm; then
    echo "note: Xvfb attempt $attempt gave no usable display" >&2
    [ -s "$work/wm.log" ] && sed "s/^/  wm: /" "$work/wm.log" >&2
    stop_xvfb
    continue
  fi
  [ "$start" = no ] && break
  start_program && break
  if kill -0 "$app_pid" 2>/dev/null || ! grep -q "could not connect to display" "$work/app.log"; then
    break
  fi
  echo "note: attempt $attempt, the program could not reach display $DISPLAY" >&2
  sed "s/^/  program: /" "$work/app.log" >&2
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  stop_xvfb
done
if [ "$start" = no ]; then
  [ -n "$xvfb_pid" ] || fail "no usable display"
elif [ -z "$wid" ]; then
  [ -s "$work/xvfb.log" ] && sed "s/^/  xvfb: /" "$work/xvfb.log" >&2
  fail "no window named $title"
fi
# The title the search matched may be on its way to the one the program sets last.
if [ "$start" != no ]; then
  for _ in $(seq 20); do [ "$(xdotool getwindowname "$wid")" = "$title" ] && break; sleep 0.1; done
  [ "$(xdotool getwindowname "$wid")" = "$title" ] || fail "window title is $(xdotool getwindowname "$wid")"
fi

# Screen point of board picture point (x, y); the palette sits at (600, 1) of it.
at() { echo $((ox + px * $1)) $((oy + px * $2)); }
# The X server hands the program its events in order, so a click needs no pause
# after it; what a click changes is awaited where it matters.
click_at() { xdotool mousemove $(at "$1" "$2") click "${3:-1}"; }
cell_centre() { echo $((42 + 25 * $1)) $((42 + 25 * $2)); }
palette() { click_at 615 $((16 + 30 * $1)); }
# Board picture point of orientation picture n on the panel, and a click there.
tile() { echo $((420 + 40 * ($1 % 4))) $((240 + 40 * ($1 / 4))); }
orientation() { click_at $(tile "$1"); }

shot() { import -window root "$work/shot.png"; }
# "r,g,b" of screen pixel (x, y) in the last shot.
pixel() { convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:; }
# Screen pixel of board picture point (x, y) (its top-left one at a larger scale).
expect() { # x y colour what
  local got
  got=$(pixel $((ox + px * $1)) $((oy + px * $2)))
  [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) of the board picture is $got, expected $3"
}

# Takes shots until board picture point (x, y) shows the colour, then leaves that shot.
wait_for() { # x y colour what
  for _ in $(seq 40); do
    shot
    [ "$(pixel $((ox + px * $1)) $((oy + px * $2)))" = "$3" ] && return 0
    sleep 0.25
  done
  fail "$4: pixel ($1, $2) of the board picture never became $3"
}

# X, Y: the screen position of a window's client area (xdotool's own answer
# counts a window manager's frame twice).
client_origin() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "X=" $4 } /Absolute upper-left Y/ { print "Y=" $4 }')"
}
# W, H: the size of window $1's client area.
client_size() {
  eval "$(xwininfo -id "$1" | awk '/^  Width:/ { print "W=" $2 } /^  Height:/ { print "H=" $2 }')"
}

# Find the board picture below the menu bar: the board's black frame runs down
# board-picture column 29 for 204 pixels from row 29. Wait until it is painted.
find_board() {
  local column
  frame_top=""
  for _ in $(seq 40); do
    shot
    client_origin "$wid"
    column=$(convert "$work/shot.png" -crop "1x$((300 * px))+$((X + 29 * px))+$Y" -depth 8 txt:- | tail -n +2)
    frame_top=$(awk -F'[,:]' -v limit=$((150 * px)) '{ if ($0 ~ /#000000/) { if (run == 0) start = $2; run++; if (run == limit) { print start; exit } } else run = 0 }' <<<"$column")
    [ -n "$frame_top" ] && break
    sleep 0.25
  done
  [ -n "$frame_top" ] || fail "board frame not found"
  ox=$X
  oy=$((Y + frame_top - 29 * px))
}
[ "$start" = no ] || find_board

# Presses key $2 (after xdotool key options $3...) and waits until one more
# popup shows, so the next key reaches it. A popup's name cannot be searched
# for, so visible windows are counted.
open_popup() { # what key [option...]
  local what=$1 key=$2 before now=0
  shift 2
  before=$(xdotool search --onlyvisible --name "" 2>/dev/null | wc -l)
  xdotool key "$@" "$key"
  for _ in $(seq 40); do
    now=$(xdotool search --onlyvisible --name "" 2>/dev/null | wc -l)
    [ "$now" -gt "$before" ] && break
    sleep 0.25
  done
  [ "$now" -gt "$before" ] || fail "no $what opened by $key"
}
# A menu by its mnemonic key, and a submenu of the open menu by its key.
open_menu() { open_popup menu "$1" --clearmodifiers; }
open_submenu() { open_popup submenu "$1"; }

# Whether window $1 is on show. The list is taken whole first: a reader that
# stops at the first match would leave the writer a broken pipe, which
# pipefail counts as a failure.
window_shown() { grep -qx "$1" <<<"$(xdotool search --onlyvisible --name "" 2>/dev/null)"; }

# Waits up to 10 s for window $1 to go; fails (returns 1) if it is still shown.
wait_gone() {
  for _ in $(seq 100); do
    window_shown "$1" || return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s for the program to end, and checks its status ($2, by default 0).
wait_for_exit() { # what [status]
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then fail "$1: the program did not end"; fi
  local rc=0
  wait "$app_pid" || rc=$?
  app_pid=""
  [ "$rc" -eq "${2:-0}" ] || fail "$1: the program exited with status $rc, expected ${2:-0}"
}

# Answers box $1 with Return and waits for the program to end with status $2.
answer_and_expect_exit() { # box status what
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key Return
  wait_for_exit "$3" "$2"
}

# The question box on show (a window of the program's title besides the main
# window), once it holds the keyboard focus so that a key reaches it; "" when none comes.
question_box() {
  local box=""
  for _ in $(seq 40); do
    box=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -vx "$wid" | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.25
  done
  [ -n "$box" ] || return 0
  for _ in $(seq 40); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break
    sleep 0.1
  done
  echo "$box"
}

# Answers the next question box with a key (Return is Yes, Escape is No) and waits until it has gone.
answer() {
  local box
  box=$(question_box)
  [ -n "$box" ] || fail "no question box to answer with $1"
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] || fail "the question box never took the keyboard focus"
  xdotool key "$1"
  for _ in $(seq 40); do
    grep -qx "$box" <<<"$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" || return 0
    sleep 0.25
  done
  fail "the question box stayed after $1"
}

# End asks "もう止めちゃうの？"; Return answers Yes and the program must end cleanly.
quit_program() {
  xdotool mousemove $((ox + px * 614)) $((oy + px * 350)) click 1
  local box
  box=$(question_box)
  [ -n "$box" ] || fail "no question box after End"
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] || fail "the End question never took the keyboard focus"
  xdotool key Return
  wait_for_exit "End"
}

# ---- Windows as a window manager frames them (wm=openbox) ----

# sw, sh: the size of the screen.
screen_size() { read -r sw sh < <(xdotool getdisplaygeometry); }

# The frame of window $1 as it stands on the screen: fx, fy (its top-left
# corner, the place the settings file keeps), fw, fh, and ft, the height of its
# title bar. Without a window manager the frame is the window itself.
frame_of() {
  local W H l="" r="" t="" b=""
  [ -n "${sw:-}" ] || screen_size
  client_origin "$1"
  client_size "$1"
  # Without extents read gets no line and fails; set -e must not end the script there.
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',') || true
  [ -n "${b:-}" ] || { l=0; r=0; t=0; b=0; }
  fx=$((X - l)); fy=$((Y - t)); fw=$((W + l + r)); fh=$((H + t + b)); ft=$t
}

# Whether the title bar of the frame last measured lies on the screen: its
# whole height, and 100 pixels of its width (all of a narrower one).
title_bar_on_screen() {
  local need=$((fw < 100 ? fw : 100)) left=$((fx > 0 ? fx : 0)) right=$((fx + fw < sw ? fx + fw : sw))
  [ "$fy" -ge 0 ] && [ $((fy + ft)) -le "$sh" ] && [ $((right - left)) -ge "$need" ]
}

# Whether the whole frame last measured lies on the screen.
frame_on_screen() { [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ]; }

# Waits for a visible window named exactly $1, framed by the window manager
# when there is one, and prints its id.
window_named() {
  local found=""
  for _ in $(seq 60); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${wid:-none}" | head -n1 || true)
    if [ -n "$found" ] && { [ -z "$wm" ] || grep -q '=' <<<"$(xprop -id "$found" _NET_FRAME_EXTENTS 2>/dev/null)"; }; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  fail "no window named $1"
}

# Waits until the frame of window $1 stands at ($2, $3) and stays there.
expect_frame_at() { # id x y what
  local last=""
  for _ in $(seq 60); do
    frame_of "$1"
    [ "$fx,$fy" = "$2,$3" ] && [ "$last" = "$fx,$fy" ] && return 0
    last="$fx,$fy"
    sleep 0.1
  done
  fail "$4: frame at $fx,$fy, expected $2,$3"
}

# Waits until the title bar of window $1 lies on the screen and the window stays where it is.
expect_title_bar_on_screen() { # id what
  local last=""
  for _ in $(seq 60); do
    frame_of "$1"
    title_bar_on_screen && [ "$last" = "$fx,$fy,$fw,$fh" ] && return 0
    last="$fx,$fy,$fw,$fh"
    sleep 0.1
  done
  fail "$2: frame ${fw}x$fh at $fx,$fy puts the title bar off the ${sw}x$sh screen"
}

# Closes window $1 as its title bar's close box does, and waits until it has gone.
close_window() { # id what
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
  wait_gone "$1" || fail "$2 stayed open after alt+F4"
}

# Closes the main window by its close box and waits until the program has ended cleanly.
close_program() {
  close_window "$wid" "the main window"
  wait_for_exit "the close box"
}
