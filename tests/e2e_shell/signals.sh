#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP each end the program through the closing sequence: the window's
# position and the points are saved and the exit status is 0.
#   signals.sh KOBANTO_EXE
source "$(dirname "$0")/shell_lib.sh"
exe=$1

start_x
for sig in TERM INT HUP; do
  dir=$(install_program "$exe" "sig$sig")
  stored_settings "$dir" 140 160 9
  start_program "$dir"
  # Change what is saved: drag the window somewhere else first.
  drag 150 172 250 222
  read -r wx wy < <(window_position)
  [ "$wx $wy" = "240 210" ] || fail "SIG$sig: the window is at ($wx, $wy) after the drag"
  kill -s "$sig" "$PROGRAM_PID"
  wait_for_end
  [ "$END_STATUS" = 0 ] || fail "SIG$sig: exit status $END_STATUS"
  expect_saved "$dir" 240 210 9
  echo "SIG$sig saved the position and the points"
done
echo "PASS"
