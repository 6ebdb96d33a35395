#!/usr/bin/env bash
# Whole runs of kobanto-odds, from the process's start to its exit: spot at its dearest (hand 0
# waits with bets on all three hands, so the best play of both later hands is worked out for
# every card hand 0 may take), blind and with the dealer's total read, spot with a single bet,
# both charts, and edge on every core and on two.
# Each figure is the median of RUNS runs (edge: EDGE_RUNS).
#   commands.sh [BUILD_DIR]        (default: build/release; RUNS=20, EDGE_RUNS=3)
# shellcheck source=bench/process/lib.sh
source "$(dirname "$0")/../process/lib.sh"
require_tools taskset
build=$(bench_build_dir "${1:-}")
odds=$build/tools/odds/kobanto-odds
require_file "$odds"
runs=${RUNS:-20}
edge_runs=${EDGE_RUNS:-3}

# The milliseconds one run of the command takes, its output discarded.
time_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || fail "$* failed"
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN {printf "%.1f\n", ns / 1e6}'
}

median_ms() {
  local n=$1
  shift
  for _ in $(seq 1 "$n"); do time_ms "$@"; done | median
}

spot_all=$(median_ms "$runs" "$odds" spot 1:T4 1:7 1:5)
spot_read=$(median_ms "$runs" "$odds" spot --dealer 10 1:T4 1:7 1:5)
spot_one=$(median_ms "$runs" "$odds" spot 1:T4 7 5)
chart=$(median_ms "$runs" "$odds" chart)
chart_read=$(median_ms "$runs" "$odds" chart --by-dealer)
edge=$(median_ms "$edge_runs" "$odds" edge)
edge_two=$(median_ms "$edge_runs" taskset -c 0,1 "$odds" edge)

echo "kobanto-odds, whole process, median"
printf 'spot 1:T4 1:7 1:5 (bets on all three)  %8.1f ms  (of %s runs; limit 50 ms)\n' "$spot_all" "$runs"
printf 'spot --dealer 10 1:T4 1:7 1:5           %8.1f ms  (limit 50 ms)\n' "$spot_read"
printf 'spot 1:T4 7 5 (one bet)                %8.1f ms\n' "$spot_one"
printf 'chart                                  %8.1f ms\n' "$chart"
printf 'chart --by-dealer                      %8.1f ms\n' "$chart_read"
printf 'edge, every core                       %8.1f ms  (of %s runs; limit 60 s)\n' "$edge" "$edge_runs"
printf 'edge, two cores (taskset -c 0,1)       %8.1f ms\n' "$edge_two"
# One line for run-all.sh to read.
echo "RESULT spot_all_ms=$spot_all spot_read_ms=$spot_read spot_one_ms=$spot_one chart_ms=$chart" \
  "chart_read_ms=$chart_read edge_ms=$edge edge_two_ms=$edge_two"
