#!/usr/bin/env bash
# The real program under Xvfb: it opens at the stored position, shows the opening table pixel for
# pixel, takes a bet, deals a round on its timer and settles it with a result badge.
#   play_round.sh KOBANTO_EXE TABLE_PROBE
source "$(dirname "$0")/lib.sh"
exe=$1
probe=$2

start_x
dir=$(install_program "$exe" play)
# 100 x 200 px at 15 twips per pixel.
printf '[Data]\r\nX=1500\r\nY=3000\r\nPOINT=20\r\n' >"$dir/kobanto.ini"
start_program "$dir"

read -r wx wy < <(window_position)
[ "$wx $wy" = "100 200" ] || fail "window at ($wx, $wy), stored at (100, 200)"
xwininfo -id "$WINDOW" | grep -q 'Width: 32' || fail "the window is not 32 px wide"

shoot "$E2E_WORK/opening.png"
cards=$("$probe" opening "$E2E_WORK/opening.png" 100 200) || fail "the opening table is wrong"
echo "opening cards: $cards"

# A click on hand 0's card bets 1 point: one coin appears above it.
xdotool mousemove 105 215 click 1
sleep 0.5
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

kill -TERM "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
echo "PASS"
