#!/usr/bin/env bash
# Dragging the bare table moves the whole window, with a window manager (whose own move takes
# over) and without one (the window follows the pointer itself); a click without movement leaves
# it where it is, and the closing sequence saves where it ended up.
#   drag.sh KOBANTO_EXE TABLE_PROBE wm|nowm
source "$(dirname "$0")/shell_lib.sh"
exe=$1
probe=$2
mode=$3

open_table "$exe" "$mode" drag 100 200 20
read -r wx wy < <(window_position)
[ "$wx $wy" = "100 200" ] || fail "window at ($wx, $wy), stored at (100, 200)"

# (10, 12) of the window is bare table between hands 0 and 1.
drag 110 212 310 162
read -r wx wy < <(window_position)
[ "$wx $wy" = "300 150" ] || fail "after the drag the window is at ($wx, $wy), not (300, 150)"
shoot "$E2E_WORK/dragged.png"
"$probe" opening "$E2E_WORK/dragged.png" 300 150 >/dev/null || fail "the table is not drawn whole at (300, 150)"

# Partly off the top of the screen: a negative position. (A window manager may resist at the
# screen's edge, so with one only the saved values are checked against where it ended up.)
drag 310 162 20 5
read -r nx ny < <(window_position)
if [ "$mode" = nowm ]; then
  [ "$nx $ny" = "10 -7" ] || fail "after the second drag the window is at ($nx, $ny), not (10, -7)"
fi

# A click without movement leaves the window where it was.
xdotool mousemove $((nx + 10)) $((ny + 12)) click 1
sleep 0.5
read -r cx cy < <(window_position)
[ "$cx $cy" = "$nx $ny" ] || fail "a click moved the window from ($nx, $ny) to ($cx, $cy)"

kill -TERM "$PROGRAM_PID"
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after SIGTERM"
expect_saved "$DIR" "$nx" "$ny" 20
echo "PASS ($mode): dragged to (300, 150), then to ($nx, $ny), saved"
