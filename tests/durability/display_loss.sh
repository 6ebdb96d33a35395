#!/usr/bin/env bash
# The display goes away under the running program (the X server dies): the program ends with
# status 1, as Qt ends it, and what it has not stored yet (the window's new place) is stored.
#   display_loss.sh KOBANTO_EXE
source "$(dirname "$0")/durability_lib.sh"
exe=$1

start_x
server_pid=${E2E_PIDS[0]}
dir=$(install_program "$exe" lost)
settings_text 2100 2400 9 >"$dir/kobanto.ini"
start_program "$dir"
# Dragged by the player from the bare table, no window manager in between: the window follows
# the pointer at once. The display goes while the button is still down.
xdotool mousemove 150 172 mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((150 + 32 * step)) $((172 + 18 * step))
  sleep 0.02
done
for _ in $(seq 1 100); do
  [ "$(window_position)" = "300 250" ] && break
  sleep 0.01
done
[ "$(window_position)" = "300 250" ] || fail "the window did not move"
sleep 0.1 # the move reaches the program; its own store waits longer than this
kill -KILL "$server_pid"
wait_for_end
[ "$END_STATUS" = 1 ] || fail "exit status $END_STATUS after the display was lost"
[ "$(settings_text "$(setting "$dir" X)" "$(setting "$dir" Y)" 9)" = "$(unmarked "$dir")" ] ||
  fail "the file holds: $(unmarked "$dir")"
expect_saved "$dir" 300 250 9
echo "PASS"
