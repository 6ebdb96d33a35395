#!/usr/bin/env bash
# A click on a hand to its pixels on the X server: the real program betting on hand 0 (each click
# raises the bet and redraws the five views), beside the floor, a bare frameless Qt window that
# repaints a patch on click. They run side by side and are timed by turns, 20 clicks at a time,
# CLICKS clicks each in all (default 200); prints the median and the 90th percentile of both and
# their ratios.
#   click_latency.sh [BUILD_DIR]        (default: build/release)
# shellcheck source=bench/process/lib.sh
source "$(dirname "$0")/lib.sh"
require_tools Xvfb
build=$(bench_build_dir "${1:-}")
clicks=${CLICKS:-200}
timer=$build/bench/process/kobanto_click_latency
patch=$build/bench/process/kobanto_patch_window
require_file "$timer"
require_file "$patch"
require_file "$build/view/kobanto"

start_x
# 20 points never run out: the bet on hand 0 goes round 1, 2, 3, 0, and every click shows.
program=$(install_table_program "$build/view/kobanto" latency)
"$program" >"$BENCH_WORK/program.log" 2>&1 &
BENCH_PIDS+=($!)
PATCH_X=$((TABLE_X + 200))
"$patch" "$PATCH_X" "$TABLE_Y" >"$BENCH_WORK/patch.log" 2>&1 &
BENCH_PIDS+=($!)
# The program paints without X11 shared memory (see platform/application.cpp); the same floor
# window painting that way too, for reference.
PLAIN_X=$((TABLE_X + 400))
QT_XCB_NO_MITSHM=1 "$patch" "$PLAIN_X" "$TABLE_Y" >"$BENCH_WORK/plain.log" 2>&1 &
BENCH_PIDS+=($!)
sleep 1

# Hand 0's card at (5, 11) and (5, 19): two spots far enough apart for no double click.
for _ in $(seq 1 $(((clicks + 19) / 20))); do
  "$timer" 20 "$TABLE_X" "$TABLE_Y" 5 11 5 19 >>"$BENCH_WORK/program.txt" ||
    fail "the program did not answer a click"
  "$timer" 20 "$PATCH_X" "$TABLE_Y" 5 11 5 19 >>"$BENCH_WORK/patch.txt" ||
    fail "the patch window did not answer a click"
  "$timer" 20 "$PLAIN_X" "$TABLE_Y" 5 11 5 19 >>"$BENCH_WORK/plain.txt" ||
    fail "the patch window without shared memory did not answer a click"
done

# quantile FILE Q: linear between the two nearest of the sorted click times.
quantile() {
  sed -n 's/^click_ms=//p' "$1" | sort -n |
    awk -v q="$2" '{v[NR] = $1} END {at = 1 + q * (NR - 1); lo = int(at); hi = lo < NR ? lo + 1 : NR
                                      printf "%.3f", v[lo] + (v[hi] - v[lo]) * (at - lo)}'
}
n=$(grep -c '^click_ms=' "$BENCH_WORK/program.txt")
p50=$(quantile "$BENCH_WORK/program.txt" 0.5)
p90=$(quantile "$BENCH_WORK/program.txt" 0.9)
f50=$(quantile "$BENCH_WORK/patch.txt" 0.5)
f90=$(quantile "$BENCH_WORK/patch.txt" 0.9)
s50=$(quantile "$BENCH_WORK/plain.txt" 0.5)
s90=$(quantile "$BENCH_WORK/plain.txt" 0.9)

echo "$n clicks each           kobanto   bare Qt window   ratio   bare window without MIT-SHM"
printf 'click to pixels, median %7.2f ms %9.2f ms   %6s %9.2f ms\n' "$p50" "$f50" "$(ratio "$p50" "$f50")" "$s50"
printf 'click to pixels, p90    %7.2f ms %9.2f ms   %6s %9.2f ms\n' "$p90" "$f90" "$(ratio "$p90" "$f90")" "$s90"
echo "RESULT click_median_ms=$p50 click_p90_ms=$p90 floor_median_ms=$f50 floor_p90_ms=$f90 plain_median_ms=$s50 plain_p90_ms=$s90"
