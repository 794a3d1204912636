#!/usr/bin/env bash
# The game's command line without a display: --help and --version print to
# standard output and exit 0 without creating or touching a file; any other
# argument is refused in one line with exit status 2 (Qt's own options, such as
# a session manager's -session ID, are left to Qt).
# Usage: command_line.sh PROGRAM CHANGELOG
set -euo pipefail
program=$1
version=$(sed -n '1s/^mozaran (\(.*\)).*/\1/p' "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$work/cwd" "$work/home"
cd "$work/cwd"
touch -d '2000-01-01' "$work/cwd" "$work/home"
run() {
  env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
    XDG_RUNTIME_DIR="$work/home/run" XDG_CACHE_HOME="$work/home/cache" LC_ALL=C.UTF-8 "$program" "$@"
}

out=$(run --version) || fail "--version exited $?"
[ "$out" = "virudu32 (mozaran) $version" ] || fail "--version printed '$out'"
out=$(run --help) || fail "--help exited $?"
grep -q -- '--version' <<<"$out" || fail "--help printed '$out'"
for args in --bogus extra "--bogus --help" "-session" "-style fusion extra"; do
  status=0
  # shellcheck disable=SC2086
  err=$(run $args 2>&1 >/dev/null) || status=$?
  if [ "$args" = "--bogus --help" ]; then
    [ "$status" = 0 ] || fail "'$args' exited $status: --help wins"
    continue
  fi
  [ "$status" = 2 ] || fail "'$args' exited $status"
  [ "$(wc -l <<<"$err")" = 1 ] && grep -q "virudu32: " <<<"$err" || fail "'$args' said: $err"
done
left=$(find "$work/cwd" "$work/home" -mindepth 1)
[ -z "$left" ] || fail "files were created: $left"
[ "$(stat -c %Y "$work/cwd")" = "$(stat -c %Y "$work/home")" ] &&
  [ "$(stat -c %Y "$work/cwd")" = "$(date -d 2000-01-01 +%s)" ] || fail "a directory was touched"
echo "command line: ok"
