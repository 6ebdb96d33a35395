#!/usr/bin/env bash
# Start-up and peak memory of the real program under Xvfb, beside the floor Qt itself sets (a
# green 32 x 32 borderless Qt window and nothing else). Start-up runs from the process's start to
# the first screen on which its window shows: for the program, the table with its deal button;
# for the floor, all of its pixels green. Peak memory is VmHWM half a second after that. Each is
# the median of RUNS runs, the two programs taking turns.
#   startup_memory.sh [BUILD_DIR]        (default: build/release; RUNS=10 in the environment)
# shellcheck source=bench/process/lib.sh
source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool
build=$(bench_build_dir "${1:-}")
runs=${RUNS:-10}
watch=$build/bench/process/kobanto_screen_watch
require_file "$watch"
require_file "$build/view/kobanto"
require_file "$build/bench/process/kobanto_minimal_window"

start_x
minimal=$build/bench/process/kobanto_minimal_window

for i in $(seq 1 "$runs"); do
  # A fresh settings file each run: the program rewrites it when it ends.
  program=$(install_table_program "$build/view/kobanto" startup)
  "$watch" first-frame table "$TABLE_X" "$TABLE_Y" "$program" >>"$BENCH_WORK/program.txt" ||
    fail "the program's run $i failed"
  "$watch" first-frame green "$TABLE_X" "$TABLE_Y" "$minimal" >>"$BENCH_WORK/minimal.txt" ||
    fail "the minimal window's run $i failed"
done

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2" | median; }
p_ms=$(field ms "$BENCH_WORK/program.txt")
m_ms=$(field ms "$BENCH_WORK/minimal.txt")
p_hwm=$(field hwm_kib "$BENCH_WORK/program.txt")
m_hwm=$(field hwm_kib "$BENCH_WORK/minimal.txt")

echo "median of $runs runs         kobanto   minimal Qt window   ratio"
printf 'start-up to first table   %7.1f ms  %10.1f ms   %6s\n' "$p_ms" "$m_ms" "$(ratio "$p_ms" "$m_ms")"
printf 'peak memory (VmHWM)       %7.1f MiB %10.1f MiB  %6s\n' "$(ratio "$p_hwm" 1024)" \
  "$(ratio "$m_hwm" 1024)" "$(ratio "$p_hwm" "$m_hwm")"
# One line for run-all.sh to read.
echo "RESULT startup_ms=$p_ms minimal_startup_ms=$m_ms hwm_kib=$p_hwm minimal_hwm_kib=$m_hwm"
