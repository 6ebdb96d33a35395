#!/usr/bin/env bash
# A right press on the table opens the menu at the pointer; its Exit item "終了" ends the program
# through the closing sequence, with the position and the points written.
#   menu_exit.sh KOBANTO_EXE
source "$(dirname "$0")/shell_lib.sh"
exe=$1

open_table "$exe" wm menu 100 200 17

# On a hand view (the right press opens the menu from every view and the bare table alike).
xdotool mousemove 105 215 click 3
sleep 0.5
shoot "$E2E_WORK/menu.png"
# The menu opens with its top-left corner at the pointer: its face is there, not the table.
[ "$(pixel "$E2E_WORK/menu.png" 110 222)" != "0,128,0" ] || fail "no menu at the pointer"
kill -0 "$PROGRAM_PID" || fail "the program ended on the right press"

# The last item is Exit; the separator between cannot be chosen.
xdotool key Up
sleep 0.2
xdotool key Return
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after Exit"
expect_saved "$DIR" 100 200 17
echo "PASS"
