#!/usr/bin/env bash
# Installs the build into a scratch root and checks the games layout the package is
# made from: every file where a desktop and Debian expect it, valid desktop entry and
# AppStream file, icons of their sizes, and a launcher that names the installed
# program and catalogues and prepares the player's directory without touching saves.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root/dest" cmake --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
d="$root/dest$prefix"
catalogues=$(printf 'ZUZ88_%02d.DAT ' $(seq 10))

files="games/mozaran games/virudu32 share/applications/mozaran.desktop
  share/metainfo/org.example.mozaran.metainfo.xml share/icons/hicolor/scalable/apps/mozaran.svg
  share/man/man6/mozaran.6 share/man/man6/virudu32.6"
for c in $catalogues RECT6X10.DAT RECT5X12.DAT RECT4X15.DAT RECT3X20.DAT; do
  files="$files share/games/mozaran/$c"
done
if [ -e "$build/tools/virudu32-play" ]; then
  files="$files games/virudu32-play share/man/man6/virudu32-play.6"
fi
for f in $files; do [ -e "$d/$f" ] || fail "$prefix/$f is not installed"; done
for f in games/mozaran games/virudu32; do [ -x "$d/$f" ] || fail "$prefix/$f is not executable"; done
for dir in bin lib share/mozaran; do [ ! -e "$d/$dir" ] || fail "$prefix/$dir exists beside the games layout"; done
grep -qx 'MOZARAN_ICONS:BOOL=ON' "$build/CMakeCache.txt" && sizes="16 22 24 32 48 64 128 256" || sizes=""
for size in $sizes; do
  png="$d/share/icons/hicolor/${size}x${size}/apps/mozaran.png"
  [ -e "$png" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(identify -format '%wx%h' "$png")"
done
# The AppStream release is the changelog's newest entry: its version and the
# date written in its trailer line.
changelog=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")/debian/changelog
version=$(sed -n '1s/^mozaran (\(.*\)).*/\1/p' "$changelog")
day=$(sed -n 's/^ -- .*  [A-Z][a-z][a-z], \([0-9]* [A-Z][a-z][a-z] [0-9]*\) .*/\1/p' "$changelog" | head -n 1)
released=$(LC_ALL=C date -d "$day" +%F)
release=$(grep -o '<release [^>]*>' "$d/share/metainfo/org.example.mozaran.metainfo.xml" | head -n 1)
[ "$release" = "<release version=\"$version\" date=\"$released\">" ] ||
  fail "the newest AppStream release is '$release', the changelog's $version of $released"
desktop-file-validate "$d/share/applications/mozaran.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$d/share/metainfo/org.example.mozaran.metainfo.xml" >/dev/null ||
  fail "AppStream file: $(appstreamcli validate --no-net "$d/share/metainfo/org.example.mozaran.metainfo.xml")"

# The launcher, pointed at the scratch root and at a stand-in that records where it ran.
launcher="$d/games/mozaran"
grep -qxF "program=$prefix/games/virudu32" "$launcher" || fail "the launcher does not start $prefix/games/virudu32"
grep -qxF "catalogues=$prefix/share/games/mozaran" "$launcher" || fail "the launcher does not copy from $prefix/share/games/mozaran"
cat >"$root/program" <<'STANDIN'
#!/bin/sh
pwd >"$RAN_IN"
printf '%s\n' "$@" >"$RAN_IN.args"
STANDIN
chmod +x "$root/program"
sed -e "s|$prefix/share/games/mozaran|$d/share/games/mozaran|" -e "s|^program=$prefix/games/virudu32\$|program=$root/program|" \
  "$launcher" >"$root/launcher"
export RAN_IN="$root/ran_in" XDG_DATA_HOME="$root/home"
player="$XDG_DATA_HOME/mozaran"

# Arguments go straight to the program, which answers --help and --version: nothing is made.
cat >"$root/args" <<'STANDIN'
#!/bin/sh
echo "$@" >"$RAN_IN"
STANDIN
chmod +x "$root/args"
sed -e "s|^program=.*|program=$root/args|" "$root/launcher" >"$root/launcher-args"
sh "$root/launcher-args" --version
[ "$(cat "$RAN_IN")" = "--version" ] || fail "the launcher did not pass --version on"
[ ! -e "$XDG_DATA_HOME" ] || fail "the launcher made $XDG_DATA_HOME for --version"

# First start: the directory is made, the catalogues copied, the program runs there.
sh "$root/launcher"
[ "$(cat "$RAN_IN")" = "$player" ] || fail "the program ran in $(cat "$RAN_IN"), expected $player"
for c in $catalogues; do
  cmp -s "$d/share/games/mozaran/$c" "$player/$c" || fail "$c not copied on the first start"
done
# The rectangles' catalogues are read where they are installed, never copied.
[ -z "$(ls "$player" | grep '^RECT')" ] || fail "rectangle catalogues copied: $(ls "$player")"

# Later starts refresh a catalogue that differs and leave the player's files alone.
printf 'damaged' >"$player/ZUZ88_03.DAT"
printf 'saved forms' >"$player/RERODI01.ANS"
printf '[User]\n' >"$player/VIRUDU32.INI"
sh "$root/launcher"
cmp -s "$d/share/games/mozaran/ZUZ88_03.DAT" "$player/ZUZ88_03.DAT" || fail "a differing catalogue was not refreshed"
[ "$(cat "$player/RERODI01.ANS")" = "saved forms" ] || fail "the saved forms were touched"
[ "$(cat "$player/VIRUDU32.INI")" = "[User]" ] || fail "the settings were touched"

# A relative XDG_DATA_HOME is ignored; the home's own directory is used.
mkdir -p "$root/rel" "$root/homedir"
(cd "$root/rel" && HOME="$root/homedir" XDG_DATA_HOME=relative sh "$root/launcher")
[ "$(cat "$RAN_IN")" = "$root/homedir/.local/share/mozaran" ] || fail "relative XDG_DATA_HOME: ran in $(cat "$RAN_IN")"
[ ! -e "$root/rel/relative" ] || fail "relative XDG_DATA_HOME was used"

# Without HOME the password database gives the home (a stand-in getent here).
mkdir -p "$root/bin" "$root/pwhome"
cat >"$root/bin/getent" <<STANDIN
#!/bin/sh
[ "\$1 \$2" = "passwd $(id -u)" ] && echo "player:x:$(id -u):$(id -g)::$root/pwhome:/bin/sh"
STANDIN
chmod +x "$root/bin/getent"
env -u HOME -u XDG_DATA_HOME PATH="$root/bin:$PATH" RAN_IN="$RAN_IN" sh "$root/launcher"
[ "$(cat "$RAN_IN")" = "$root/pwhome/.local/share/mozaran" ] || fail "without HOME: ran in $(cat "$RAN_IN")"

# A copy that breaks off (a full disk; a stand-in cp writes half and fails)
# leaves the catalogue that was there and no piece of the new one; the game starts.
cat >"$root/bin/cp" <<'STANDIN'
#!/bin/sh
head -c 100 "$1" >"$2"
exit 1
STANDIN
chmod +x "$root/bin/cp"
printf 'old catalogue' >"$player/ZUZ88_05.DAT"
rm -f "$RAN_IN"
PATH="$root/bin:$PATH" sh "$root/launcher" 2>"$root/err"
[ "$(cat "$player/ZUZ88_05.DAT")" = "old catalogue" ] || fail "a cut copy took the catalogue's name"
[ -z "$(ls "$player" | grep -v -e '^ZUZ88_[0-9][0-9]\.DAT$' -e '^RERODI01.ANS$' -e '^VIRUDU32.INI$')" ] ||
  fail "left behind: $(ls "$player")"
[ -e "$RAN_IN" ] || fail "the game did not start after a failed copy"
grep -qF "ZUZ88_05.DAT" "$root/err" || fail "the failed copy was not reported"

# A name of a catalogue that holds no regular file (a directory, a pipe, a
# link that leads nowhere) is left as it is, said in one line each; the game starts.
rm -f "$player"/ZUZ88_0[789].DAT
mkdir "$player/ZUZ88_07.DAT"
mkfifo "$player/ZUZ88_08.DAT"
ln -s nowhere "$player/ZUZ88_09.DAT"
rm -f "$RAN_IN"
timeout 60 sh "$root/launcher" 2>"$root/err" || fail "the launcher failed beside names that are no files"
[ -z "$(ls -A "$player/ZUZ88_07.DAT")" ] || fail "a copy was put inside the directory: $(ls -A "$player/ZUZ88_07.DAT")"
[ -p "$player/ZUZ88_08.DAT" ] || fail "the pipe was replaced"
[ "$(readlink "$player/ZUZ88_09.DAT")" = nowhere ] || fail "the dangling link was replaced"
for c in 07 08 09; do
  [ "$(grep -c "ZUZ88_$c.DAT" "$root/err")" = 1 ] || fail "ZUZ88_$c.DAT: $(cat "$root/err")"
done
[ "$(wc -l <"$root/err")" = 3 ] || fail "said: $(cat "$root/err")"
[ -e "$RAN_IN" ] || fail "the game did not start beside names that are no files"
rm -r "$player/ZUZ88_07.DAT" "$player/ZUZ88_08.DAT" "$player/ZUZ88_09.DAT"

# A directory that cannot be made: said on stderr and, on a desktop, in the
# game's own box; the game does not start.
printf 'a file' >"$root/plainfile"
rm -f "$RAN_IN.args"
status=0
DISPLAY=:99 XDG_DATA_HOME="$root/plainfile" LC_ALL=C sh "$root/launcher" 2>"$root/err" || status=$?
[ "$status" = 1 ] || fail "an unmakeable directory gave status $status"
grep -qF "mozaran: " "$root/err" || fail "nothing said on stderr"
[ "$(head -n 1 "$RAN_IN.args")" = "--launcher-error" ] || fail "no box asked of the game: $(cat "$RAN_IN.args" 2>/dev/null)"
grep -qF "モザランを起動できませんでした。" "$RAN_IN.args" || fail "the box's text: $(cat "$RAN_IN.args")"
# The box speaks the game's language: LC_ALL before LC_MESSAGES before LANG.
for locales in "LC_ALL=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8:Mozaran could not start." \
  "LC_ALL=ja_JP.UTF-8 LC_MESSAGES=en_US.UTF-8:モザランを起動できませんでした。" \
  "LC_MESSAGES=en_US.UTF-8 LANG=ja_JP.UTF-8:Mozaran could not start."; do
  rm -f "$RAN_IN.args"
  # shellcheck disable=SC2046
  env -u LC_ALL -u LC_MESSAGES -u LANG $(echo "${locales%%:*}") DISPLAY=:99 XDG_DATA_HOME="$root/plainfile" \
    sh "$root/launcher" 2>/dev/null || true
  grep -qxF "${locales#*:}" "$RAN_IN.args" || fail "${locales%%:*}: the box's text: $(cat "$RAN_IN.args")"
done
rm -f "$RAN_IN.args"
DISPLAY= WAYLAND_DISPLAY= XDG_DATA_HOME="$root/plainfile" sh "$root/launcher" 2>/dev/null || true
[ ! -e "$RAN_IN.args" ] || fail "a box was asked for without a display"
echo "install layout: ok"
