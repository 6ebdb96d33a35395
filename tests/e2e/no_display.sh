#!/usr/bin/env bash
# Without any display the program says so in one line and ends, instead of crashing.
#   no_display.sh KOBANTO_EXE
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/kobanto"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/kobanto" >"$work/out" 2>"$work/err" ||
  status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; exit 1; }
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: expected one line:" >&2; cat "$work/err" >&2; exit 1; }
grep -q "no display" "$work/err" || { echo "FAIL: the line does not say why:" >&2; cat "$work/err" >&2; exit 1; }
[ ! -e "$work/kobanto.ini" ] || { echo "FAIL: a settings file was written" >&2; exit 1; }
echo "PASS: $(cat "$work/err")"
