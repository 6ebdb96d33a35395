#!/usr/bin/env bash
# Start-up and peak memory of kobanto.exe under Wine on Xvfb, beside the floor the same Wine sets
# (a green 32 x 32 borderless Win32 window and nothing else), and the executable's size. As
# startup_memory.sh: process start to the first screen showing the table (the floor: all green),
# VmHWM of the Windows process half a second later, medians of RUNS runs taking turns. The
# Windows process is the Unix process that runs the executable, not the `wine` process started
# (which here only runs start.exe in the 32-bit loader, waiting for the 64-bit process it handed
# the executable to): kobanto_screen_watch finds it. Wine's server is started before the first run and kept, as
# on a desktop where it is already running. A third run each time rests the pointer on the
# table's deal button until its tooltip shows, and reads the peak memory then: the common
# controls are loaded for the first tooltip only. Its floor is the bare window with one tooltip
# of the same common controls, shown the same way.
#   startup_memory_wine.sh [WIN32_BUILD_DIR] [NATIVE_BUILD_DIR]
#   (defaults build/win32, configured with -DKOBANTO_BENCH=ON, and build/release for the watcher)
# shellcheck source=bench/process/lib.sh
source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool wine wineserver
win=$(bench_build_dir "${1:-$BENCH_ROOT/build/win32}")
native=$(bench_build_dir "${2:-}")
runs=${RUNS:-10}
watch=$native/bench/process/kobanto_screen_watch
exe=$win/view/kobanto.exe
minimal=$win/bench/kobanto_minimal_window_win32.exe
minimal_tooltip=$win/bench/kobanto_minimal_tooltip_win32.exe
require_file "$watch"
[ -f "$exe" ] || fail "$exe is missing"
[ -f "$minimal" ] || fail "$minimal is missing (configure $win with -DKOBANTO_BENCH=ON)"
[ -f "$minimal_tooltip" ] || fail "$minimal_tooltip is missing (build $win's benchmarks)"

start_wine_session

stripped=$BENCH_WORK/kobanto-stripped.exe
x86_64-w64-mingw32-strip -o "$stripped" "$exe" 2>/dev/null || cp "$exe" "$stripped"
for i in $(seq 1 "$runs"); do
  program=$(install_table_program "$stripped" startup)
  mv "$program" "$program.exe"
  "$watch" first-frame table "$TABLE_X" "$TABLE_Y" wine "$program.exe" >>"$BENCH_WORK/program.txt" ||
    fail "the program's run $i failed"
  "$watch" first-frame green "$TABLE_X" "$TABLE_Y" wine "$minimal" >>"$BENCH_WORK/minimal.txt" ||
    fail "the minimal window's run $i failed"
  program=$(install_table_program "$stripped" tooltip)
  mv "$program" "$program.exe"
  "$watch" first-frame tooltip "$TABLE_X" "$TABLE_Y" wine "$program.exe" >>"$BENCH_WORK/tooltip.txt" ||
    fail "the program's run $i with a tooltip failed"
  "$watch" first-frame green-tooltip "$TABLE_X" "$TABLE_Y" wine "$minimal_tooltip" \
    >>"$BENCH_WORK/minimal_tooltip.txt" || fail "the minimal window's run $i with a tooltip failed"
done

values() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2"; }
field() { values "$@" | median; }
p_ms=$(field ms "$BENCH_WORK/program.txt")
m_ms=$(field ms "$BENCH_WORK/minimal.txt")
p_hwm=$(field hwm_kib "$BENCH_WORK/program.txt")
m_hwm=$(field hwm_kib "$BENCH_WORK/minimal.txt")
t_hwm=$(field hwm_kib "$BENCH_WORK/tooltip.txt")
mt_hwm=$(field hwm_kib "$BENCH_WORK/minimal_tooltip.txt")
size=$(stat -c %s "$stripped")

echo "median of $runs runs under $(wine --version)   kobanto.exe   minimal Win32 window   ratio"
printf 'start-up to first table   %7.1f ms  %10.1f ms   %6s\n' "$p_ms" "$m_ms" "$(ratio "$p_ms" "$m_ms")"
printf 'peak memory (VmHWM)       %7.1f MiB %10.1f MiB  %6s\n' "$(ratio "$p_hwm" 1024)" \
  "$(ratio "$m_hwm" 1024)" "$(ratio "$p_hwm" "$m_hwm")"
printf 'peak memory, first tooltip %6.1f MiB %10.1f MiB  %6s\n' "$(ratio "$t_hwm" 1024)" \
  "$(ratio "$m_hwm" 1024)" "$(ratio "$t_hwm" "$m_hwm")"
printf 'the same beside the bare window with one tooltip (%.1f MiB)  %6s\n' \
  "$(ratio "$mt_hwm" 1024)" "$(ratio "$t_hwm" "$mt_hwm")"
printf 'start-up, each run        %s ms   %s ms\n' "$(values ms "$BENCH_WORK/program.txt" | spread 1)" \
  "$(values ms "$BENCH_WORK/minimal.txt" | spread 1)"
printf 'peak memory, each run     %s MiB   %s MiB\n' \
  "$(values hwm_kib "$BENCH_WORK/program.txt" | spread 1024)" \
  "$(values hwm_kib "$BENCH_WORK/minimal.txt" | spread 1024)"
printf 'with the first tooltip    %s MiB   %s MiB\n' \
  "$(values hwm_kib "$BENCH_WORK/tooltip.txt" | spread 1024)" \
  "$(values hwm_kib "$BENCH_WORK/minimal_tooltip.txt" | spread 1024)"
printf 'kobanto.exe, stripped     %7.2f MiB\n' "$(ratio "$size" 1048576)"
echo "RESULT startup_ms=$p_ms minimal_startup_ms=$m_ms hwm_kib=$p_hwm minimal_hwm_kib=$m_hwm tooltip_hwm_kib=$t_hwm minimal_tooltip_hwm_kib=$mt_hwm exe_bytes=$size"
