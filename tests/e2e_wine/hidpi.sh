#!/usr/bin/env bash
# kobanto.exe under Wine on a desktop of 192 dpi: the table shows at twice its size, each of its
# pixels a 2 x 2 square of screen pixels, exactly the expected table; the program keeps working
# in its own (logical) pixels: the stored position (100, 200) puts it at screen pixel (200, 400),
# a click on a hand's card at screen pixels bets on that hand, a drag moves it by the screen
# pixels dragged, the About window shows its layout at twice the size, and "終了" stores the
# logical position, to the nearest logical pixel (halves up), in twips (15 a logical pixel, as at
# 96 dpi).
#   hidpi.sh KOBANTO_EXE TABLE_PROBE [wm]
source "$(dirname "$0")/wine_lib.sh"
exe=$1
probe=$2
scale=2

# A prefix of this test's own at 192 dpi: a copy of the run's prefix (making one takes much
# longer), or the fresh one wine_lib.sh made for this test alone.
if [ "$WINEPREFIX" != "$E2E_WORK/prefix" ]; then
  cp -a "$WINEPREFIX" "$E2E_WORK/prefix"
  export WINEPREFIX="$E2E_WORK/prefix"
fi

start_x
[ "${3:-}" = wm ] && start_wm
# On the test's display: the prefix's server and desktop process, which reg starts, stay for the
# program.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  fail "the prefix's DPI could not be set"
dir=$(install_program "$exe" hidpi)
stored_settings "$dir" 100 200 20
start_program "$dir"

# The table seen at screen pixel (X, Y), checked to be whole 2 x 2 squares and written at its
# logical size for the probe: logical_table X Y OUT
logical_table() {
  local side=$((32 * scale)) shot="$E2E_WORK/shot.png" seen="$E2E_WORK/seen.png"
  shoot "$shot"
  convert "$shot" -crop "${side}x${side}+$1+$2" +repage "$seen"
  convert "$seen" -sample 32x32 "$3"
  # Enlarged again pixel by pixel, it is the same picture only if every square was one colour.
  local blurred
  blurred=$(convert "$3" -sample "${side}x${side}" - | compare -metric AE "$seen" - null: 2>&1) || true
  [ "$blurred" = 0 ] || fail "$blurred screen pixels of the table are not whole squares of its pixels"
}

read -r wx wy < <(window_position)
[ "$wx $wy" = "200 400" ] || fail "window at ($wx, $wy), stored at logical (100, 200): expected (200, 400)"
xwininfo -id "$WINDOW" | grep -q 'Width: 64' || fail "the window is not 64 screen pixels wide"
logical_table 200 400 "$E2E_WORK/opening.png"
cards=$("$probe" opening "$E2E_WORK/opening.png" 0 0) || fail "the opening table is wrong"
echo "opening cards: $cards"

# A drag from the bare table (logical (10, 12)) by (+81, +51) screen pixels: the window follows
# the pointer to screen pixel (281, 451), logical (140.5, 225.5): stored as (141, 226).
drag 220 424 301 475
read -r wx wy < <(window_position)
[ "$wx $wy" = "281 451" ] || fail "after the drag the window is at ($wx, $wy), expected (281, 451)"

# A click on hand 0's card, logical (5, 15) in the window: screen pixel (281 + 11, 451 + 31)
# lies in that logical pixel's square. It bets 1 point: one coin above the card. The pointer
# then leaves, and with it the card's tooltip, which at this size would cover part of the table.
xdotool mousemove 292 482 click 1 sleep 0.2 mousemove 600 600
sleep 0.7
logical_table 281 451 "$E2E_WORK/bet.png"
# shellcheck disable=SC2086
"$probe" bet "$E2E_WORK/bet.png" 0 0 $cards 0 1 || fail "no coin after the bet"

# The About window, its twip layout shown at twice the scale: twice as wide as at 96 dpi, its OK
# button (3075, 120 twips; 795 x 345) at twice its place.
open_about 301 475 526
shoot "$E2E_WORK/about.png"
expect_about_rule "$E2E_WORK/about.png" "$ABOUT_X" "$ABOUT_Y" 526 2
press_about_ok $((ABOUT_X + 2 * 205 + 53)) $((ABOUT_Y + 2 * 8 + 23))

menu_choose 301 475 Up
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after 終了"
expect_saved "$dir" 141 226 20
expect_key_order "$dir"
echo "PASS"
