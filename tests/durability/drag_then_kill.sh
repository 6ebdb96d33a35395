#!/usr/bin/env bash
# A drag is stored once the window has come to rest, without waiting for the program's end: a
# SIGKILL afterwards finds the new position in the settings file, every other line as it was.
#   drag_then_kill.sh KOBANTO_EXE wm|nowm
source "$(dirname "$0")/durability_lib.sh"
exe=$1
mode=$2

start_x
[ "$mode" = wm ] && start_wm
dir=$(install_program "$exe" drag)
settings_text 2100 2400 9 >"$dir/kobanto.ini"
start_program "$dir"
drag 150 172 250 222
read -r wx wy < <(window_position)
[ "$wx $wy" = "240 210" ] || fail "the window is at ($wx, $wy) after the drag"
for _ in $(seq 1 500); do
  [ "$(setting "$dir" X)" = 3600 ] && break
  sleep 0.01
done
kill -KILL "$PROGRAM_PID"
wait_for_end
[ "$(unmarked "$dir")" = "$(settings_text 3600 3150 9)" ] ||
  fail "after the kill the file holds: $(unmarked "$dir")"
echo "PASS"
