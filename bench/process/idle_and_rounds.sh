#!/usr/bin/env bash
# No work while waiting, and no growth over many rounds, measured on the real program under Xvfb.
#  1. The real program waits in "bet" for IDLE_S (10) seconds: its CPU time (utime + stime of
#     all its threads, from /proc) must not grow by more than IDLE_LIMIT_MS (20) ms.
#  2. A copy built with a 5 ms dealing timer (kobanto_fast_timer) plays ROUNDS (500) whole
#     rounds through real clicks on its window; its resident memory (VmRSS) after the last round
#     must not exceed that after the first by more than RSS_LIMIT_KIB (1024) KiB.
#  3. That copy then waits in "get0" for GET0_IDLE_S (5) seconds, where its timer must be off:
#     at 5 ms a running timer would cost far more than the same CPU limit.
#  In both waits nothing may be written to storage (write_bytes of /proc/PID/io stays put).
#   idle_and_rounds.sh [BUILD_DIR]        (default: build/release)
# shellcheck source=bench/process/lib.sh
source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool getconf
build=$(bench_build_dir "${1:-}")
idle_s=${IDLE_S:-10}
get0_idle_s=${GET0_IDLE_S:-5}
idle_limit_ms=${IDLE_LIMIT_MS:-20}
rounds=${ROUNDS:-500}
rss_limit_kib=${RSS_LIMIT_KIB:-1024}
watch=$build/bench/process/kobanto_screen_watch
require_file "$watch"
require_file "$build/view/kobanto"
require_file "$build/bench/process/kobanto_fast_timer"
ticks_per_s=$(getconf CLK_TCK)

# Starts a program and waits for its table; sets PROGRAM_PID.
start_program() {
  "$1" >"$BENCH_WORK/$2.log" 2>&1 &
  PROGRAM_PID=$!
  BENCH_PIDS+=("$PROGRAM_PID")
  timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null ||
    fail "the window of $2 did not appear"
}

stop_program() {
  kill -TERM "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
}

alive() {
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended by itself (see its log)"
}

# CPU time of the whole process so far, in ms: utime + stime, fields 14 and 15 of its stat line
# (counted after the command name, which ends at the last ')').
cpu_ms() {
  local rest
  rest=$(sed 's/.*) //' "/proc/$PROGRAM_PID/stat")
  # shellcheck disable=SC2086
  set -- $rest
  echo $(((${12} + ${13}) * 1000 / ticks_per_s))
}

# The same to the nanosecond, from the scheduler's own count of every thread's time on a CPU.
cpu_ns() {
  cat /proc/"$PROGRAM_PID"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'
}

rss_kib() {
  awk '/^VmRSS:/ {print $2}' "/proc/$PROGRAM_PID/status"
}

# Bytes the process has had written to storage so far (its settings saves among them).
disk_bytes() {
  awk '/^write_bytes:/ {print $2}' "/proc/$PROGRAM_PID/io"
}

# Idles for the given seconds; prints the growth of the CPU time and of the bytes written to
# storage: "MS NS BYTES".
idle_growth() {
  local ms0 ns0 bytes0
  ms0=$(cpu_ms)
  ns0=$(cpu_ns)
  bytes0=$(disk_bytes)
  sleep "$1"
  alive
  echo "$(($(cpu_ms) - ms0)) $(($(cpu_ns) - ns0)) $(($(disk_bytes) - bytes0))"
}

# Prints what waiting in STATE for SECONDS cost (NOTE says which build waited) and marks the run
# failed when the program worked or wrote meanwhile: check_idle STATE SECONDS NOTE MS NS BYTES
check_idle() {
  printf 'idle in "%s" for %d s%s: CPU time +%d ms (scheduler: +%.3f ms), limit %d ms; written to disk +%d bytes\n' \
    "$1" "$2" "$3" "$4" "$(ratio "$5" 1000000)" "$idle_limit_ms" "$6"
  [ "$4" -le "$idle_limit_ms" ] || { echo "FAIL: the program works while it waits in \"$1\"" >&2; status=1; }
  [ "$6" = 0 ] || { echo "FAIL: the program writes while it waits in \"$1\"" >&2; status=1; }
}

start_x
status=0

# 1. Waiting in "bet".
start_program "$(install_table_program "$build/view/kobanto" idle)" kobanto
sleep 1  # the start's own work done
read -r bet_ms bet_ns bet_bytes < <(idle_growth "$idle_s")
stop_program
check_idle bet "$idle_s" "" "$bet_ms" "$bet_ns" "$bet_bytes"

# 2. Rounds, played through the window of the copy with the fast timer.
start_program "$(install_table_program "$build/bench/process/kobanto_fast_timer" rounds)" kobanto_fast_timer
"$watch" play 1 "$TABLE_X" "$TABLE_Y" >/dev/null || fail "the first round was not played"
alive
rss_first=$(rss_kib)
started=$(date +%s.%N)
"$watch" play $((rounds - 1)) "$TABLE_X" "$TABLE_Y" >/dev/null || fail "the rounds were not all played"
finished=$(date +%s.%N)
alive
rss_last=$(rss_kib)
rss_growth=$((rss_last - rss_first))
printf 'VmRSS after 1 round %d KiB, after %d rounds %d KiB: %+d KiB, limit +%d KiB (%d rounds in %.1f s)\n' \
  "$rss_first" "$rounds" "$rss_last" "$rss_growth" "$rss_limit_kib" "$rounds" \
  "$(awk -v a="$started" -v b="$finished" 'BEGIN {print b - a}')"
[ "$rss_growth" -le "$rss_limit_kib" ] || { echo "FAIL: resident memory grows over the rounds" >&2; status=1; }

# 3. Waiting in "get0", the last round's badge on the table.
sleep 1
read -r get0_ms get0_ns get0_bytes < <(idle_growth "$get0_idle_s")
stop_program
check_idle get0 "$get0_idle_s" " (5 ms timer build)" "$get0_ms" "$get0_ns" "$get0_bytes"

echo "RESULT bet_idle_ms=$bet_ms bet_idle_ns=$bet_ns rss_first_kib=$rss_first rss_last_kib=$rss_last rss_growth_kib=$rss_growth rounds=$rounds get0_idle_ms=$get0_ms get0_idle_ns=$get0_ns bet_idle_disk_bytes=$bet_bytes get0_idle_disk_bytes=$get0_bytes"
exit "$status"
