#!/usr/bin/env bash
# kobanto.exe under Wine: it opens at the stored position, shows the opening table pixel for
# pixel, takes a bet, deals a round on its timer and settles it; the menu's "終了" then writes
# X, Y and POINT, in this order, and ends it.
#   round.sh KOBANTO_EXE TABLE_PROBE [wm]
source "$(dirname "$0")/wine_lib.sh"
exe=$1
probe=$2

start_x
[ "${3:-}" = wm ] && start_wm
dir=$(install_program "$exe" round)
stored_settings "$dir" 100 200 20
start_program "$dir"

read -r wx wy < <(window_position)
[ "$wx $wy" = "100 200" ] || fail "window at ($wx, $wy), stored at (100, 200)"
xwininfo -id "$WINDOW" | grep -q 'Width: 32' || fail "the window is not 32 px wide"

shoot "$E2E_WORK/opening.png"
cards=$("$probe" opening "$E2E_WORK/opening.png" 100 200) || fail "the opening table is wrong"
echo "opening cards: $cards"

# A click on hand 0's card bets 1 point: one coin appears above it.
xdotool mousemove 105 215 click 1
sleep 0.7
shoot "$E2E_WORK/bet.png"
# shellcheck disable=SC2086
"$probe" bet "$E2E_WORK/bet.png" 100 200 $cards 0 1 || fail "no coin after the bet"

# The deal button; then stand on every wait by pressing the bare table between hands 0 and 1,
# until the round has been settled.
xdotool mousemove 116 226 click 1
result=""
for _ in $(seq 1 40); do
  sleep 0.5
  shoot "$E2E_WORK/round.png"
  if result=$("$probe" settled "$E2E_WORK/round.png" 100 200 2>/dev/null); then
    break
  fi
  xdotool mousemove 110 212 click 1
done
[ -n "$result" ] || fail "the round was not settled within 20 s"
echo "round settled: $result"

points=$(case $result in win) echo 21 ;; lost) echo 19 ;; *) echo 20 ;; esac)
menu_choose 110 212 Up
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after 終了"
expect_saved "$dir" 100 200 "$points"
expect_key_order "$dir"
echo "PASS"
