#!/usr/bin/env bash
# A drag is stored once the window has come to rest, without waiting for the program's end: a
# SIGKILL afterwards finds the new position in the settings file, every other line as it was.
#   drag_then_kill.sh KOBANTO_EXE wm|nowm
source "$(dirname "$0")/durability_lib.sh"
exe=$1
mode=$2

open_kept_table "$exe" "$mode" drag 2100 2400 9
drag 150 172 250 222
read -r wx wy < <(window_position)
[ "$wx $wy" = "240 210" ] || fail "the window is at ($wx, $wy) after the drag"
for _ in $(seq 1 500); do
  [ "$(setting "$DIR" X)" = 3600 ] && break
  sleep 0.01
done
kill -KILL "$PROGRAM_PID"
wait_for_end
[ "$(unmarked "$DIR")" = "$(settings_text 3600 3150 9)" ] ||
  fail "after the kill the file holds: $(unmarked "$DIR")"
echo "PASS"
