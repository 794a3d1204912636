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
for c in $catalogues; do files="$files share/games/mozaran/$c"; done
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
desktop-file-validate "$d/share/applications/mozaran.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$d/share/metainfo/org.example.mozaran.metainfo.xml" >/dev/null ||
  fail "AppStream file: $(appstreamcli validate --no-net "$d/share/metainfo/org.example.mozaran.metainfo.xml")"

# The launcher, pointed at the scratch root and at a stand-in that records where it ran.
launcher="$d/games/mozaran"
grep -qF "exec $prefix/games/virudu32 " "$launcher" || fail "the launcher does not start $prefix/games/virudu32"
grep -qF "$prefix/share/games/mozaran/ZUZ88_" "$launcher" || fail "the launcher does not copy from $prefix/share/games/mozaran"
cat >"$root/program" <<'STANDIN'
#!/bin/sh
pwd >"$RAN_IN"
STANDIN
chmod +x "$root/program"
sed -e "s|$prefix/share/games/mozaran|$d/share/games/mozaran|" -e "s|exec $prefix/games/virudu32|exec $root/program|" \
  "$launcher" >"$root/launcher"
export RAN_IN="$root/ran_in" XDG_DATA_HOME="$root/home"
player="$XDG_DATA_HOME/mozaran"

# Arguments go straight to the program, which answers --help and --version: nothing is made.
cat >"$root/args" <<'STANDIN'
#!/bin/sh
echo "$@" >"$RAN_IN"
STANDIN
chmod +x "$root/args"
sed -e "s|exec $root/program|exec $root/args|g" "$root/launcher" >"$root/launcher-args"
sh "$root/launcher-args" --version
[ "$(cat "$RAN_IN")" = "--version" ] || fail "the launcher did not pass --version on"
[ ! -e "$XDG_DATA_HOME" ] || fail "the launcher made $XDG_DATA_HOME for --version"

# First start: the directory is made, the catalogues copied, the program runs there.
sh "$root/launcher"
[ "$(cat "$RAN_IN")" = "$player" ] || fail "the program ran in $(cat "$RAN_IN"), expected $player"
for c in $catalogues; do
  cmp -s "$d/share/games/mozaran/$c" "$player/$c" || fail "$c not copied on the first start"
done

# Later starts refresh a catalogue that differs and leave the player's files alone.
printf 'damaged' >"$player/ZUZ88_03.DAT"
printf 'saved forms' >"$player/RERODI01.ANS"
printf '[User]\n' >"$player/VIRUDU32.INI"
sh "$root/launcher"
cmp -s "$d/share/games/mozaran/ZUZ88_03.DAT" "$player/ZUZ88_03.DAT" || fail "a differing catalogue was not refreshed"
[ "$(cat "$player/RERODI01.ANS")" = "saved forms" ] || fail "the saved forms were touched"
[ "$(cat "$player/VIRUDU32.INI")" = "[User]" ] || fail "the settings were touched"
echo "install layout: ok"
