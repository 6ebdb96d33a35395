#!/usr/bin/env bash
# kobanto.exe under Wine, the desktop shell: a drag moves the window whole and the new position
# is what "終了" stores; a double click on the bare table starts the deal; the About window opens
# from the menu and closes with its OK button, changing nothing.
#   shell.sh KOBANTO_EXE [wm]
source "$(dirname "$0")/wine_lib.sh"
exe=$1

open_table "$exe" "${2:-}" shell 300 300 17

# A press on the bare table (between hands 0 and 1, above the cards) and a drag of (+40, +25).
drag 310 312 350 337
read -r wx wy < <(window_position)
[ "$wx $wy" = "340 325" ] || fail "after the drag the window is at ($wx, $wy), expected (340, 325)"

# The About window: from the menu's first item, over everything, closed by OK.
open_about 350 337 263
shoot "$E2E_WORK/about.png"
expect_about_rule "$E2E_WORK/about.png" "$ABOUT_X" "$ABOUT_Y" 263
# OK: 3075, 120 twips; 795 x 345 twips.
press_about_ok $((ABOUT_X + 205 + 26)) $((ABOUT_Y + 8 + 11))
kill -0 "$PROGRAM_PID" || fail "the program ended with the About window"

# The deal button shows (yellow) until a double click on the bare table starts the round.
shoot "$E2E_WORK/before.png"
[ "$(pixel "$E2E_WORK/before.png" 350 347)" = "255,255,0" ] || fail "no deal button"
xdotool mousemove 350 337 click --repeat 2 --delay 80 1
sleep 0.5
shoot "$E2E_WORK/after.png"
[ "$(pixel "$E2E_WORK/after.png" 350 347)" = "0,128,0" ] || fail "the double click did not start the round"

menu_choose 350 337 Up
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after 終了"
expect_saved "$DIR" 340 325 17
expect_key_order "$DIR"
echo "PASS"
