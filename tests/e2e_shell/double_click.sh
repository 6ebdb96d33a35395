#!/usr/bin/env bash
# Under a window manager whose move loop takes the pointer: a double click on the bare table is
# still the button (the round starts), also right after a drag, and the dealing timer keeps
# running while the window is being dragged.
#   double_click.sh KOBANTO_EXE TABLE_PROBE
source "$(dirname "$0")/shell_lib.sh"
exe=$1
probe=$2

open_table "$exe" wm dblclick 100 200 20

# A drag first, so that the double click comes after a finished window-manager move.
drag 110 212 210 312
read -r wx wy < <(window_position)
[ "$wx $wy" = "200 300" ] || fail "after the drag the window is at ($wx, $wy), not (200, 300)"
shoot "$E2E_WORK/before.png"
"$probe" opening "$E2E_WORK/before.png" 200 300 >/dev/null || fail "no opening table before the double click"

# The double click on the bare table: the deal button goes and the round is dealt.
xdotool mousemove 210 312 click --repeat 2 --delay 80 1
sleep 0.3
read -r wx wy < <(window_position)
[ "$wx $wy" = "200 300" ] || fail "the double click moved the window to ($wx, $wy)"
shoot "$E2E_WORK/after.png"
if "$probe" opening "$E2E_WORK/after.png" 200 300 >/dev/null 2>&1; then
  fail "the double click did not start the round: the opening table is still there"
fi

# Drag the window about while the round is dealt: the timer goes on, and the round is settled
# before the button is released.
xdotool mousemove 210 312 mousedown 1
settled=""
positions=""
for i in $(seq 1 60); do
  xdotool mousemove $((210 + (i % 2) * 40)) 312
  sleep 0.4
  read -r wx wy < <(window_position)
  positions="$positions $wx"
  shoot "$E2E_WORK/dragging.png"
  if settled=$("$probe" settled "$E2E_WORK/dragging.png" "$wx" "$wy" 2>/dev/null); then
    break
  fi
done
xdotool mouseup 1
[ -n "$settled" ] || fail "the round was not settled while the window was dragged"
case "$positions" in
  *" 240"*) ;;
  *) fail "the window did not follow the pointer during the drag (left edges:$positions)" ;;
esac
echo "settled during the drag: $settled"

kill -TERM "$PROGRAM_PID"
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after SIGTERM"
echo "PASS"
