#!/usr/bin/env bash
# Runs a command on an X server of its own, which goes with it:  with_display.sh COMMAND...
# (Run alone when the command uses Wine: the prefix's server is stopped afterwards.)
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/kobanto-display.XXXXXX")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
  # A Wine server of the run's prefix would keep talking to this display: it goes first.
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")" "$@"
