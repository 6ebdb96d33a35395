#!/usr/bin/env bash
# The window's place survives a save and a new start on a desk whose screens show different
# scales: the window, moved by the system to the other screen, stores its place, and the next
# start puts it back on the same device pixel, judged on the screens as they really are.
# Each case is a desk: the primary screen's DPI (the desktop's, which every start begins at),
# the other screen's, and the device pixel the window was left at there. Wine shows every screen
# at one DPI, so the move to the other screen is the system's message sent by hand, and the desk
# is one screen wide enough for both places.
#   place_round_trip.sh PLACE_PROBE
source "$(dirname "$0")/wine_lib.sh"
probe=$1

# A prefix of this test's own, whose DPI it changes: a copy of the run's prefix, or the fresh
# one wine_lib.sh made for this test alone.
if [ "$WINEPREFIX" != "$E2E_WORK/prefix" ]; then
  cp -a "$WINEPREFIX" "$E2E_WORK/prefix"
  export WINEPREFIX="$E2E_WORK/prefix"
fi
SESSION_SCREEN=5120x1200x24 start_x
cp "$probe" "$E2E_WORK/place_probe.exe"

failures=0
#  primary  other  x     y
while read -r primary other x y; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$primary" /f \
    >/dev/null 2>&1 || fail "the prefix's DPI could not be set"
  stored=$(wine "$E2E_WORK/place_probe.exe" save "$other" "$x" "$y" | tr -d '\r') ||
    fail "the saving run failed"
  # shellcheck disable=SC2086 # the two twips values are separate arguments
  back=$(wine "$E2E_WORK/place_probe.exe" start $stored | tr -d '\r') ||
    fail "the next start failed"
  echo "primary $primary dpi, left at ($x, $y) on a screen of $other dpi: stored $stored, back at $back"
  if [ "$back" != "$x $y" ]; then
    echo "FAIL: expected back at $x $y" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
96  192 3000 100
192 96  4000 100
192 96  3000 100
96  192 4000 100
CASES
[ "$failures" = 0 ] || fail "$failures of 4 desks put the window elsewhere"
