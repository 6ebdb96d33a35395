#!/usr/bin/env bash
# kobanto.exe under Wine: it opens at the stored position, shows the opening table pixel for
# pixel, takes a bet, deals a round on its timer and settles it; the menu's "終了" then writes
# X, Y and POINT, in this order, and ends it.
#   round.sh KOBANTO_EXE TABLE_PROBE [wm]
source "$(dirname "$0")/wine_lib.sh"
exe=$1
probe=$2

open_table "$exe" "${3:-}" round 100 200 20
play_round "$probe"

points=$(case $ROUND_RESULT in win) echo 21 ;; lost) echo 19 ;; *) echo 20 ;; esac)
menu_choose 110 212 Up
wait_for_end
[ "$END_STATUS" = 0 ] || fail "exit status $END_STATUS after 終了"
expect_saved "$DIR" 100 200 "$points"
expect_key_order "$DIR"
echo "PASS"
