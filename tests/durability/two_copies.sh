#!/usr/bin/env bash
# Two copies of the real program, started from the same folder at different places and with
# different points, end at the same moment (as at log-out). The settings file must then hold one
# copy's whole triple, never a mix, and every other line as it was.
#   two_copies.sh KOBANTO_EXE ENDS
source "$(dirname "$0")/durability_lib.sh"
exe=$1
ends=$2

start_display_for_copies
dir=$(install_program "$exe" two)
a=$(settings_text 1500 1500 5)
b=$(settings_text 4500 3000 7)
won_a=0
won_b=0
for i in $(seq 1 "$ends"); do
  # Each copy reads its own values at start-up: the second starts once the first is shown.
  E2E_PIDS=("${SERVER_PIDS[@]}")
  start_copy "$dir" "$a" "$E2E_WORK/a.log"
  pid_a=$COPY_PID
  wait_for_window_of "$pid_a" "$E2E_WORK/a.log"
  start_copy "$dir" "$b" "$E2E_WORK/b.log"
  pid_b=$COPY_PID
  wait_for_window_of "$pid_b" "$E2E_WORK/b.log"
  # An unchanged file would hide a copy that saved nothing: start from neither copy's values.
  settings_text 0 0 1 >"$dir/kobanto.ini"
  kill -TERM "$pid_a" "$pid_b"
  status=0
  wait "$pid_a" || status=$?
  wait "$pid_b" || status=$((status + $?))
  [ "$status" = 0 ] || fail "end $i: a copy ended with a failure ($status)"
  now=$(unmarked "$dir")
  if [ "$now" = "$a" ]; then
    won_a=$((won_a + 1))
  elif [ "$now" = "$b" ]; then
    won_b=$((won_b + 1))
  else
    fail "end $i left: $now"
  fi
done
echo "$ends ends of two copies: the first copy's values stayed $won_a times, the second's $won_b"
[ "$(leftover_count "$dir")" = 0 ] || fail "temporaries remain: $(ls -a "$dir")"
echo "PASS"
