#!/usr/bin/env bash
# The real program's command line: --help and --version answer without a display and without
# touching the settings; a mistake gets a short usage on stderr and status 2; a session
# manager's -session starts the game; a help text that cannot be written is a failure.
#   command_line.sh KOBANTO_EXE VERSION
set -euo pipefail
exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/kobanto"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run ARGUMENTS...: sets status, out and err; no display, so a game that started would say so.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/kobanto" "$@" >"$work/out" 2>"$work/err" ||
    status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  [ ! -e "$work/kobanto.ini" ] || fail "$*: a settings file was written"
}

run --help
[ "$status" -eq 0 ] || fail "--help: status $status: $err"
[ -z "$err" ] || fail "--help: wrote to stderr: $err"
[[ $out == "Usage: kobanto [OPTION]"* ]] || fail "--help: $out"
grep -q -- '--version' "$work/out" || fail "--help does not name --version"

run --version
[ "$status" -eq 0 ] || fail "--version: status $status: $err"
[ "$(head -n1 "$work/out")" = "kobanto (Kobanto) $version" ] || fail "--version: $out"

for wrong in --bogus -x extra; do
  run "$wrong"
  [ "$status" -eq 2 ] || fail "$wrong: status $status"
  [ -z "$out" ] || fail "$wrong: wrote to stdout: $out"
  grep -q '^Usage: kobanto' "$work/err" || fail "$wrong: no usage on stderr: $err"
done

# A session manager's restart starts the game (which, without a display, says so).
run -session 1a2b3c
[ "$status" -eq 1 ] || fail "-session NAME: status $status: $err"
grep -q 'no display' "$work/err" || fail "-session NAME did not start the game: $err"

status=0
"$work/kobanto" --help >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--help to a full disk: status $status"
grep -q 'write error' "$work/err" || fail "--help to a full disk: $(cat "$work/err")"
echo "PASS"
