#!/usr/bin/env bash
# SIGKILL at random moments of the real program's start-up and closing save, and of rounds played
# by clicks, each settled round storing its points. The settings file must hold, after every
# kill, either the whole old contents or the whole new ones: the old triple (X, Y, POINT) or the
# new one, never a mix, with every other line intact. Temporaries of killed writers are gone
# after the next start.
#   kill_saves.sh KOBANTO_EXE FAST_TIMER_EXE CLOSING_KILLS ROUND_KILLS
source "$(dirname "$0")/durability_lib.sh"
exe=$1
fast=$2
kills=$3
round_kills=$4

start_display_for_copies
dir=$(install_program "$exe" kill)
# Stored off every screen, with no points: the program opens centred with 20 points, so the save
# changes all three values and a mix of old and new shows.
old=$(settings_text 999999 999999 0)

# The new contents, from one undisturbed run.
printf '%s' "$old" >"$dir/kobanto.ini"
start_program "$dir"
kill -TERM "$PROGRAM_PID"
wait_for_end
[ "$END_STATUS" = 0 ] || fail "the undisturbed run ended with status $END_STATUS"
new=$(cat "$dir/kobanto.ini")
x=$(setting "$dir" X)
y=$(setting "$dir" Y)
[ "$(unmarked "$dir")" = "$(settings_text "$x" "$y" 20)" ] || fail "the undisturbed run saved: $new"

# How long start-up and the closing take here (the middle of three runs): the kills are spread
# over that much time, but over no more than the limits, which a quiet machine stays well under.
timing() {
  local t0 t1 t2
  t0=$(date +%s%N)
  start_copy "$dir" "$old" "$E2E_WORK/timing.log"
  wait_for_window_of "$COPY_PID" "$E2E_WORK/timing.log"
  t1=$(date +%s%N)
  kill -TERM "$COPY_PID"
  wait "$COPY_PID" || true
  t2=$(date +%s%N)
  echo "$(((t1 - t0) / 1000000)) $(((t2 - t1) / 1000000))"
}
middle() { sort -n | sed -n 2p; }
runs=$(timing; timing; timing)
start_ms=$(cut -d' ' -f1 <<<"$runs" | middle)
close_ms=$(cut -d' ' -f2 <<<"$runs" | middle)
start_ms=$((start_ms + 10 > 250 ? 250 : start_ms + 10))
close_ms=$((close_ms + 5 > 60 ? 60 : close_ms + 5))
echo "kills spread over start-up $start_ms ms, closing $close_ms ms"

old_left=0
new_left=0
leftovers=0
for i in $(seq 1 "$kills"); do
  E2E_PIDS=("${SERVER_PIDS[@]}")
  start_copy "$dir" "$old" /dev/null
  random_sleep "$start_ms"
  kill -TERM "$COPY_PID" 2>/dev/null || true
  random_sleep "$close_ms"
  kill -KILL "$COPY_PID" 2>/dev/null || true
  wait "$COPY_PID" 2>/dev/null || true
  now=$(cat "$dir/kobanto.ini")
  if [ "$now" = "$old" ]; then
    old_left=$((old_left + 1))
  elif [ "$now" = "$new" ]; then
    new_left=$((new_left + 1))
  else
    fail "kill $i left: $now"
  fi
  leftovers=$((leftovers + $(leftover_count "$dir")))
done
echo "$kills kills: $old_left left the old contents, $new_left the new ones;" \
  "$leftovers temporaries seen right after a kill"

# Rounds on the copy with a fast dealing timer, at (100, 200) px: a bet of 1 on hand 0, the deal,
# a stand (a click on hand 1) and the click on the result badge, over and over until the kill.
rdir=$(install_program "$fast" rounds)
round_stored=0
for i in $(seq 1 "$round_kills"); do
  E2E_PIDS=("${SERVER_PIDS[@]}")
  start_copy "$rdir" "$(settings_text 1500 3000 50)" "$E2E_WORK/round.log"
  wait_for_window_of "$COPY_PID" "$E2E_WORK/round.log"
  life_ms=$((RANDOM % 800))
  end=$(($(date +%s%N) + life_ms * 1000000))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    xdotool mousemove 105 215 click 1 mousemove 116 226 click 1 sleep 0.15 \
      mousemove 110 212 click 1 sleep 0.15 mousemove 116 226 click 1 sleep 0.02
  done
  kill -KILL "$COPY_PID"
  wait "$COPY_PID" 2>/dev/null || true
  now=$(unmarked "$rdir")
  points=$(setting "$rdir" POINT)
  [[ "$points" =~ ^[0-9]+$ ]] && [ "$now" = "$(settings_text 1500 3000 "$points")" ] ||
    fail "round kill $i left: $now"
  [ "$points" = 50 ] || round_stored=$((round_stored + 1))
  leftovers=$((leftovers + $(leftover_count "$rdir")))
done
echo "$round_kills kills during rounds: $round_stored found the points of a settled round stored"
[ "$round_kills" = 0 ] || [ "$round_stored" -gt 0 ] || fail "no round was ever stored"

# The next start clears whatever the kills left behind.
start_program "$dir"
kill -TERM "$PROGRAM_PID"
wait_for_end
[ "$(leftover_count "$dir")" = 0 ] || fail "temporaries remain after the next start: $(ls -a "$dir")"
printf '%s' "$(settings_text 1500 3000 50)" >"$rdir/kobanto.ini"
start_program "$rdir"
kill -TERM "$PROGRAM_PID"
wait_for_end
[ "$(leftover_count "$rdir")" = 0 ] || fail "temporaries remain after the next start: $(ls -a "$rdir")"
echo "$((kills + round_kills)) kills in all; $leftovers temporaries seen right after a kill, none after the next start"
[ "$old_left" -gt 0 ] && [ "$new_left" -gt 0 ] ||
  fail "the kills did not straddle the save ($old_left old, $new_left new)"
echo "PASS"
